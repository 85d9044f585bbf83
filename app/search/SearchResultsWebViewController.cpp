/*
 * Runs a search in the background and shows its hits in a web page as they arrive, with an index
 * of the books they belong to. Loading the view prepares the search task and the page; the end of
 * the page's load starts the search, so rows are sent to a page that is ready. Each hit is
 * recorded in the SearchInfo taken at construction, may add an index row, and is sent to the page,
 * until the search ends or the stop flag is set. A tapped hit comes back as a navigation request
 * and is opened in the reading screen.
 */
#include "search/SearchResultsWebViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "search/SearchInfo.h"
#include "search/SearchReturn.h"
#include "search/SearchTextCache.h"
#include "interfaces/PageLoading.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "ios/DisplayWriterIOS.h"
#include "ios/SearchResultIOS.h"
#include "ios/SearchTaskIOS.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/Url.h"
#include "platform/web/WebView.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/search/PreparedTextStore.h"
#include "rizezivor/search/SearchDisplayWriter.h"
#include "rizezivor/search/SearchResult.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace app {

namespace {

using SearchStringId = ::rizezivor::RizezivorStringId;

SearchResultsWebViewController::WebViewFactory& resultsWebViewFactory() {
    static SearchResultsWebViewController::WebViewFactory factory;
    return factory;
}

/// The number after "R-"; -1 when the rest is not a plain decimal number.
std::int64_t resultNumberOf(const common::String& linkCode) {
    const std::string text = linkCode.toUtf8();
    // At most 18 characters may follow the prefix, so the digits fit in 64 bits.
    if (text.rfind("R-", 0) != 0 || text.size() == 2 || text.size() > 20) return -1;
    std::int64_t number = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + 2, end, number);
    // The whole rest must be used up: "R-12" gives 12, while "R-12x" stops at the x and gives -1.
    if (error != std::errc() || stop != end) return -1;
    return number;
}

}  // namespace

// For a result that would pass the limit and is therefore refused; the number filled in is
// MaxResults.
const common::String SearchResultsWebViewController::LimitReachedFormat{
    u"The search stopped at its limit of %,d hits: later hits are not listed."};
// For a first result that alone holds more hits than the limit; the number filled in is the hit
// count of that result.
const common::String SearchResultsWebViewController::LimitPassedFormat{
    u"The search stopped after one text of %,d hits, past its limit: later hits are not listed."};

void SearchResultsWebViewController::setWebViewFactory(WebViewFactory factory) {
    resultsWebViewFactory() = std::move(factory);
}

// The instance is taken once, so a later resetSharedInstance does not change the results under
// this screen.
SearchResultsWebViewController::SearchResultsWebViewController() : searchInfo(SearchInfo::sharedInstance()) {}

SearchResultsWebViewController::~SearchResultsWebViewController() {
    // The task joins its thread; nothing it posted reaches this screen afterwards.
    if (searchTask) searchTask->cancel();
    if (mWebView) {
        mWebView->setLoadFinished({});
        mWebView->setPolicyHandler({});
    }
    // Covers a page that never finished loading; after a finished load webViewDidFinish has
    // already asked for the removal.
    deleteHtmlFile(htmlFileName);
}

void SearchResultsWebViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    navigationItem().title = rizezivor->getSearchButtonTitle();
    mCollection = rizezivor->getBookManager().getCurrentBookCollection();
    mTitles.clear();
    if (mCollection) {
        mNumberOfBooks = mCollection->numberOfBooks();
        // The groups are flattened so that a position in mTitles and mBookIds is the book's
        // position in the whole collection, which is the number the index rows store as their
        // section.
        std::vector<std::shared_ptr<Book>> flat;
        for (const auto& group : mCollection->getBookArray()) flat.insert(flat.end(), group.begin(), group.end());
        for (int i = 0; i < mNumberOfBooks && i < static_cast<int>(flat.size()); ++i) {
            const auto& book = flat[static_cast<std::size_t>(i)];
            // A null book still takes a place, with empty strings, so that the positions of the
            // books after it do not shift.
            mTitles.push_back(book ? book->getButtonAbbrev() : common::String(u""));
            mBookIds.push_back(book ? book->getBookId() : common::String(u""));
        }
    }
    searchDisplayWriter = std::make_unique<::rizezivor::SearchDisplayWriter>(rizezivor->getLibrary());
    // With no factory set, or one that returns nothing, the native view is used. The code below
    // tests mWebView before using it, so the search state also works without a page.
    mWebView = resultsWebViewFactory() ? resultsWebViewFactory()() : nullptr;
    if (!mWebView) mWebView = makeNativeWebView();
    mIndexShown = false;
    mProgressText = rizezivor->getString(SearchStringId::SEARCH_SEARCHING);
    // The books' searchable texts are kept between runs, so a later search reads no book.
    ::rizezivor::PreparedTextStore::shared().setFolder(searchTextCacheFolder(rizezivor->getAssetsPath()));
    // The listener pointer points to the OnIOSSearch base but shares ownership of the whole
    // screen. shared_from_this needs a screen already held by a shared_ptr, so the task is made
    // here and not in the constructor.
    searchTask = std::make_unique<ios::SearchTaskIOS>(
        rizezivor->getLibrary(), rizezivor->getDisplayWriter(), rizezivor->getFactory(),
        std::shared_ptr<ios::OnIOSSearch>(shared_from_this(), static_cast<ios::OnIOSSearch*>(this)));
    // The range the reader picked on the entry screen limits the books searched.
    searchTask->setBookGroup(rizezivor->searchGroup);
    mCountText = countTextFor(0);
    mActivityShown = true;
    // Comes after the task is made: webViewDidFinish starts no search while searchTask is empty.
    loadHtml();
    updateNative();
}

void SearchResultsWebViewController::loadHtml() {
    rizezivor->getLibrary()->initSearchResults();
    if (!mWebView) return;
    // Both handlers hold the screen weakly. The screen holds the view and the view holds the
    // handlers, so a strong pointer in them would keep the screen alive through itself.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    mWebView->setLoadFinished([weak] {
        if (auto screen = std::dynamic_pointer_cast<SearchResultsWebViewController>(weak.lock())) {
            screen->webViewDidFinish();
        }
    });
    mWebView->setPolicyHandler([weak](const platform::NavigationRequest& request) {
        auto screen = std::dynamic_pointer_cast<SearchResultsWebViewController>(weak.lock());
        // With the screen gone nobody can judge the request, so it is refused.
        return screen ? screen->decidePolicy(request) : platform::NavigationDecision::Cancel;
    });
    common::String html(u"");
    if (mCollection && mCollection->getLibBookCollection()) {
        html = searchDisplayWriter->getHtmlForSearchResults(*mCollection->getLibBookCollection());
    }
    // The slash at the end makes the folder itself the base, so relative addresses in the page
    // resolve inside it.
    const common::String base = platform::Url::fromFilePath(Vedodurod::getBaseAssetsPath().toUtf8() + "/");
    // The handlers are set before this call, so neither the load's policy question nor its end can
    // be missed. The file name is kept because decidePolicy must recognise the page's own address.
    htmlFileName = loadHtmlString(html, base, mWebView.get());
}

void SearchResultsWebViewController::webViewDidFinish() {
    deleteHtmlFile(htmlFileName);
    // One search per showing: a later load of the page (none is made) starts nothing.
    if (mSearchStarted || mStopSearch.load() || !searchTask) return;
    mSearchStarted = true;
    KAV_LOG_INFO("Start search");
    // Must come before the search starts, or its hits would be added to those of an earlier search
    // in the same SearchInfo.
    searchInfo->initResults();
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    searchTask->startSearchInBackground(searchInfo->searchString(), searchInfo->matchWholeWords(),
                                        searchInfo->matchAccents(), [weak] {
                                            auto screen =
                                                std::dynamic_pointer_cast<SearchResultsWebViewController>(weak.lock());
                                            if (screen) screen->searchFinished();
                                        });
}

