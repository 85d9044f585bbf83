#pragma once

#include "imprint/editor/EditorToolbar.h"
#include "imprint/editor/PageMeasurement.h"
#include "imprint/panels/AlignmentPanel.h"
#include "imprint/panels/ColourPanels.h"
#include "imprint/panels/FontPanels.h"
#include "imprint/panels/IMRFormatDelegate.h"
#include "imprint/panels/TextShadowPanel.h"
#include "imprint/share/EditorShareFlow.h"

#include "common/text/String.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class WebView;
}

namespace imprint {

class IMRConfig;

/// The interactive editor: the chosen picture (filtered) under a transparent page that shows
/// the text and its reference, the toolbar and its panels, moving the block with the pointer,
/// a double click to edit the text, and share and save of what the window shows. The screen
/// owns its panels, its page and its share flow; the panels and the page hold it without
/// owning it. Main thread only.
class IMRCustomizeViewController : public platform::Screen, public IMRFormatDelegate, public EditorShareSurface {
public:
    IMRCustomizeViewController();
    ~IMRCustomizeViewController() override;

    void viewDidLoad() override;
    /// Back from the text screen: the state shown anew.
    void viewDidAppear(bool animated) override;
    void* nativeContentWidget() override;
    /// Escape: closes the top panel while the keyboard is in the toolbar or a panel.
    bool didGoBack() override;

    // The page.
    platform::WebView* webView() const { return mWebView.get(); }
    /// Shows the editor's page in this view (the GTK part makes one); the page-ready sequence
    /// runs on each finished load.
    void attachPage(std::shared_ptr<platform::WebView> view);
    /// Runs after every finished load of the page: text, styles, block width, fitting.
    void pageReady();
    /// The page body's width (last good one when the page does not answer).
    double getBodyWidth();
    double widthInPixels() const { return mWidthInPixels; }
    /// True once the page-ready sequence has fitted the text.
    bool pageFitted() const { return mPageFitted; }

    // IMRFormatDelegate.
    void setStyle(CSSProperty property, const common::String& value, TextSection section) override;
    void setBodyStyle(CSSProperty property, const common::String& value) override;
    void setWordStyle(CSSProperty property, const common::String& value) override;
    void setLastTappedWordCase(bool toUpper) override;
    void setImageBlur(float value) override;
    void setImageBrightness(float value) override;
    void setImageContrast(float value) override;
    void setImageSaturation(float value) override;
    void showColorDetails() override;
    double getDivHeight() override;

    // The picture.
    /// Reads the selected picture (or the configured one, or black), watermark drawn on it.
    void setupImage();
    /// The filter source with the current filters, as shown.
    void getFinalImageView();
    const std::shared_ptr<platform::Image>& shownPicture() const { return mShown; }
    /// After the picture chooser changed the selection: new picture, same filters, block refit.
    void changeSelectedImage();
    /// A quarter turn to the left, only while the picture button is selected.
    void handleRotateButtonTap();
    static std::shared_ptr<platform::Image> makeBlackImage();

    // Fitting and gestures.
    void setInitialTextSize();
    /// The page's size changed: its width measured again, the block as wide as three quarters
    /// of it, the text fitted and centred again (a picture's text area is not applied again).
    void sizeChanged();
    void applyInitialTextArea();
    /// A drag of the text block: its start, then the whole translation so far in points.
    void panBegan();
    void panMoved(double translationX, double translationY);
    /// Opens the text screen over the editor.
    void doubleTap();
    /// A click in word-colour mode at the page's point.
    void handleWordTap(double x, double y);

    // The toolbar.
    void handleToolbarButtonTap(EditorPanel button);
    /// A panel's close, or Escape: the panel below shows, the selection stays.
    void closeTopPanel();
    const EditorToolbar& toolbar() const { return mToolbar; }
    /// Shows the state anew (picture, panel on top, controls' values) after any change.
    void viewChanged();

    // The panels (owned).
    AlignmentPanel& alignmentPanel() { return *mAlignment; }
    FontAttributesPanel& fontSizePanel() { return *mFontSize; }
    FontAttributesPanel* referencePanel() { return mReferenceSize.get(); }
    FontList& fontList() { return *mFontList; }
    ColourPanel& colourPanel() { return *mColour; }
    ColourPanel& wordColourPanel() { return *mWordColour; }
    ColourFilterPanel& colourFilterPanel() { return *mColourFilter; }
    TextShadowPanel& shadowPanel() { return *mShadow; }
    ColorPicker& colourPicker() { return mPicker; }
    BrightnessSlider& brightnessSlider() { return mBrightness; }
    EditorShareFlow& shareFlow() { return *mShareFlow; }

    // EditorShareSurface.
    std::shared_ptr<platform::Image> snapshot() override;
    void presentShareMenu(const std::vector<ShareItem>& items) override;
    std::optional<common::String> savePicture(const platform::Image& picture) override;
    std::optional<common::String> saveVideo(const common::String& file) override;
    void showAlert(const common::String& title, const common::String& message) override;
    void showShareTypeChooser(bool shareOperation) override;
    void after(double seconds, std::function<void()> step) override;

    /// Writes the picture as a PNG file in place of any older one, which stays whole when the
    /// write fails; the reason when it did.
    static std::optional<common::String> writePng(const platform::Image& picture, const std::string& path);

    /// The text of the last script error or save failure shown, for the window's report.
    const common::String& lastAlert() const { return mLastAlert; }

    struct Native;

private:
    void setupEditorPanels();
    void loadHTML();
    void sendCall(const common::String& function, const common::String& arguments);
    void shrinkUntil(double limit);
    void setupColourPickerView();
    void scheduleReport();
    void scheduleRepaint();
    void report();
    std::weak_ptr<IMRCustomizeViewController> weakSelf();

    std::shared_ptr<platform::WebView> mWebView;
    std::unique_ptr<AlignmentPanel> mAlignment;
    std::unique_ptr<FontAttributesPanel> mFontSize;
    std::unique_ptr<FontAttributesPanel> mReferenceSize;
    std::unique_ptr<FontList> mFontList;
    std::unique_ptr<ColourPanel> mColour;
    std::unique_ptr<ColourPanel> mWordColour;
    std::unique_ptr<ColourFilterPanel> mColourFilter;
    std::unique_ptr<TextShadowPanel> mShadow;
    ColorPicker mPicker;
    BrightnessSlider mBrightness;
    std::unique_ptr<EditorShareFlow> mShareFlow;
    EditorToolbar mToolbar{false};
    PageMeasurement mBodyWidth;
    PageMeasurement mDivHeight;

    double mWidthInPixels = 320;
    bool mPageFitted = false;
    float mBlur = 0, mContrast = 1, mBrightnessValue = 0, mSaturation = 1;
    std::shared_ptr<platform::Image> mBegin;
    std::shared_ptr<platform::Image> mShown;
    std::int64_t mLastX = 0, mLastY = 0;
    common::String mCurrentWordColor{u"white"};
    std::int64_t mLastTappedWordIndex = -1;
    common::String mLastAlert{u""};
    std::shared_ptr<Native> mNative;
};

}  // namespace imprint
