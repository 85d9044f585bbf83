// The chapter pager of the main tab over the sample publication (GEN has no introduction and
// 50 chapters; SIR has an introduction; FRT is an introduction alone; ESG's chapters are 10 to 16): the pages it builds,
// their neighbours, the end of a swipe and what it tells the reading screen.
#include "../support/ChapterPageFixture.h"
#include "TabTestSupport.h"

#include "Notifications/NotificationManager.h"
#include "tabs/NotificationRefreshQueue.h"
#include "tabs/TabPageViewController.h"
#include "tabs/TabViewController.h"
#include "history/History.h"
#include "interfaces/SceneDelegate.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/ScreenRenderer.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/history/History.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using app::BasePageViewController;
using app::TabPageViewController;
using Direction = platform::PageViewController::Direction;
using tabtest::ScopedFeature;
using common::String;

/// Asks the pager for the neighbours of the page it shows after every change and holds them
/// until the next, as the window's carousel does; installed while it lives.
class NeighbourCarousel : public platform::ScreenRenderer {
public:
    explicit NeighbourCarousel(platform::PageViewController& pager)
        : mPager(pager), mPrevious(platform::Screen::renderer()) {
        platform::Screen::setRenderer(this);
    }
    ~NeighbourCarousel() override { platform::Screen::setRenderer(mPrevious); }
    NeighbourCarousel(const NeighbourCarousel&) = delete;
    NeighbourCarousel& operator=(const NeighbourCarousel&) = delete;

    void pagesChanged(platform::PageViewController& pager, bool) override {
        if (&pager != &mPager || pager.viewControllers().empty()) return;
        // The carousel lets its slots go before it asks again.
        before.reset();
        after.reset();
        auto shown = pager.viewControllers().front();
        before = std::dynamic_pointer_cast<BasePageViewController>(pager.dataSource->pageBefore(pager, shown));
        after = std::dynamic_pointer_cast<BasePageViewController>(pager.dataSource->pageAfter(pager, shown));
    }
    void screenPresented(platform::Screen&, platform::Screen&, bool) override {}
    void screenDismissed(platform::Screen&, platform::Screen&, bool) override {}
    void stackChanged(platform::NavigationController&, bool) override {}
    void barChanged(platform::NavigationController&) override {}
    void controlsChanged(platform::Screen&) override {}

    std::shared_ptr<BasePageViewController> before;
    std::shared_ptr<BasePageViewController> after;

private:
    platform::PageViewController& mPager;
    platform::ScreenRenderer* mPrevious;
};

class TabPagerTest : public tabtest::TabFixture {
protected:
    std::shared_ptr<TabPageViewController> pager() const { return tabs->pager(); }
    std::shared_ptr<BasePageViewController> shown() const { return pager()->currentPageView(); }
    std::shared_ptr<app::Book> book(const char16_t* id) const { return collection->getBookById(id); }
    int64_t indexOf(const char16_t* id) const { return *book(id)->getIndex(); }
    /// The neighbour of a page built for the book at that page index; none when there is none.
    std::shared_ptr<BasePageViewController> neighbourOf(const char16_t* id, int64_t pageIndex, bool before) {
        auto page = pager()->viewControllerAtReference(pageIndex, u"", indexOf(id), book(id), nullptr, false);
        return pager()->getNextViewcontroller(before, page);
    }
};