void SearchResultsWebViewController::searchFinished() {
    mActivityShown = false;
    searchInfo->searchComplete = true;
    // A search stopped at its limit keeps saying so: the list is not all it would find.
    if (!mLimitReached && !mStopSearch.load()) {
        // The search ran to its end, so an absence of hits can be stated as a fact.
        mProgressText = resultFound ? common::String(u"") : rizezivor->getString(SearchStringId::SEARCH_NO_MATCHES_FOUND);
    } else if (!mLimitReached && resultFound) {
        // The search was stopped by something other than the limit. Without hits the text stays as
        // it is, because an unfinished search cannot say that nothing matches.
        mProgressText = common::String(u"");
    }
    KAV_LOG_INFO(resultFound ? "Search Finished" : "Search Finished No Match");
    updateNative();
    reportShownWhenDrawn("search-finished");
}

void SearchResultsWebViewController::onSearchResult(const ::rizezivor::SearchResult& result) {
    // A hit delivered after the stop is dropped, so the list and the counts no longer change.
    if (mStopSearch.load()) return;
    resultFound = true;
    // The list holds no more hits than the limit: a result that would pass it is not listed.
    const std::int64_t hits = SearchInfo::hitsOf(result.getContext());
    const bool first = searchInfo->entryCount() == 0;
    // With a limit L and L - 2 hits listed, a result with 2 hits is still listed and one with 3
    // stops the search. The first result is exempt, so a search that finds something shows at
    // least one entry.
    if (!first && searchInfo->getResultCount() + hits > MaxResults) {
        stopAtLimit(LimitReachedFormat, MaxResults);
        updateNative();
        reportShown("search-hit");
        return;
    }
    // The hit's own collection names its book: a hit of another collection (the library may
    // search another one when the current one has no text) is listed without an index row.
    auto library = rizezivor->getLibrary();
    const common::String& collectionId = result.getReference().getBookCollectionId();
    // A hit without a collection id counts as belonging to the current collection.
    const bool inCurrent = mCollection && mCollection->getLibBookCollection() &&
                           (common::StringUtils::isBlank(collectionId) ||
                            mCollection->getLibBookCollection()->getId() == collectionId);
    // The book's id stands in for the name when no book is found below.
    common::String name = result.getReference().getBookId();
    if (inCurrent) {
        if (auto book = mCollection->findBookFromReference(result.getReference())) {
            name = book->getName();
            const int index = mCollection->getBookIndex_id(book->getBookId());
            // Under this setting a book with an empty abbreviation gets no index row, though its
            // hits are listed.
            const bool unnamedInReadingEdition = config.isTolve() && book->getAbbrevName().isEmpty();
            // A new book by its id: books without names, or with equal names, still get rows.
            if (book->getBookId() != mCurrentBookId && index >= 0 && index < static_cast<int>(mTitles.size()) &&
                !unnamedInReadingEdition) {
                // Must run before addSearchResult below: the row takes the entry count plus one as
                // its first result, which is the number this hit is about to get.
                addIndexRow(index);
            }
            // Only the book of the latest hit in the current collection is remembered, so hits in
            // books A, B and A again can give three rows, each pointing at its own results.
            mCurrentBookId = book->getBookId();
        }
    } else if (auto other = library->getBookCollectionFromId(collectionId)) {
        if (auto book = other->getBook(result.getReference().getBookId())) name = book->getName();
    }
    currentBookName = name;
    auto wrapped = std::make_shared<ios::SearchResultIOS>(result);
    wrapped->setBookName(name);
    searchInfo->addSearchResult(wrapped);
    // Read after the result is added, so the first hit is number 1. entrySelected turns the number
    // in a link back into the index by taking one off.
    const std::int64_t number = searchInfo->entryCount();
    if (mWebView && mCollection && mCollection->getLibBookCollection()) {
        common::String html =
            searchDisplayWriter->getHtmlForSearchResult(*wrapped, *mCollection->getLibBookCollection(), number);
        html = html.replace(u"\n", u"").replace(u"\r", u"");
        // The row travels as the function's argument: no character of it can end a literal.
        mWebView->callFunction(u"addSearchResult", u"[\"" + common::StringUtils::encodeForJson(html) + u"\"]");
    }
    showCount();
    // Only a first result can hold more hits than the limit; it is listed whole.
    if (searchInfo->getResultCount() > MaxResults) stopAtLimit(LimitPassedFormat, searchInfo->getResultCount());
    updateNative();
    reportShown("search-hit");
}

