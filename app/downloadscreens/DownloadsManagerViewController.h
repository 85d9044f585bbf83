#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "Downloads/DownloadsPageModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
struct BarButtonItem;
class Button;
struct NavigationRequest;
enum class NavigationDecision;
class WebView;
}  // namespace platform
namespace rizezivor {
class DownloadDisplayWriter;
class DownloadPageItem;
class DownloadPageItems;
}  // namespace rizezivor

namespace app {

class AudioDownloadItem;
class RizezivorPageDelegate;
struct DownloadEvent;

/// The audio downloads page: the book collections with audio, the books of one, or the
/// chapters of one book, written by the library's download page writer into a web view. The
/// reader ticks rows (click, or Space on a focused row), goes down by a row and back with the
/// back button (Escape, Alt+Left), and downloads, deletes or cancels from the bar; while the page
/// is in view the download events redraw the rows. Only the page's own link codes from its main
/// frame act, with a row number inside the rows shown; web addresses open outside; no window is
/// opened. Main thread only.
class DownloadsManagerViewController : public CommonViewController {
public:
    DownloadsManagerViewController();
    ~DownloadsManagerViewController() override;

    /// The reading screen that opened the page: its audio manager and its error alert.
    std::weak_ptr<RizezivorPageDelegate> rizezivorPageDelegate;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void* nativeContentWidget() override;

    // ----- Page -----
    /// Builds the rows of the id (queued and running chapters shown waiting) and loads the page.
    void loadHtml(const common::String& id);
    /// Goes down to the page of the id.
    void displayDownloads(const common::String& id);
    /// Up one page; at the top page the screen goes.
    void backButtonPressed();
    /// Runs the script once the first page has loaded; dropped before.
    void playJavaScript(const common::String& script);
    void updateNavBar();
    platform::NavigationDecision decideNavigation(const platform::NavigationRequest& request);

    // ----- Links and selection -----
    void handleItemLink(std::int32_t row);
    void handleCheckboxLink(std::int32_t row);
    void toggleSelectAllCheckboxes();

    // ----- Bar -----
    void downloadPressed();
    void downloadDeletePressed();
    void downloadCancelPressed();

    void handleEvent(const DownloadEvent& event);

    const std::shared_ptr<rizezivor::DownloadPageItems>& rows() const { return mRows; }
    const DownloadsPageModel& model() const { return mModel; }
    const DownloadsPageModel::Bar& bar() const { return mBar; }
    bool webPageLoaded() const { return mWebPageLoaded; }
    platform::WebView* webView() const { return mWebView.get(); }
    /// The page's base address: link codes are relative to it.
    const common::String& baseAddress() const { return mBase; }

private:
    /// The engine's web view once GTK is up; none without a display.
    static std::unique_ptr<platform::WebView> makeWebView();
    /// The script that lets a focused row be ticked or opened from the keyboard.
    static std::string pageKeysScript();
    /// With the widget reporter installed: where each row's checkbox lies in the window.
    void reportPageSpots();
    void ensureWebView();
    void pageFinished();
    /// The row of the item on the page shown, and its number; none off the page.
    std::pair<std::shared_ptr<rizezivor::DownloadPageItem>, std::int32_t> rowOf(const AudioDownloadItem& item) const;
    std::vector<std::shared_ptr<AudioDownloadItem>> itemsOfBook(const rizezivor::DownloadPageItem& row) const;
    std::shared_ptr<AudioDownloadItem> itemOfChapter(const rizezivor::DownloadPageItem& row) const;
    bool deleteChapter(rizezivor::DownloadPageItem& row, bool updatePage);
    void rebuildSoon();
    void reportRows() const;

    std::shared_ptr<rizezivor::DownloadDisplayWriter> mWriter;
    std::shared_ptr<rizezivor::DownloadPageItems> mRows;
    DownloadsPageModel mModel;
    DownloadsPageModel::Bar mBar;
    std::unique_ptr<platform::WebView> mWebView;
    common::String mBase{u""};
    common::String mHtmlFileName{u""};
    bool mWebPageLoaded = false;
    std::uint64_t mSubscription = 0;
    std::shared_ptr<platform::BarButtonItem> mDownloadButton;
    std::shared_ptr<platform::BarButtonItem> mDeleteButton;
    std::shared_ptr<platform::BarButtonItem> mCancelButton;
    std::shared_ptr<platform::BarButtonItem> mBackItem;
    std::shared_ptr<platform::Button> mBackButton;
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
