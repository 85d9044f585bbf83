#pragma once

#include "interfaces/ShareRequest.h"
#include "sharing/AudioVideoFileManager.h"
#include "tabs/TabBaseViewController.h"
#include "screenkit/NavigationGuard.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ios {
class PopupHandlerResult;
}

namespace app {

/// The contents (home) screens as a page of the reading screen's tab container: the page the
/// reading screen holds, loaded with the run-time assets folder as base address, kept in step
/// with the colour theme and the contents text size. The page's script moves it to link codes,
/// which the page turns into moves between screens, jumps to references (switching the layout
/// first when the item asks), app functions, item audio and the verse-of-the-day picture's
/// editing and sharing. A tapped web, mail or telephone link opens outside; nothing else ever
/// leaves the page. Main thread only.
class ContentTabViewController : public TabBaseViewController, public AudioVideoFileManagerDelegate {
public:
    ContentTabViewController();
    ~ContentTabViewController() override;

    /// The contents screen's page shown, or to be shown.
    common::String html{u""};

    /// Plays the audio of the current screen's item at that position; nothing without one.
    virtual void playAudioForContentsItem_linkIndex(std::int64_t linkIndex);
    /// Loads html into the web view.
    virtual void loadContentHtml();
    /// html = the reading screen's contents page; "" without a container yet.
    virtual void buildContentHtml();
    /// Acts on a link code the page moved to, as the contents' link handler decoded it.
    virtual void handleContentsLink(const ios::PopupHandlerResult& result);

    // The verse-of-the-day picture.
    /// Prepares the text-over-image editor with the verse of the day and opens it.
    virtual void onEditVODTextOnImagePressed();
    virtual void onShareVODImagePressed();
    /// Shares the picture file; without one, the log line "onShareVODTextOnImagePressed: verse
    /// of day image file not found".
    virtual void onShareVODTextOnImagePressed();
    /// The place of the verse-of-the-day picture, "verseOfDayImage.jpg"; none without a support
    /// folder. The file itself may be missing.
    virtual std::optional<common::String> verseOfDayImageFile() const;
    /// The size text of a download prompt: the kilobytes in the current locale's digits with
    /// grouping and " KB"; empty for 0 or less.
    static common::String downloadSizeText(std::int64_t kilobytes);

    // The media maker's delegate.
    void clearSelectedTextItems() override {}
    /// Asks the reader (Yes, No); a Yes stores the automatic download mode when chosen and
    /// starts the download and sharing.
    void showDownloadAlert(const std::shared_ptr<AudioDownloadItem>& item, const common::String& sourcePath,
                           const common::String& outputFileName, const std::shared_ptr<AudioInfo>& audioInfo,
                           const std::shared_ptr<BookCollection>& bookCollection,
                           const std::shared_ptr<rizezivor::Reference>& reference, MediaShareTypes action) override;
    /// The share sheet for the media; audio leaves out posting to Facebook.
    void shareMedia_mediaToShare_action(const std::vector<common::String>& mediaToShare,
                                        MediaShareTypes action) override;

    // The web tab base's answers this page replaces.
    TabVCType getTabType() const override { return TabVCType::content; }
    void updateContentScreen() override;
    /// Once the page has loaded and the reader has stored a whole number under "font-size": the
    /// configuration's contents text size.
    void updateHtmlSize() override;
    void applyTheme() override;
    void webView_didFinish() override;
    platform::NavigationDecision webView_decidePolicyFor_decisionHandler(
        const platform::NavigationRequest& request) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

protected:
    /// Shows the share sheet; the desktop has none, so the request is logged.
    virtual void presentShareSheet(const ShareRequest& request);

private:
    std::shared_ptr<RizezivorPageDelegate> reader() const;
    /// For the window tests: where the page's link blocks and buttons lie ("contents" lines),
    /// again after the page scrolls or a block takes the focus.
    void reportPage();

    std::shared_ptr<platform::View> mWebContainer = std::make_shared<platform::View>();
    NavigationGuard mGuard;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    bool mReportHandlerAdded = false;
};

}  // namespace app