void SearchResultsWebViewController::stopAtLimit(const common::String& format, std::int64_t count) {
    // The pause is for the task, and the flag makes onSearchResult drop what still arrives.
    // mLimitReached keeps searchFinished from replacing the message set here.
    if (searchTask) searchTask->setPaused(true);
    mStopSearch.store(true);
    mLimitReached = true;
    mProgressText = ios::SearchTaskIOS::getResultsString(static_cast<std::int32_t>(count), format);
}

void SearchResultsWebViewController::showCount() {
    mCountText = countTextFor(searchInfo->getResultCount());
}

common::String SearchResultsWebViewController::countTextFor(std::int64_t count) const {
    const common::String format = rizezivor->getString(SearchStringId::SEARCH_NUMBER_FOUND);
    // Without a translation the count shows as plain digits.
    if (common::StringUtils::isBlank(format)) return common::String::number(count);
    return ios::SearchTaskIOS::getResultsString(static_cast<std::int32_t>(count), format);
}

// The order of the tests matters. Links that isURLLink accepts are opened outside the page, the
// page's own file may load, and only then does the last part of the address decide: one ending in
// "/R-12" goes to entrySelected and is cancelled, so the results page stays in place.
platform::NavigationDecision SearchResultsWebViewController::decidePolicy(const platform::NavigationRequest& request) {
    const common::String& url = request.url;
    if (url.isNull() || url.isEmpty()) return platform::NavigationDecision::Allow;
    if (isURLLink(url)) {
        ExternalOpener::shared().open(url);
        return platform::NavigationDecision::Cancel;
    }
    // An empty name would match the end of every address, hence the first test.
    if (!htmlFileName.isEmpty() && url.endsWith(htmlFileName.view())) return platform::NavigationDecision::Allow;
    const int slash = url.lastIndexOf(u'/');
    if (slash < 0) return platform::NavigationDecision::Allow;
    const common::String part = url.substring(slash + 1);
    if (part.isEmpty()) return platform::NavigationDecision::Allow;
    if (part.startsWith(u"R-")) {
        entrySelected(part);
        return platform::NavigationDecision::Cancel;
    }
    return platform::NavigationDecision::Allow;
}

void SearchResultsWebViewController::entrySelected(const common::String& linkCode) {
    const std::int64_t number = resultNumberOf(linkCode);
    auto keeper = searchReturn.lock();
    // While a keeper keeps this screen, the reader can come back to it, so choosing a hit must
    // leave its search and results intact.
    const bool kept = keeper && keeper->keeps(*this);
    // A link the page answers after the reader left it (Back pressed before the page's answer to
    // Return came) opens nothing: a kept screen outlives its showing.
    if (auto navigation = navigationController(); kept && navigation && navigation->topViewController().get() != this) {
        KAV_LOG_INFO("SearchResultsWebViewController: a hit chosen after its results were left is not opened");
        return;
    }
    // A kept screen's search runs on to its end, so that the results shown again are all there.
    if (!kept) {
        if (searchTask) searchTask->setPaused(true);
        mStopSearch.store(true);
    }
    // This holds the number from the link, counted from 1, while the lookup below counts from 0:
    // "R-3" stores 3 and fetches index 2. A code without a number stores -1 and opens nothing.
    searchInfo->selectedIndex = number;
    auto result = number > 0 ? searchInfo->getSearchResult(number - 1) : nullptr;
    if (!result) return;
    auto reading = mRizezivorController.lock();
    if (!reading) {
        KAV_LOG_WARNING("a search result was chosen with no reading screen to show it");
        return;
    }
    reading->gotoReference(result->getReference(), true);
    // The keeper is told before the stack changes, because taking this screen off the stack can
    // lead to viewDidDisappear, which asks the keeper again.
    if (kept) keeper->hitOpened(result->getReference());
    // Back to the reading screen, leaving this screen and the entry screen below it.
    if (auto navigation = navigationController()) {
        auto readingScreen = std::dynamic_pointer_cast<platform::Screen>(reading);
        auto stack = navigation->viewControllers();
        auto at = std::find(stack.begin(), stack.end(), readingScreen);
        if (at != stack.end()) {
            // A stack of home, reading, entry and results becomes home and reading. When the
            // reading screen is not on the stack, the stack is left alone.
            stack.erase(at + 1, stack.end());
            navigation->setViewControllers(stack, false);
        }
    }
}