TEST_F(TabPagerTest, ThePagerFillsThePageItShowsAndTakesTheOnceOnlyValuesOnce) {
    tabs->setHighlightVerse(true);
    tabs->setSaveStorybookPage(u"p2");
    tabs->setFontSizeChanged(true);
    tabs->gotoViewAtReference(1, u"5", false);
    auto page = shown();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->pageIndex, 1);
    EXPECT_EQ(page->chapterNumber, 2) << "GEN has no introduction: index 1 is chapter 2";
    EXPECT_EQ(page->chapterNumber1, 2);
    EXPECT_EQ(page->chapterNumber2, -1) << "single-pane layout";
    EXPECT_EQ(page->verseRange1, u"5");
    EXPECT_EQ(page->bookNumber, bookIndex);
    EXPECT_EQ(page->tabNumber, 0);
    EXPECT_FALSE(page->isTab);
    EXPECT_TRUE(page->highlight);
    EXPECT_EQ(page->saveStorybookPage, u"p2");
    EXPECT_EQ(page->rizezivorPageDelegate.lock(), reader);
    EXPECT_EQ(page->tabPageDelegate.lock(), tabs);
    EXPECT_EQ(page->rizezivorPageControllerDelegate.lock(), pager());
    EXPECT_EQ(pager()->currentPageIndex, 1);
    EXPECT_EQ(tabs->mainTabIndex(), 1);
    EXPECT_FALSE(tabs->isFontSizeChanged()) << "a jump clears the text-size flag";
    EXPECT_FALSE(page->webPaneView1.expired()) << "loaded when shown";

    // The next page built takes neither the highlight nor the storybook page again.
    auto next = pager()->viewControllerAtReference(2, u"", bookIndex, book(u"GEN"), nullptr);
    EXPECT_FALSE(next->highlight);
    EXPECT_TRUE(next->saveStorybookPage.isEmpty());
}

TEST_F(TabPagerTest, PageIndexesGiveChapterNumbersAndPagesBeyondTheBookAreBlank) {
    struct Case {
        const char16_t* book;
        int64_t index;
        std::optional<int64_t> chapter;  // none: a blank page
        bool empty;
    };
    const Case cases[] = {
        {u"GEN", 0, 1, false},  {u"GEN", 49, 50, false}, {u"GEN", 50, std::nullopt, false},
        {u"SIR", 0, 0, false},  {u"SIR", 1, 1, false},   {u"SIR", 52, std::nullopt, false},
        {u"FRT", 0, 0, false},  {u"FRT", 1, std::nullopt, false},
        // The Greek Esther's chapters run from 10 to 16: a page index is a place among them.
        {u"ESG", 0, 10, false}, {u"ESG", 6, 16, false}, {u"ESG", 7, std::nullopt, false},
        // An introduction without a counterpart in a tab: no chapter lies before it.
        {u"GEN", -1, 0, true},  {u"SIR", -1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << String(c.book).toUtf8() << " index " << c.index);
        auto target = book(c.book);
        collection->loadBookIfNotAlready(target);
        auto page = pager()->viewControllerAtReference(c.index, u"", indexOf(c.book), target, nullptr);
        EXPECT_EQ(page->chapterNumber, c.chapter);
        EXPECT_EQ(page->isEmpty, c.empty);
        EXPECT_EQ(page->pageIndex, c.index) << "a blank page keeps its place too";
        EXPECT_EQ(page->bookNumber, indexOf(c.book));
        EXPECT_EQ(page->rizezivorPageDelegate.lock(), reader);
    }
}

/// A pager that takes every book for one of more pages than `int` can number.
class EndlessPager : public TabPageViewController {
public:
    int64_t pageCount(const std::shared_ptr<app::Book>&) const override { return std::numeric_limits<int64_t>::max(); }
};

// The page index is where a chapter number enters from the pager: an index whose chapter lies
// beyond what the library can number stands for no chapter, not for a wrapped one.
TEST_F(TabPagerTest, APageIndexBeyondTheLibrarysRangeStandsForNoChapter) {
    constexpr int64_t kIntMax = std::numeric_limits<int>::max();
    struct Case {
        int64_t index;
        int chapter;
    };
    // GEN has no introduction: a page index stands for the chapter one above it.
    const Case cases[] = {
        {kIntMax - 1, std::numeric_limits<int>::max()},
        {kIntMax, -1},
        {(int64_t{1} << 32) + 2, -1},  // not chapter 3
        {std::numeric_limits<int64_t>::max() - 1, -1},
    };
    auto endless = std::make_shared<EndlessPager>();
    endless->loadViewIfNeeded();
    endless->setTabPageDelegate(tabs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        auto page = endless->viewControllerAtReference(c.index, u"", bookIndex, book(u"GEN"), nullptr, false);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->chapterNumber, c.chapter);
        EXPECT_EQ(page->chapterNumber1, c.chapter);
        EXPECT_TRUE(page->isEmpty) << "no chapter of the book";
        EXPECT_EQ(page->pageIndex, c.index);
    }
}

