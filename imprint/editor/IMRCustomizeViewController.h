#pragma once

#include "imprint/editor/EditorToolbar.h"
#include "imprint/editor/PageMeasurement.h"
#include "imprint/panels/AlignmentPanel.h"
#include "imprint/panels/ColourPanels.h"
#include "imprint/panels/ExtrasPanel.h"
#include "imprint/panels/FontPanels.h"
#include "imprint/panels/IMRFormatDelegate.h"
#include "imprint/panels/TextShadowPanel.h"
#include "imprint/picture/CachedImageView.h"
#include "imprint/picture/PictureLoader.h"
#include "imprint/share/EditorShareFlow.h"

#include "common/text/String.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class SerialQueue;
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
    /// The screen-sized preview with the current filters, at once (a picture change); slider
    /// changes reach it through previewLater.
    void getFinalImageView();
    /// The whole picture with the current filters and turns, filtered only when asked for
    /// after a change (the snapshot, the turn): the screen shows the preview.
    std::shared_ptr<platform::Image> shownPicture();
    /// The shown picture's size in pixels, without filtering it.
    std::pair<int, int> shownSize() const;
    /// What the screen shows: the picture scaled down to cover the preview's side (never up),
    /// with the filters of the last change that has rested kPreviewDelay.
    const std::shared_ptr<platform::Image>& previewPicture() const { return mPreview; }
    /// The side in pixels the preview covers (the composite's); a new side makes it anew.
    void setPreviewSide(int side);
    int previewSide() const { return mPreviewSide; }
    /// True while a filter change waits for the preview to be filtered.
    bool previewPending() const { return mPreviewTask != 0; }
    /// A slider's filter change is shown once the changes have paused this long (seconds).
    static constexpr int kPreviewDelayMs = 60;
    /// The picture scaled down so that it covers side x side, or itself when it is no larger.
    static std::shared_ptr<platform::Image> previewOf(const std::shared_ptr<platform::Image>& picture, int side);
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
    ExtrasPanel& extrasPanel() { return *mExtras; }
    ColorPicker& colourPicker() { return mPicker; }
    BrightnessSlider& brightnessSlider() { return mBrightness; }
    EditorShareFlow& shareFlow() { return *mShareFlow; }
    /// The picture chooser's views, one per configured picture, fed from the shared cache.
    const std::vector<std::unique_ptr<CachedImageView>>& pictureViews() const { return mPictureViews; }

    // EditorShareSurface.
    void snapshot(Taken taken) override;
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
    void setupPictureViews();
    void loadHTML();
    void sendCall(const common::String& function, const common::String& arguments);
    void shrinkUntil(double limit);
    void setupColourPickerView();
    void scheduleReport();
    void previewLater();
    std::shared_ptr<platform::Image> filtered(const std::shared_ptr<platform::Image>& source) const;
    void scheduleRepaint();
    void repaintOnceFontsLoaded(int waitedMs);
    void redrawWhole();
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
    std::unique_ptr<ExtrasPanel> mExtras;
    ColorPicker mPicker;
    BrightnessSlider mBrightness;
    std::unique_ptr<EditorShareFlow> mShareFlow;
    std::unique_ptr<platform::SerialQueue> mPictureWorker;
    std::unique_ptr<PictureLoader> mPictureLoader;
    std::vector<std::unique_ptr<CachedImageView>> mPictureViews;
    EditorToolbar mToolbar{false};
    PageMeasurement mBodyWidth;
    PageMeasurement mDivHeight;

    double mWidthInPixels = 320;
    bool mPageFitted = false;
    float mBlur = 0, mContrast = 1, mBrightnessValue = 0, mSaturation = 1;
    std::shared_ptr<platform::Image> mBegin;
    std::shared_ptr<platform::Image> mShown;
    /// The whole picture is filtered again when next asked for.
    bool mShownStale = false;
    std::shared_ptr<platform::Image> mPreviewBegin;
    std::shared_ptr<platform::Image> mPreview;
    int mPreviewSide = 360;
    std::uint64_t mPreviewTask = 0;
    std::int64_t mLastX = 0, mLastY = 0;
    common::String mCurrentWordColor{u"white"};
    std::int64_t mLastTappedWordIndex = -1;
    common::String mLastAlert{u""};
    std::shared_ptr<Native> mNative;
};

}  // namespace imprint