// The first appearance only sets mAppeared; nativeFocusHit runs from the second one on.
void SearchResultsWebViewController::viewDidAppear(bool animated) {
    CommonViewController::viewDidAppear(animated);
    // Shown again (kept for a return): the reader goes on where the results were left.
    if (std::exchange(mAppeared, true)) nativeFocusHit();
}

void SearchResultsWebViewController::viewDidDisappear(bool animated) {
    CommonViewController::viewDidDisappear(animated);
    // Kept for a return: the page, its results and its search stay as they are.
    if (auto keeper = searchReturn.lock(); keeper && keeper->keeps(*this)) return;
    // The flag is set before the task is cancelled, so a hit delivered meanwhile is dropped and
    // cannot be added to the state that reset empties below.
    mStopSearch.store(true);
    // The search is stopped with the screen: a gone screen's search loads nothing more.
    if (searchTask) searchTask->cancel();
    searchInfo->reset();
    mActivityShown = false;
    updateNative();
}

// Only the flag is set: entries already listed stay, later hits are dropped, and a search not yet
// started does not start.
void SearchResultsWebViewController::didReceiveMemoryWarning() { mStopSearch.store(true); }

// ---- Book index ----

std::int64_t SearchResultsWebViewController::numberOfRows() const { return searchInfo->getIndexCount(); }

common::String SearchResultsWebViewController::titleForRow(std::int64_t row) const {
    const auto section = searchInfo->getBook(row).first;
    // getBook gives -1 for a row outside the index, which ends here as an empty title.
    if (section < 0 || section >= static_cast<std::int64_t>(mTitles.size())) return common::String(u"");
    return mTitles[static_cast<std::size_t>(section)];
}

void SearchResultsWebViewController::addIndexRow(std::int64_t collectionIndex) {
    searchInfo->addBook(collectionIndex, 0);
    searchInfo->incrementBooksAdded();
    // Runs after addBook, because the size is worked out from the row count that addBook has just
    // raised.
    adjustIndexHeight();
}

void SearchResultsWebViewController::rowSelected(std::int64_t row) {
    const auto [section, first] = searchInfo->getBook(row);
    (void)section;
    // The first result is -1 for a row outside the index; real numbers start at 1.
    if (first < 1) return;
    scrollToEntry(u"R-" + common::String::number(first));
}

void SearchResultsWebViewController::scrollToEntry(const common::String& linkCode) {
    // The code is pasted into the script's text, so it must have the form "R-" and a number; a
    // quote in it would end the string early.
    if (!mWebView || resultNumberOf(linkCode) < 0) return;
    mWebView->evaluateScript(u"(function(){var a=document.querySelector('div > a[href=\"" + linkCode +
                             u"\"]');if(a){a.scrollIntoView({behavior:'smooth',block:'start'});}})();");
}