TEST_F(TabPagerTest, NeighboursAreTheChaptersBesideAndTheNeighbouringBooksWhenAllowed) {
    struct Case {
        const char16_t* book;
        int64_t index;
        bool before;
        bool crossBooks;
        bool rightToLeft;
        std::optional<std::pair<const char16_t*, int64_t>> expected;  // book and page index
    };
    const Case cases[] = {
        {u"GEN", 1, false, false, false, {{u"GEN", 2}}},
        {u"GEN", 1, true, false, false, {{u"GEN", 0}}},
        {u"GEN", 0, true, false, false, std::nullopt},
        {u"GEN", 49, false, false, false, std::nullopt},
        {u"ESG", 5, false, false, false, {{u"ESG", 6}}},
        {u"ESG", 6, false, false, false, std::nullopt},
        {u"GEN", 0, true, true, false, {{u"FRT", 0}}},
        {u"GEN", 49, false, true, false, {{u"EXO", 0}}},
        {u"SIR", 0, true, true, false, {{u"WIS", 18}}},
        {u"WIS", 0, true, true, false, {{u"ESG", 6}}},
        // The interface laid out right to left turns "before" into the next page.
        {u"GEN", 1, true, false, true, {{u"GEN", 2}}},
        {u"GEN", 1, false, false, true, {{u"GEN", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << String(c.book).toUtf8() << " " << c.index << (c.before ? " before" : " after")
                                        << (c.crossBooks ? " across books" : "") << (c.rightToLeft ? " rtl" : ""));
        ScopedFeature cross(rizezivor::RizezivorFeatureName::BOOK_SWIPE_BETWEEN_BOOKS, c.crossBooks);
        context()->rightToLeftInterface = c.rightToLeft;
        collection->loadBookIfNotAlready(book(c.book));
        auto neighbour = neighbourOf(c.book, c.index, c.before);
        context()->rightToLeftInterface = false;
        ASSERT_EQ(neighbour != nullptr, c.expected.has_value());
        if (!neighbour) continue;
        EXPECT_EQ(neighbour->bookNumber, indexOf(c.expected->first));
        EXPECT_EQ(neighbour->pageIndex, c.expected->second);
        EXPECT_TRUE(neighbour->deferPaneLoads) << "a neighbour loads after the page shown";
    }
    EXPECT_FALSE(pager()->getNextViewcontroller(false, std::make_shared<platform::Screen>())) << "not a chapter page";
}

TEST_F(TabPagerTest, HiddenEmptyChaptersArePassedOverInOneTurn) {
    auto genesis = book(u"GEN");
    std::vector<std::shared_ptr<rizezivor::Chapter>> emptied = {genesis->getChapter(3), genesis->getChapter(4)};
    for (const auto& chapter : emptied) chapter->setEmpty(true);
    {
        ScopedFeature hide(rizezivor::RizezivorFeatureName::HIDE_EMPTY_CHAPTERS, true);
        auto after = neighbourOf(u"GEN", 1, false);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->chapterNumber, 5);
        auto before = neighbourOf(u"GEN", 4, true);
        ASSERT_TRUE(before);
        EXPECT_EQ(before->chapterNumber, 2);
    }
    ScopedFeature shown(rizezivor::RizezivorFeatureName::HIDE_EMPTY_CHAPTERS, false);
    auto shownEmpty = neighbourOf(u"GEN", 1, false);
    ASSERT_TRUE(shownEmpty);
    EXPECT_EQ(shownEmpty->chapterNumber, 3) << "without the feature the empty chapter is a page";
    EXPECT_TRUE(shownEmpty->isEmpty);
    for (const auto& chapter : emptied) chapter->setEmpty(false);
}

TEST_F(TabPagerTest, ACompletedSwipeHandsTheChapterToTheReadingScreen) {
    tabs->gotoViewAtReference(0, u"", false);
    tabs->setFontSizeChanged(true);
    tabs->setLineHeightChanged(true);
    tabs->setSwitchingToChapterNum(7);
    ASSERT_TRUE(pager()->swipe(Direction::Forward));
    EXPECT_EQ(shown()->chapterNumber, 2);
    EXPECT_EQ(pager()->currentPageIndex, 1);
    EXPECT_EQ(reader->chaptersLoaded, std::vector<int64_t>{2});
    EXPECT_EQ(tabs->switchingToChapterNum(), -1);
    EXPECT_FALSE(tabs->isFontSizeChanged());
    EXPECT_FALSE(tabs->isLineHeightChanged());
    EXPECT_FALSE(pager()->isInTransition());
    EXPECT_FALSE(shown()->deferPaneLoads) << "the page turned to loads at once";
    EXPECT_TRUE(pagerReader().bookNumbers.empty()) << "same book: no book change";

    ASSERT_TRUE(pager()->swipe(Direction::Reverse));
    EXPECT_EQ(shown()->chapterNumber, 1);
    EXPECT_EQ(reader->chaptersLoaded, (std::vector<int64_t>{2, 1}));
}

TEST_F(TabPagerTest, ASwipeIntoAnotherBookGivesTheReadingScreenTheBookFirst) {
    ScopedFeature cross(rizezivor::RizezivorFeatureName::BOOK_SWIPE_BETWEEN_BOOKS, true);
    tabs->gotoViewAtReference(0, u"", false);
    ASSERT_TRUE(pager()->swipe(Direction::Reverse));
    EXPECT_EQ(shown()->bookNumber, indexOf(u"FRT"));
    EXPECT_EQ(pagerReader().initialChapterFlags, std::vector<bool>{false});
    EXPECT_EQ(pagerReader().bookNumbers, std::vector<int64_t>{indexOf(u"FRT")});
    EXPECT_EQ(reader->chaptersLoaded, std::vector<int64_t>{0}) << "the preface is the introduction";
}

TEST_F(TabPagerTest, AJumpDuringASwipeKeepsThePageAndStillRecordsTheHistory) {
    app::History::sharedInstance()->loadHistoryFromFile();
    auto history = app::History::sharedInstance()->getLibraryHistory();
    ASSERT_TRUE(history);
    // The newest place of the history (a place left within seconds is replaced by the next).
    auto lastChapter = [&history] {
        return history->isEmpty() ? -1 : history->get(history->size() - 1)->getReference()->getChapterNumber();
    };
    tabs->gotoViewAtReference(0, u"", false);
    EXPECT_EQ(lastChapter(), 1);
    // The reading screen answers the swipe's chapter by asking for it again, as it does.
    pagerReader().onLoadChapter = [this](int64_t chapter) { tabs->gotoViewAtReference(chapter - 1, u"", false); };
    ASSERT_TRUE(pager()->swipe(Direction::Forward));
    auto swipedTo = shown();
    EXPECT_EQ(swipedTo->chapterNumber, 2);
    EXPECT_EQ(pager()->viewControllers().front(), swipedTo) << "the page swiped to stays";
    EXPECT_EQ(lastChapter(), 2);
    pagerReader().onLoadChapter = nullptr;

    // From the song list no history is left.
    const auto itemsThen = history->size();
    pagerReader().chapter = 9;
    tabs->gotoViewAtReference(8, u"", true);
    EXPECT_EQ(shown()->chapterNumber, 9);
    EXPECT_EQ(history->size(), itemsThen);
    EXPECT_EQ(lastChapter(), 2);
}

TEST_F(TabPagerTest, SwipingStopsWhileDisabledAndAJumpStillShowsThePage) {
    tabs->gotoViewAtReference(1, u"", false);
    tabs->disablePageScrolling(true);
    EXPECT_FALSE(pager()->swipe(Direction::Forward));
    tabs->gotoViewAtReference(4, u"", false);
    EXPECT_EQ(shown()->chapterNumber, 5);
    tabs->disablePageScrolling(false);
    EXPECT_TRUE(pager()->swipe(Direction::Forward));
    EXPECT_EQ(shown()->chapterNumber, 6);
}

TEST_F(TabPagerTest, PagesAndPanesAreReleasedAsThePagerMovesOnAndWithTheContainer) {
    tabs->gotoViewAtReference(0, u"", false);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(pager()->swipe(Direction::Forward));
        queue().runPending();
        EXPECT_LE(BasePageViewController::liveCount(), pagesBefore + 1) << "only the page shown lives";
    }
    EXPECT_EQ(shown()->chapterNumber, 7);
    // The pages hold the container without owning it: it goes with its last owner.
    std::weak_ptr<app::TabViewController> container = tabs;
    tabs.reset();
    EXPECT_TRUE(container.expired());
    EXPECT_EQ(BasePageViewController::liveCount(), pagesBefore);
    EXPECT_EQ(app::BasePaneViewController::liveCount(), panesBefore);
}

