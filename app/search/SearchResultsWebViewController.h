#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "common/text/String.h"
#include "ios/OnIOSSearch.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class WebView;
struct NavigationRequest;
enum class NavigationDecision;
}

namespace rizezivor {
class SearchDisplayWriter;
class SearchResult;
}

namespace ios {
class SearchTaskIOS;
}

namespace app {

class BookCollection;
class RizezivorPageDelegate;
class SearchInfo;
class SearchReturn;

/// The screen on which a search runs: an empty results page in a web view, the search on a
/// background thread, each hit appended to the page as it arrives, a count of hits, a book
/// index of the books with hits, a stop after more than 5000 hits, and a tapped result opened in
/// the reading screen. Kept by a search return (SearchReturn), the screen is left with its page and
/// its search running on, to be shown again with the keyboard on the hit last opened; without one,
/// leaving it stops its search.
///
/// Threads: the search runs on the search task's own thread; each hit is posted to the main
/// thread, where everything of this screen runs. Leaving a screen that is not kept cancels the
/// search (it loads nothing more and delivers no further hit) instead of letting it run on; a kept
/// screen's search is cancelled when the screen goes (another search replaces it).
///
/// Safety: a hit's row goes into the page as the argument of the page function addSearchResult
/// (data, never script text), and its book text is HTML-escaped by the page writer.
class SearchResultsWebViewController : public CommonViewController, public ios::OnIOSSearch {
public:
    using WebViewFactory = std::function<std::unique_ptr<platform::WebView>()>;
    /// Replaces what makes the web view (tests: fakes); empty: WebKit once GTK is up.
    static void setWebViewFactory(WebViewFactory factory);
    /// The most hits listed: a result that would take the list past them ends the search
    /// unlisted, so the count shown never passes the limit the screen names.
    static constexpr std::int64_t MaxResults = 5000;
    /// The progress text once the search stopped at its limit ("%,d": the limit).
    static const common::String LimitReachedFormat;
    /// The progress text when the first result alone holds more hits than the limit: it is
    /// listed, and the search ends after it ("%,d": its hits).
    static const common::String LimitPassedFormat;
    static constexpr double IndexRowHeight = 30;

    SearchResultsWebViewController();
    ~SearchResultsWebViewController() override;

    /// The reading screen that receives the chosen reference.
    std::weak_ptr<RizezivorPageDelegate> mRizezivorController;
    /// What keeps the screen for a return to it (the reading screen's, which it outlives not);
    /// none: leaving it ends it.
    std::weak_ptr<SearchReturn> searchReturn;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void* nativeContentWidget() override;

    /// The page has loaded: the search starts on the background thread.
    void webViewDidFinish();
    /// Link decisions of the results page.
    platform::NavigationDecision decidePolicy(const platform::NavigationRequest& request);
    /// A hit, on the main thread (the search task posts each one here).
    void onSearchResult(const ::rizezivor::SearchResult& result) override;
    /// The search call has returned.
    void searchFinished();
    /// A result link ("R-" and its number) was tapped.
    void entrySelected(const common::String& linkCode);
    /// Low memory: hits are no longer taken.
    void didReceiveMemoryWarning();

    // Book index.
    std::int64_t numberOfRows() const;
    /// The title of a row: the button abbreviation of its book.
    common::String titleForRow(std::int64_t row) const;
    void rowSelected(std::int64_t row);
    /// Scrolls the page to the result with that link code ("R-" and digits only).
    void scrollToEntry(const common::String& linkCode);
    /// The index's width and height for its row widths and the screen's height: as wide as
    /// the widest title plus one, 30 points a row plus 6, always leaving 100 points free and
    /// never below zero.
    static std::pair<double, double> indexSize(const std::vector<double>& rowWidths, std::int64_t rows,
                                               double viewHeight);
    /// Width of each row title, measured once (the GTK part measures; tests give a function).
    std::function<double(const common::String& title)> measureTitle;

    // What the screen shows, for its drawing and for tests.
    const common::String& countText() const { return mCountText; }
    const common::String& progressText() const { return mProgressText; }
    bool activityShown() const { return mActivityShown; }
    bool indexShown() const { return mIndexShown; }
    std::pair<double, double> indexDimensions() const { return {mIndexWidth, mIndexHeight}; }
    bool isStopped() const { return mStopSearch.load(); }
    /// The search was stopped because it passed its hit limit (the progress text says so).
    bool limitReached() const { return mLimitReached; }
    platform::WebView* webView() const { return mWebView.get(); }
    const std::shared_ptr<SearchInfo>& getSearchInfo() const { return searchInfo; }
    ios::SearchTaskIOS* getSearchTask() const { return searchTask.get(); }

private:
    void loadHtml();
    void addIndexRow(std::int64_t collectionIndex);
    void adjustIndexHeight();
    double getLargestWidth();
    void showCount();
    /// Stops the search at its limit and says so, with the text filled with `count`.
    void stopAtLimit(const common::String& format, std::int64_t count);
    common::String countTextFor(std::int64_t count) const;
    /// The GTK part: the WebKit view (none without a display), the drawn height of the screen
    /// (0 when not drawn) and the widgets brought up to date with what the screen shows.
    static std::unique_ptr<platform::WebView> makeNativeWebView();
    double nativeViewHeight() const;
    /// Where the page's first row is drawn in the window ("x,y"), for the window tests.
    std::string nativePagePlace() const;
    /// Where the book index stands in the window and the window's height ("x,y,width,height,
    /// window height"), and the last row wholly shown in it (-1: none), for the window tests.
    std::string nativeIndexPlace() const;
    std::int64_t nativeLastVisibleRow() const;
    void updateNative();
    /// Shown again: the page takes the keyboard at the hit last opened (at the first without one),
    /// then tells it ("search-returned").
    void nativeFocusHit();
    void reportShown(const char* event) const;
    /// Reports once the window has laid out and drawn what the screen shows (at once when it is
    /// not shown): a search can end before its index has its place.
    void reportShownWhenDrawn(const char* event);
    /// The book id of the last index row wholly shown; "" for none.
    std::string lastShownRowBook() const;

    std::unique_ptr<platform::WebView> mWebView;
    common::String htmlFileName{u""};
    std::unique_ptr<ios::SearchTaskIOS> searchTask;
    common::String currentBookName{u""};
    common::String mCurrentBookId{u""};
    std::atomic<bool> mStopSearch{false};
    int mNumberOfBooks = 0;
    std::vector<common::String> mTitles;
    std::vector<common::String> mBookIds;
    std::vector<double> mSearchIndexWidths;
    bool resultFound = false;
    bool mLimitReached = false;
    bool mSearchStarted = false;
    bool mAppeared = false;
    const std::shared_ptr<SearchInfo> searchInfo;
    std::unique_ptr<::rizezivor::SearchDisplayWriter> searchDisplayWriter;
    std::shared_ptr<BookCollection> mCollection;

    common::String mCountText{u""};
    common::String mProgressText{u""};
    bool mActivityShown = false;
    bool mIndexShown = false;
    double mIndexWidth = 0;
    double mIndexHeight = 0;

    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
