// The chapter pager's life cycle, going to a reference, and the start and end of a swipe.

#include "tabs/TabPageViewController.h"

#include "platform/ui/LayoutDirection.h"

#include "ApplicationCommon/LibraryNumber.h"
#include "analytics/AnalyticsSupport.h"
#include "audio/AudioManager.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "history/History.h"
#include "pages/BasePageViewController.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/SceneDelegate.h"
#include "interfaces/TabPageDelegate.h"
#include "webpanes/BasePaneViewController.h"
#include "webpanes/WebPaneViewController.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/library/Timing.h"

#include <utility>

namespace app {

using common::String;

// The pager answers its own questions: as data source it finds the pages on either side, as
// delegate it hears when a swipe starts and ends.
TabPageViewController::TabPageViewController(TransitionStyle style, NavigationOrientation orientation)
    : PageViewController(style, orientation) {
    dataSource = this;
    delegate = this;
}

// The notification centre outlives the pager, so the observer is taken out here. A task it has
// already queued finds its weak pointer empty and does nothing.
TabPageViewController::~TabPageViewController() {
    if (mReloadObserver) platform::NotificationCenter::defaultCenter().removeObserver(*mReloadObserver);
    KAV_LOG_INFO(u"TabPageViewController: **** DEINIT ****");
}

std::shared_ptr<RizezivorPageDelegate> TabPageViewController::rizezivorPageDelegate() const {
    auto tabs = tabPageDelegate.lock();
    return tabs ? tabs->getRizezivorPageDelegate() : nullptr;
}

bool TabPageViewController::didSwipe(platform::SwipeDirection direction) {
    // The way back follows the layout direction: a swipe to the right in a left-to-right layout,
    // to the left in a right-to-left one.
    const auto back = platform::defaultLayoutDirectionIsRightToLeft() ? platform::SwipeDirection::Left
                                                                       : platform::SwipeDirection::Right;
    if (direction == back) {
        // Only a true answer ends the swipe here. With no reading screen, or nothing to go back
        // to, the swipe falls through and turns the page.
        if (auto reader = rizezivorPageDelegate(); reader && reader->goBackFromPage()) return true;
    }
    return platform::PageViewController::didSwipe(direction);
}

// Asks the platform pager first and falls back on the page last recorded when the pager has no
// screen or one of another kind. The fallback is weak, so the result can still be null.
std::shared_ptr<BasePageViewController> TabPageViewController::currentPageView() const {
    if (!viewControllers().empty()) {
        if (auto shown = std::dynamic_pointer_cast<BasePageViewController>(viewControllers().front())) return shown;
    }
    return mCurrentPageView.lock();
}

void TabPageViewController::viewDidLoad() {
    PageViewController::viewDidLoad();
    dataSource = this;
    delegate = this;
    // Goes through the replaceable clock, so a test that wants its own time must set `now` before
    // the view loads.
    mNextNotificationCheckTime = now() + std::chrono::hours(12);
    // The desktop runs no phone app on a computer: swiping between pages stays on.
    // The page shown reloads itself; the neighbours held do not listen, so they are built anew.
    if (!mReloadObserver) {
        // Captured weakly because a strong pointer in the observer would keep the pager alive, and
        // the destructor that removes the observer would never run.
        std::weak_ptr<platform::Screen> weak = weak_from_this();
        mReloadObserver = platform::NotificationCenter::defaultCenter().addObserver(
            common::String(SceneDelegate::RELOAD_WEB_PANES), [weak](const platform::Notification&) {
                // Posted to the main thread because the pager and its held pages belong to it; the
                // pointer is locked there, since the pager may go in between.
                platform::runOnMainThread([weak] {
                    if (auto pager = std::dynamic_pointer_cast<TabPageViewController>(weak.lock())) {
                        pager->mKept.keepOnly(pager->currentPageView());
                    }
                });
            });
    }
}

std::shared_ptr<Book> TabPageViewController::paneBook(int pane) const {
    auto context = Vedodurod::sharedInstance();
    auto tab = libraryNumber(tabNumber);
    if (!context || !tab) return nullptr;
    return context->getBookManager().getBook_index_tab(pane, *tab);
}

void TabPageViewController::gotoViewAtReference(int64_t pageIndex, const String& verseNumber, bool displayingSongList) {
    gotoViewAtReferenceTab(pageIndex, verseNumber, displayingSongList, false);
}

void TabPageViewController::gotoViewAtReferenceTab(int64_t pageIndex, const String& verseNumber,
                                                   bool displayingSongList, bool tab) {
    auto tabs = tabPageDelegate.lock();
    auto reader = rizezivorPageDelegate();
    if (!tabs || !reader) {
        KAV_LOG_WARNING(u"TabPageViewController: no tab container or reading screen to show a reference for");
        return;
    }
    // A call while a completed swipe is processed comes from the swipe itself: the page stays.
    if (!mPagingInProgress) {
        // Taken before setViewControllers, after which currentPageView() would already answer with
        // the new page.
        auto left = currentPageView();
        // The page shown asked for again is built again (a refresh), and its neighbours with it.
        if (left && left->pageIndex == pageIndex && left->bookNumber == reader->getBookNumber()) mKept.keepOnly(nullptr);
        // Pages held were laid out with the old text settings, so none may answer this request.
        // The flags are cleared before the page is fetched, once they have had this effect.
        if (tabs->isFontSizeChanged() || tabs->isLineHeightChanged()) mKept.keepOnly(nullptr);
        tabs->setFontSizeChanged(false);
        tabs->setLineHeightChanged(false);
        bool built = false;
        auto page = keptOrNewPage(pageIndex, verseNumber, reader->getBookNumber(), paneBook(0), paneBook(1), true, tab,
                                  std::nullopt, &built);
        // Only a newly built page takes over the web views of the others; a held page keeps its
        // own, and its neighbours keep theirs.
        if (page && built) letPagesGoFor(page, left);
        if (page) {
            mCurrentPageView = page;
            if (page->pageIndex) currentPageIndex = *page->pageIndex;
            auto context = Vedodurod::sharedInstance();
            auto collection = context ? context->getBookManager().getCurrentBookCollection() : nullptr;
            // The context needs no test of its own: a collection can only have come from a context
            // that exists.
            const bool reverse = collection && collection->isTextDirectionRTL() && context->rightToLeftInterface;
            // The renderer asks the data source for the new page's neighbours after every change:
            // each is found among the pages held or built.
            setViewControllers({page}, reverse ? Direction::Reverse : Direction::Forward, true);
            // A neighbour held comes into view loaded, or loads now.
            page->loadPanesNow();
            // The renderer has asked for the new page's neighbours: the pages held are those now.
            mKept.dropUnused();
            pageLeft(left, page);
            page->reportLoadedPanes();
            // Must precede prepareAheadOnceLoaded, which remembers the current stay number. With
            // mStay at 4, this makes it 5 and the load callback carries 5; the other way round it
            // would carry 4 and be dropped as out of date.
            waitForStay();
            if (built) {
                mLastTurnOnward.reset();
            } else {
                prepareAheadOnceLoaded(left, page);
            }
        }
    }
    // Outside the paging test, so a call made while a swipe is being finished still reaches the
    // history, though it changes no page.
    if (!displayingSongList) recordReference(verseNumber);
}

// The held pages are walked before keepOnly empties the list. `left` is handled by itself because
// a refresh or a text setting change may already have dropped it from there.
void TabPageViewController::letPagesGoFor(const std::shared_ptr<BasePageViewController>& page,
                                          const std::shared_ptr<BasePageViewController>& left) {
    for (const auto& held : mKept.pages()) {
        if (held != page) held->letWebViewsGo();
    }
    if (left && left != page) left->letWebViewsGo();
    mKept.keepOnly(page);
}

std::vector<std::shared_ptr<BasePageViewController>> TabPageViewController::heldNeighbours() const {
    auto shown = currentPageView();
    std::vector<std::shared_ptr<BasePageViewController>> neighbours = mKept.pages();
    // Works on a copy: the page shown leaves this list but stays held in mKept.
    std::erase(neighbours, shown);
    return neighbours;
}

// Raising the count makes every earlier wait stale, so posted tasks need no cancelling.
void TabPageViewController::waitForStay() { lookAtStayLater(++mStay); }

void TabPageViewController::lookAtStayLater(uint64_t stay) {
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    platform::mainQueue().postDelayed(StayDelay, [weak, stay] {
        if (auto pager = std::dynamic_pointer_cast<TabPageViewController>(weak.lock())) pager->readerStayed(stay);
    });
}

void TabPageViewController::readerStayed(uint64_t stay) {
    // A later page has been shown since: a task posted for stay 5 ends here once mStay is 6.
    if (stay != mStay) return;
    // A page shown still loading or scrolling, or a swipe under way: the stay goes on, so that
    // the neighbours' loads do not compete with the page the reader moves.
    if (WebPaneViewController::shownPageLoading() || shownPageMoves()) {
        // Looks again after another StayDelay under the same number, so the polling ends when the
        // page settles or another is shown.
        lookAtStayLater(stay);
        return;
    }
    prepareHeldNeighbours();
}

bool TabPageViewController::shownPageMoves() const {
    auto shown = currentPageView();
    return mInTransition || (shown && shown->panesScrolling());
}

void TabPageViewController::prepareHeldNeighbours() {
    for (const auto& page : heldNeighbours()) page->prepareNeighbourPanes();
}

void TabPageViewController::prepareAheadOnceLoaded(const std::shared_ptr<BasePageViewController>& left,
                                                   const std::shared_ptr<BasePageViewController>& shown) {
    if (!left || !shown || left == shown) return;
    auto place = [](const BasePageViewController& page) {
        return std::pair{page.bookNumber.value_or(0), page.pageIndex.value_or(0)};
    };
    // Pairs compare the book first, then the page index: from book 2, page 9 to book 3, page 0 is
    // onward, although the index falls.
    const bool onward = place(*left) < place(*shown);
    const bool back = mLastTurnOnward && *mLastTurnOnward != onward;
    // Stored even when the turn back returns just below, so a second turn the same way no longer
    // counts as a reversal. Onward, back, back prepares nothing after the first turn back but does
    // after the second.
    mLastTurnOnward = onward;
    if (back) return;
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    const uint64_t stay = mStay;
    WebPaneViewController::whenShownPagesLoaded([weak, stay] {
        if (auto pager = std::dynamic_pointer_cast<TabPageViewController>(weak.lock())) pager->turnedPageLoaded(stay);
    });
}

void TabPageViewController::turnedPageLoaded(uint64_t stay) {
    // A later page shown has its own; a page moving or a swipe under way leaves it to the stay.
    if (stay != mStay || shownPageMoves()) return;
    prepareHeldNeighbours();
}

void TabPageViewController::pageLeft(const std::shared_ptr<BasePageViewController>& left,
                                     const std::shared_ptr<BasePageViewController>& shown) {
    // A page no longer held is about to go and needs no neighbour state, so callers run
    // dropUnused() first.
    if (!left || left == shown || !mKept.holds(left)) return;
    left->becomeNeighbourAgain();
}

void TabPageViewController::recordReference(const String& verseNumber) {
    auto reader = rizezivorPageDelegate();
    auto book = paneBook(0);
    if (!reader || !book) return;
    const int chapter = reader->getChapterNumber();
    // A negative chapter number goes into no history, but the screen view below is still reported
    // with it.
    if (chapter >= 0) {
        if (auto history = History::sharedInstance()) history->addItem(*book, chapter, verseNumber);
    }
    AnalyticsSupport::sharedInstance().trackScreenView(book, chapter);
}

std::shared_ptr<platform::Screen> TabPageViewController::pageBefore(platform::PageViewController&,
                                                                    const std::shared_ptr<platform::Screen>& page) {
    // "Before" is a side, not a chapter order: with right-to-left text in a left-to-right
    // interface this yields the next chapter.
    return getNextViewcontroller(true, page);
}

std::shared_ptr<platform::Screen> TabPageViewController::pageAfter(platform::PageViewController&,
                                                                   const std::shared_ptr<platform::Screen>& page) {
    return getNextViewcontroller(false, page);
}

void TabPageViewController::willTransitionTo(platform::PageViewController&, const Pages& pendingPages) {
    mInTransition = true;
    auto pending = pendingPages.empty() ? nullptr : std::dynamic_pointer_cast<BasePageViewController>(pendingPages.front());
    if (!pending) return;
    mNextPageView = pending;
    mPendingRecorded = true;
    auto tabs = tabPageDelegate.lock();
    if (!tabs) return;
    // The flags are only read here and stay set if the swipe is abandoned, so the next pending
    // page is updated too. A completed swipe clears them.
    if (tabs->isFontSizeChanged()) pending->updateHtmlSize();
    if (tabs->isLineHeightChanged()) pending->updateHtmlLineSpacing();
}

void TabPageViewController::didFinishAnimating(platform::PageViewController&, bool, const Pages&, bool completed) {
    // Cleared for an abandoned swipe as well; otherwise shownPageMoves() would stay true and the
    // neighbours would never be prepared.
    mInTransition = false;
    if (!completed) return;
    finishSwipe();
}

void TabPageViewController::finishSwipe() {
    auto tabs = tabPageDelegate.lock();
    auto reader = rizezivorPageDelegate();
    if (!tabs || !reader) {
        KAV_LOG_WARNING(u"TabPageViewController: a swipe ended without a tab container or reading screen");
        return;
    }
    tabs->setSwitchingToChapterNum(-1);
    // Set after the early return above, so that exit cannot leave it on. Until the end of the
    // method it stops gotoViewAtReferenceTab from replacing the page just swiped to.
    mPagingInProgress = true;
    tabs->setFontSizeChanged(false);
    tabs->setLineHeightChanged(false);
    AudioManager& audio = reader->getAudioManager();
    auto book = paneBook(0);
    if (book && book->hasAudio()) {
        // Noted before the pause, because the end of this method uses it to decide whether audio
        // starts again for the new chapter.
        audio.setWasPlaying(audio.audioIsPlaying());
        if (audio.getWasPlaying()) tabs->pauseAudioAndMotion();
        auto timing = reader->getCurrentTiming();
        // Still the page swiped from, as mCurrentPageView is replaced further down;
        // currentPageView() could already give the new one.
        auto swipedFrom = mCurrentPageView.lock();
        auto pane = swipedFrom ? swipedFrom->webPaneView1.lock() : nullptr;
        if (timing && pane) pane->highlightVerse(timing->getLabel(), u"");
        audio.cancelDownload(true);
    }
    auto next = nextPageView();
    const bool pending = mPendingRecorded;
    // Read once and cleared, so a second completion without a new recorded page changes nothing.
    mPendingRecorded = false;
    if (pending && next) {
        auto left = mCurrentPageView.lock();
        mCurrentPageView = next;
        if (next->pageIndex) currentPageIndex = *next->pageIndex;
        mNextPageView.reset();
        // The page turned to loads before anything else asks the engine for work.
        next->loadPanesNow();
        // A swipe into another book moves the reading screen there before loadChapter, which is
        // given a chapter number and no book. A page without a book number also resets the tab but
        // leaves the book as it is.
        if (!next->bookNumber || *next->bookNumber != reader->getBookNumber()) {
            reader->setSetInitialChapter(false);
            tabs->setSelectedTabNumber(0);
            if (next->bookNumber) reader->setBookNumber(*next->bookNumber);
        }
        int chapter = next->chapterNumber.value_or(1);
        // The reading screen follows the main book's numbering: a tab page with chapterNumber 3
        // and mainChapterNumber 5 loads chapter 5. A page with neither loads chapter 1.
        if (next->isTab && next->mainChapterNumber) chapter = *next->mainChapterNumber;
        reader->loadChapter(chapter);
        // Prepares the chapter and its audio timings; the page itself is not kept.
        auto shownBook = paneBook(0);
        if (shownBook && next->chapterNumber) {
            (void)shownBook->getChapterHTML(*next->chapterNumber);
        }
        next->referenceUpdated();
        mKept.dropUnused();
        pageLeft(left, next);
        next->reportLoadedPanes();
        waitForStay();
        prepareAheadOnceLoaded(left, next);
        if (audio.getWasPlaying()) audio.downloadAndPlayAudio(true);
    }
    mPagingInProgress = false;
}

}  // namespace app