// A chapter turn shows the neighbour the carousel holds, loaded, and hands it the page turned
// from as its neighbour: one page is built for the newly exposed neighbour, the rest is reused.
TEST_F(TabPagerTest, ATurnShowsTheNeighbourHeldAndBuildsOnlyTheNewlyExposedOne) {
    NeighbourCarousel carousel(*pager());
    tabs->gotoViewAtReference(1, u"", false);
    auto first = shown();
    auto ahead = carousel.after;
    ASSERT_TRUE(first && ahead && carousel.before);
    EXPECT_EQ(ahead->chapterNumber, 3);
    queue().runPending();

    auto made = BasePageViewController::madeCount();
    tabs->gotoViewAtReference(2, u"", false);
    EXPECT_EQ(shown(), ahead) << "the neighbour held is shown";
    EXPECT_FALSE(shown()->deferPaneLoads) << "and loads as the page shown";
    EXPECT_EQ(carousel.before, first) << "the page turned from is its neighbour";
    EXPECT_TRUE(first->deferPaneLoads) << "a neighbour again";
    ASSERT_TRUE(carousel.after);
    EXPECT_EQ(carousel.after->chapterNumber, 4);
    EXPECT_EQ(BasePageViewController::madeCount() - made, 1u) << "only the newly exposed neighbour is built";
    EXPECT_EQ(pager()->currentPageIndex, 2);

    // Back by a key, then on by a swipe: the same pages shown again, and each turn builds only
    // the page it newly exposes (GEN 1, then GEN 4).
    made = BasePageViewController::madeCount();
    tabs->gotoViewAtReference(1, u"", false);
    EXPECT_EQ(shown(), first);
    EXPECT_EQ(carousel.after, ahead);
    EXPECT_EQ(BasePageViewController::madeCount() - made, 1u);
    ASSERT_TRUE(pager()->swipe(Direction::Forward));
    EXPECT_EQ(shown(), ahead);
    EXPECT_EQ(carousel.before, first);
    EXPECT_EQ(reader->chaptersLoaded.back(), 3);
    EXPECT_EQ(BasePageViewController::madeCount() - made, 2u);
    queue().runPending();
    EXPECT_LE(BasePageViewController::liveCount(), pagesBefore + static_cast<int>(app::KeptPages::Capacity));
}

