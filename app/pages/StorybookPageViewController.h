#pragma once

#include "pages/BasePageViewController.h"
#include "screenkit/LayoutConstraint.h"
#include "platform/core/NotificationObservation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

/// The reader's page for a chapter of a storybook: the chapter's picture on top and one web
/// pane with its text (never a second pane, a quiz pane or borders), a collection button, and
/// in landscape a caption over the page with the text of the narration's current timing, at
/// most 0.8 of the picture area's width. A double tap in the pane or a tap on the picture
/// toggles full screen. Main thread only.
class StorybookPageViewController : public BasePageViewController {
public:
    /// The share of the picture area's width the caption may take.
    static constexpr double CaptionWidthShare = 0.8;

    StorybookPageViewController();
    ~StorybookPageViewController() override;

    // The scene's views and constraints.
    const std::shared_ptr<platform::Label> subTitleTextView = std::make_shared<platform::Label>();
    const std::shared_ptr<platform::Button> pane1ConfigButton = std::make_shared<platform::Button>();
    const std::shared_ptr<platform::View> topScrollView = std::make_shared<platform::View>();
    const std::shared_ptr<platform::View> pane1 = std::make_shared<platform::View>();
    LayoutConstraint imageHeightConstraint;
    LayoutConstraint subTitleHeightConstraint;
    LayoutConstraint subTitleWidthConstraint;
    const std::shared_ptr<platform::View> anchorLabel = std::make_shared<platform::View>();
    const std::shared_ptr<platform::ImageView> bottomAnchorView = std::make_shared<platform::ImageView>();
    /// The collection button's border colour (the button model has none of its own).
    std::optional<platform::Color> pane1ConfigButtonBorderColor;

    void viewDidLoad() override;
    virtual void loadWebPageViewController();
    using BasePageViewController::setConfigButton;
    virtual void setConfigButton();
    /// Colours; also run on every "RizezivorColorThemeChanged".
    virtual void applyTheme();
    /// Shows the timing's text as the caption in landscape; hides it for no timing, a timing
    /// without text, or in portrait.
    void displaySubtitleText(const std::shared_ptr<rizezivor::Timing>& timing) override;
    void doubleTapHandler() override;
    virtual void handleTapTopImage() { doubleTapHandler(); }
    virtual void paneConfigButtonPressed() { layoutButtonPressed(); }
    void setImageHeightConstraint(double height) override;
    /// The page is about to take the new size: no captions in portrait; once the change has
    /// run, the picture is refitted and the positions are measured again.
    virtual void viewWillTransition(double width, double height);

    /// The picture area, the caption over it and the pane's web view below it.
    void* nativeContentWidget() override;
    /// The page's size as its pager gave it: the model lays the page out for it, then the
    /// picture area and the pane are placed as the model says.
    void allocateNativeContent(int width, int height);

private:
    /// Puts the page's picture, moving or still, into its area once the page has one.
    void attachPicture();
    /// Tells the reporter of named widgets what the page shows at each layout ("storybook" lines
    /// for the window tests, once per change).
    void reportNativeLayout(double pictureHeight, bool paneShown);
    /// Brings the drawn caption in line with the caption's model.
    void syncCaptionWidget();
    void releaseNativeContent();

    platform::NotificationObservation mThemeObservation;
    void* mNativeBox = nullptr;
    void* mCaptionWidget = nullptr;
    void* mPictureArea = nullptr;
    void* mPaneWidget = nullptr;
    struct {
        int width = 0;
        int height = 0;
    } mAllocated;
};

}  // namespace app