double SearchResultsWebViewController::getLargestWidth() {
    double largest = 0;
    for (std::int64_t row = 0; row < numberOfRows(); ++row) {
        // Widths are kept by row, so only rows added since the last call are measured. Without
        // measureTitle a row is stored as 0 wide and is not measured again.
        if (row >= static_cast<std::int64_t>(mSearchIndexWidths.size())) {
            mSearchIndexWidths.push_back(measureTitle ? measureTitle(titleForRow(row)) : 0.0);
        }
        // The fraction is cut off, so 41.8 counts as 41.
        largest = std::max(largest, static_cast<double>(static_cast<long long>(mSearchIndexWidths[static_cast<std::size_t>(row)])));
    }
    return largest;
}

// The width gets one added to make up for the cut fractions: 41.8 becomes 41 and then 42. The
// height leaves at least 100 of the view free: in a view 500 high, a needed 450 is cut to 400,
// while 400 stays. A view lower than 100 gives a height of 0 and not a negative one.
std::pair<double, double> SearchResultsWebViewController::indexSize(const std::vector<double>& rowWidths,
                                                                    std::int64_t rows, double viewHeight) {
    double widest = 0;
    for (double width : rowWidths) widest = std::max(widest, static_cast<double>(static_cast<long long>(width)));
    double height = static_cast<double>(rows) * IndexRowHeight + 6;
    if (viewHeight < height + 100) height = viewHeight - 100;
    return {widest + 1, std::max(0.0, height)};
}

void SearchResultsWebViewController::adjustIndexHeight() {
    if (numberOfRows() > 0) mIndexShown = true;
    // Called for its side effect: it adds the new row's width to mSearchIndexWidths, which the
    // next statement reads.
    getLargestWidth();
    const auto [width, height] = indexSize(mSearchIndexWidths, numberOfRows(), nativeViewHeight());
    mIndexWidth = width;
    mIndexHeight = height;
}

std::string SearchResultsWebViewController::lastShownRowBook() const {
    const std::int64_t row = nativeLastVisibleRow();
    // The native side's row is checked against the index before use; a row outside it gives an
    // empty text.
    if (row < 0 || row >= numberOfRows()) return "";
    const auto section = searchInfo->getBook(row).first;
    if (section < 0 || section >= static_cast<std::int64_t>(mBookIds.size())) return "";
    return mBookIds[static_cast<std::size_t>(section)].toUtf8();
}

void SearchResultsWebViewController::reportShown(const char* event) const {
    // Leaves before the texts below are built, so a disabled report costs almost nothing on each
    // hit.
    if (!platform::StatusReport::enabled()) return;
    std::string books;
    for (std::int64_t row = 0; row < numberOfRows(); ++row) {
        const auto section = searchInfo->getBook(row).first;
        if (!books.empty()) books += ",";
        // A section without a known book id is written as "?", so the list still has one item for
        // each index row.
        books += section >= 0 && section < static_cast<std::int64_t>(mBookIds.size())
                     ? mBookIds[static_cast<std::size_t>(section)].toUtf8()
                     : std::string("?");
    }
    // Null while nothing is recorded, for example after a search without matches; the report then
    // carries an empty text.
    auto first = searchInfo->getSearchResult(0);
    // The references of the first results, in the order shown.
    std::string results;
    // At most 20 references are written, so the report does not grow with the list. The bound also
    // keeps the index inside the recorded results, so the pointer fetched below is not null.
    for (std::int64_t index = 0; index < std::min<std::int64_t>(searchInfo->entryCount(), 20); ++index) {
        if (!results.empty()) results += ",";
        results += searchInfo->getSearchResult(index)->getReference().getUsfmReferenceString().toUtf8();
    }
    platform::StatusReport::report(event, {{"count", std::to_string(searchInfo->getResultCount())},
                                           {"entries", std::to_string(searchInfo->entryCount())},
                                           {"rows", std::to_string(numberOfRows())},
                                           {"books", books},
                                           {"first", first ? first->getReference().getUsfmReferenceString().toUtf8()
                                                           : std::string()},
                                           {"results", results},
                                           {"page", nativePagePlace()},
                                           {"index", nativeIndexPlace()},
                                           {"index-last", lastShownRowBook()},
                                           {"progress", mProgressText.toUtf8()}});
}

}  // namespace app