// After a jump, the neighbours make their panes only once the reader stays: the page shown has
// loaded and StayDelay has passed. After a turn, the neighbour in its direction makes its panes
// as soon as the page turned to has loaded (the page turned from keeps its own); a page passed
// by before its load ended makes nothing for the neighbours it no longer has.
TEST_F(TabPagerTest, NeighboursMakeTheirPanesOnceTheReaderStaysOrAheadOnceATurnHasLoaded) {
    NeighbourCarousel carousel(*pager());
    auto hasPanes = [](const std::shared_ptr<BasePageViewController>& page) { return !page->webPaneView1.expired(); };
    tabs->gotoViewAtReference(1, u"", false);
    auto first = shown();
    ASSERT_TRUE(carousel.before && carousel.after);
    queue().advance(TabPageViewController::StayDelay);
    EXPECT_FALSE(hasPanes(carousel.after)) << "the page shown is still loading";
    fakeOf(first->webPaneView1.lock())->finishLoad();
    queue().runPending();
    EXPECT_FALSE(hasPanes(carousel.after)) << "a jump's neighbours wait for the stay";
    queue().advance(TabPageViewController::StayDelay);
    ASSERT_TRUE(hasPanes(carousel.before) && hasPanes(carousel.after));
    EXPECT_TRUE(carousel.after->deferPaneLoads) << "still a neighbour, loading as one";
    EXPECT_EQ(pager()->heldNeighbours().size(), 2u);

    // A turn: the new neighbour ahead waits for the page turned to, then makes its panes at once.
    auto ahead = carousel.after;
    tabs->gotoViewAtReference(2, u"", false);
    ASSERT_EQ(shown(), ahead);
    auto next = carousel.after;
    ASSERT_TRUE(next && !hasPanes(next));
    queue().runPending();
    EXPECT_FALSE(hasPanes(next)) << "the page turned to is still loading";
    fakeOf(ahead->webPaneView1.lock())->finishLoad();
    queue().runPending();
    EXPECT_TRUE(hasPanes(next)) << "ahead, at once";
    EXPECT_TRUE(next->deferPaneLoads) << "still a neighbour, loading as one";
    EXPECT_EQ(carousel.before, first) << "the page turned from is the neighbour behind";
    EXPECT_TRUE(hasPanes(first));

    // Two turns in quick succession: the page passed by before it loaded prepares nothing.
    tabs->gotoViewAtReference(3, u"", false);
    ASSERT_EQ(shown(), next);
    auto passedBy = carousel.after;
    tabs->gotoViewAtReference(4, u"", false);
    ASSERT_EQ(shown(), passedBy);
    fakeOf(next->webPaneView1.lock())->finishLoad();
    queue().runPending();
    EXPECT_FALSE(hasPanes(carousel.after)) << "the page passed by has no say";
    fakeOf(passedBy->webPaneView1.lock())->finishLoad();
    queue().runPending();
    EXPECT_TRUE(hasPanes(carousel.after)) << "the page that loaded prepares the one ahead";

    // A jump before the page turned to has loaded: the jump's neighbours still wait for a stay,
    // and the page let go while loading (held here) does not hold that stay back.
    auto turnedTo = carousel.after;
    tabs->gotoViewAtReference(5, u"", false);
    ASSERT_EQ(shown(), turnedTo);
    tabs->gotoViewAtReference(30, u"", false);
    auto jumped = shown();
    ASSERT_EQ(jumped->chapterNumber, 31);
    fakeOf(jumped->webPaneView1.lock())->finishLoad();
    queue().runPending();
    EXPECT_FALSE(hasPanes(carousel.after)) << "the turn before the jump has no say";
    queue().advance(TabPageViewController::StayDelay);
    EXPECT_TRUE(hasPanes(carousel.after));
}

