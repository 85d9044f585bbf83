#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "screenkit/HtmlContentView.h"

#include "platform/ui/View.h"

#include <memory>

namespace platform {
class Button;
}

namespace app {

/// The full-screen viewer of a picture page: an illustration of a chapter (with a Close
/// button) or the picture of an image button (`contentImage`: a back button, a full-screen
/// button, and a tap that hides or shows the bar). Pictures can be neither selected nor given
/// a context menu; a pinch zooms from 1 to 5 times. The page never navigates away. Main thread
/// only.
class ImageAnnotationViewController : public CommonViewController {
public:
    ImageAnnotationViewController();
    ~ImageAnnotationViewController() override;

    /// The area the page fills: its background and, in the dark theme outside compact mode, a
    /// rounded dark grey frame.
    const std::shared_ptr<platform::View> annotationView = std::make_shared<platform::View>();
    /// The page to show; set before the view loads, or through setHtml once shown.
    common::String html{u""};
    /// Opened from an image button (set before the view loads).
    bool contentImage = false;
    /// The back button of the image-button case.
    std::shared_ptr<platform::Button> customBackButton;

    /// The user script of every page: fits the pictures into the view and keeps them from
    /// selection and the context menu. A fixed text: no value goes into it.
    static const common::String FitPicturesScript;
    /// The zoom range of a pinch.
    static constexpr double MinimumZoom = 1.0;
    static constexpr double MaximumZoom = 5.0;

    /// Shows another page in the same web view (before the view loads it only keeps it).
    void setHtml(const common::String& text);
    /// The Close button: the presenter dismisses the viewer.
    void closePushed();
    void fullscreenButtonPressed() { toggleNavBar(); }
    void singleTap() { toggleNavBar(); }
    /// Hides the navigation bar, or shows it again.
    void toggleNavBar();
    bool isFullscreen() const { return mFullscreen; }
    double zoomLevel() const { return mZoom; }

    void viewDidLoad() override;
    void* nativeContentWidget() override;
    const HtmlContentView& content() const { return mContent; }

    // The desktop's stand-ins for the phone's taps and pinch.
    bool didTap(platform::Point point) override;
    bool pinchBegan(double scale) override;
    bool pinchChanged(double scale) override;
    bool pinchEnded(double scale) override;
    bool pinchReset() override;

private:
    void initUI();
    void loadWebView();
    void setZoom(double zoom);
    /// The GTK part (ImageAnnotationViewControllerGtk.cpp).
    void applyNativeLook();

    HtmlContentView mContent;
    bool mFullscreen = false;
    double mZoom = MinimumZoom;
    double mPinchStartZoom = MinimumZoom;
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