// A turn back the other way leaves the new neighbour to the stay: a reader going back and forth
// loads no page the next turn would drop; a second turn that way prepares ahead again.
TEST_F(TabPagerTest, ATurnBackTheOtherWayLeavesTheNeighbourAheadToTheStay) {
    NeighbourCarousel carousel(*pager());
    auto hasPanes = [](const std::shared_ptr<BasePageViewController>& page) { return !page->webPaneView1.expired(); };
    tabs->gotoViewAtReference(5, u"", false);
    fakeOf(shown()->webPaneView1.lock())->finishLoad();
    queue().advance(TabPageViewController::StayDelay);
    auto start = shown();
    auto ahead = carousel.after;
    tabs->gotoViewAtReference(6, u"", false);
    ASSERT_EQ(shown(), ahead);
    fakeOf(ahead->webPaneView1.lock())->finishLoad();
    queue().runPending();
    ASSERT_TRUE(hasPanes(carousel.after)) << "onward, ahead at once";

    tabs->gotoViewAtReference(5, u"", false);
    ASSERT_EQ(shown(), start);
    queue().runPending();
    ASSERT_TRUE(carousel.before);
    EXPECT_FALSE(hasPanes(carousel.before)) << "back: the one behind waits for the stay";
    queue().advance(TabPageViewController::StayDelay);
    EXPECT_TRUE(hasPanes(carousel.before));

    auto behind = carousel.before;
    tabs->gotoViewAtReference(4, u"", false);
    ASSERT_EQ(shown(), behind);
    fakeOf(behind->webPaneView1.lock())->finishLoad();
    queue().runPending();
    EXPECT_TRUE(hasPanes(carousel.before)) << "on the same way again, ahead at once";
}

// A stay is no stay while the page shown moves: the neighbours' loads would compete with its
// scroll (and a linked pane's follow); they start once it has come to rest and StayDelay passed.
TEST_F(TabPagerTest, NeighboursWaitWhileThePageShownScrolls) {
    NeighbourCarousel carousel(*pager());
    tabs->gotoViewAtReference(1, u"", false);
    auto first = shown();
    ASSERT_TRUE(carousel.after);
    platform::FakeWebView* view = fakeOf(first->webPaneView1.lock());
    view->finishLoad();
    view->scrollInput(platform::ScrollInput::Nudge);
    for (int y = 10; y <= 80; y += 10) {
        view->postMessage(app::WebPaneViewController::ScrollMessageName,
                          String::fromUtf8("{\"phase\":\"scroll\",\"y\":" + std::to_string(y) +
                                           ",\"contentHeight\":5000,\"viewportHeight\":800}"));
        queue().advance(TabPageViewController::StayDelay / 4);
    }
    EXPECT_TRUE(carousel.after->webPaneView1.expired()) << "the page shown is still moving";
    queue().advance(platform::ScrollBridge::QuietTime + TabPageViewController::StayDelay);
    EXPECT_FALSE(carousel.after->webPaneView1.expired()) << "at rest, the reader has stayed";
}

// A jump's page takes over the page processes of the pages it replaces: the idle web views of
// the page shown and of its neighbours (loaded, no load under way) serve the new page and then
// its neighbours, which load at once; a view still loading goes with its page.
TEST_F(TabPagerTest, AJumpTakesTheIdleWebViewsOfThePagesItReplaces) {
    NeighbourCarousel carousel(*pager());
    tabs->gotoViewAtReference(1, u"", false);
    auto first = shown();
    platform::FakeWebView* shownView = fakeOf(first->webPaneView1.lock());
    shownView->finishLoad();
    queue().advance(TabPageViewController::StayDelay + app::WebPaneViewController::DeferredLoadDelay);
    platform::FakeWebView* aheadView = fakeOf(carousel.after->webPaneView1.lock());
    ASSERT_TRUE(aheadView && fakeOf(carousel.before->webPaneView1.lock()));
    ASSERT_EQ(aheadView->loads().size(), 1u);
    aheadView->finishLoad();
    // The neighbour before is still loading.

    const std::size_t made = views().size();
    tabs->gotoViewAtReference(30, u"", false);
    auto jumped = shown();
    ASSERT_EQ(jumped->chapterNumber, 31);
    platform::FakeWebView* jumpView = fakeOf(jumped->webPaneView1.lock());
    EXPECT_EQ(jumpView, aheadView) << "the view let go last";
    EXPECT_EQ(views().size(), made) << "no view made for the jump";
    EXPECT_EQ(jumpView->loads().size(), 2u) << "the jump's page loads into it at once";
    EXPECT_TRUE(first->webPaneView1.expired() || !fakeOf(first->webPaneView1.lock())) << "the page left has none";

    jumpView->finishLoad();
    queue().advance(TabPageViewController::StayDelay);
    std::vector<platform::FakeWebView*> neighbourViews;
    for (const auto& page : {carousel.before, carousel.after}) {
        ASSERT_TRUE(page && !page->webPaneView1.expired());
        neighbourViews.push_back(fakeOf(page->webPaneView1.lock()));
    }
    EXPECT_EQ(neighbourViews[0] == shownView || neighbourViews[1] == shownView, true)
        << "the other idle view serves a neighbour";
    EXPECT_EQ(views().size(), made + 1) << "only the view still loading was not handed on";
    EXPECT_EQ(shownView->loads().size(), 2u) << "a neighbour with a running view loads at once";
}

// What may have changed since a neighbour was built has the page built anew.
TEST_F(TabPagerTest, ANeighbourIsBuiltAgainWhenWhatItShowsMayHaveChanged) {
    NeighbourCarousel carousel(*pager());
    struct Case {
        const char* what;
        std::function<void()> change;
        const char16_t* verse;
    };
    const Case cases[] = {
        {"nothing changed: reused", [] {}, u""},
        {"a verse to go to", [] {}, u"3"},
        {"a verse to highlight", [this] { tabs->setHighlightVerse(true); }, u""},
        {"the text size changed", [this] { tabs->setFontSizeChanged(true); }, u""},
        {"the line height changed", [this] { tabs->setLineHeightChanged(true); }, u""},
        {"a storybook page to take", [this] { tabs->setSaveStorybookPage(u"p1"); }, u""},
        {"the web panes told to reload",
         [] {
             platform::NotificationCenter::defaultCenter().post(app::SceneDelegate::RELOAD_WEB_PANES);
             queue().runPending();
         },
         u""},
    };
    int64_t index = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tabs->gotoViewAtReference(index, u"", false);
        auto ahead = carousel.after;
        ASSERT_TRUE(ahead);
        c.change();
        tabs->gotoViewAtReference(index + 1, c.verse, false);
        ASSERT_TRUE(shown());
        EXPECT_EQ(shown()->chapterNumber, index + 2);
        EXPECT_EQ(shown() == ahead, c.what == cases[0].what);
        tabs->setSaveStorybookPage(u"");
        index += 4;
    }

    // The page shown asked for again is built again, its neighbours with it.
    auto page = shown();
    auto ahead = carousel.after;
    tabs->gotoViewAtReference(*page->pageIndex, u"", false);
    EXPECT_NE(shown(), page);
    EXPECT_NE(carousel.after, ahead);
}

TEST_F(TabPagerTest, WithoutTheReadingScreenThePagerShowsNothing) {
    reader.reset();
    tabs->gotoViewAtReference(1, u"", false);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(tabs->getRizezivorPageDelegate());
}

TEST_F(TabPagerTest, TheNotificationListsAreRefreshedAtMostOnceAnHour) {
    using namespace std::chrono;
    auto start = TabPageViewController::Clock::now();
    auto at = start;
    auto fresh = std::make_shared<TabPageViewController>();
    fresh->now = [&at] { return at; };
    fresh->loadViewIfNeeded();
    ASSERT_TRUE(fresh->nextNotificationCheckTime());
    EXPECT_EQ(*fresh->nextNotificationCheckTime(), start + hours(12)) << "the first check waits 12 hours";
    struct Step {
        minutes after;
        bool due;
    };
    const Step steps[] = {{minutes(60), false}, {minutes(12 * 60 + 1), true}, {minutes(12 * 60 + 30), false},
                          {minutes(13 * 60 + 2), true}, {minutes(13 * 60 + 3), false}};
    for (const Step& step : steps) {
        at = start + step.after;
        EXPECT_EQ(fresh->timeForNotificationCheck(), step.due) << step.after.count() << " min";
    }

    // A page built when the check is due queues the three refreshes, one after another.
    const int updatesBefore = app::NotificationManager::sharedInstance().updateCount();
    at = start + hours(15);
    fresh->setTabPageDelegate(tabs);
    fresh->viewControllerAtReference(0, u"", bookIndex, book(u"GEN"), nullptr);
    app::NotificationRefreshQueue::shared().waitUntilIdle();
    EXPECT_EQ(app::NotificationManager::sharedInstance().updateCount(), updatesBefore + 3);
}

// Refreshes queued by several pagers at once run one after another, in the order queued.
TEST(NotificationRefreshQueueTest, RefreshesFromSeveralPagersNeverRunAtOnce) {
    app::NotificationRefreshQueue queue;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::mutex orderLock;
    std::vector<int> order;
    auto postFrom = [&](int pager) {
        for (int refresh = 0; refresh < 20; ++refresh) {
            queue.post([&, pager, refresh] {
                if (running.fetch_add(1) != 0) overlapped = true;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                {
                    std::scoped_lock lock(orderLock);
                    order.push_back(pager * 100 + refresh);
                }
                running.fetch_sub(1);
            });
        }
    };
    std::thread first(postFrom, 1);
    std::thread second(postFrom, 2);
    first.join();
    second.join();
    queue.waitUntilIdle();
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(order.size(), 40u);
    // Each pager's refreshes keep their order.
    for (int pager : {1, 2}) {
        int last = -1;
        for (int entry : order) {
            if (entry / 100 != pager) continue;
            EXPECT_EQ(entry % 100, last + 1);
            last = entry % 100;
        }
    }
}

}  // namespace
