// The returns of the chapter grid and the history page to the reading screen over the sample
// publication: which choice each unwind stands for (book change or not, introduction, verse),
// and the chapter and verse the screen then shows when the grid, opened from the chapter button
// or pushed by the book selector, hands its choice back; the history page's return, with the
// standard bar shown over the pushed page and hidden again on the way back.
#include "../support/NavigationFixture.h"

#include "bookselector/ChapterCollectionViewController.h"
#include "context/Constants.h"
#include "history/History.h"
#include "history/HistoryViewController.h"
#include "reading/ReadingScreenReturn.h"
#include "screenkit/ScreenWebViews.h"
#include "platform/web/FakeWebView.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/history/History.h"
#include "rizezivor/library/Reference.h"
#include "reading/ReadingPanels.h"

#include <chrono>

namespace {

using app::ChapterCollectionViewController;
using app::ReadingScreenReturn;
using Kind = ReadingScreenReturn::Kind;

// Every test starts with the chapter selector feature on and the reading screen already opened in
// its navigation controller. The tests drive the screen through its own entry points and then read
// the result from the screen, the current book and the moves the tabs recorded.
class ReadingReturnsTest : public navigationtest::NavigationFixture {
protected:
    void SetUp() override {
        navigationtest::NavigationFixture::SetUp();
        // A skip in the base SetUp ends only that function, not this one. Without this check the
        // lines below would go on to use a context that may not have been set up.
        if (IsSkipped()) return;
        auto& features = context->getConfig().getFeatures();
        // Read before the overwrite on the next line, because TearDown puts this value back.
        savedSelector = features.getValueOrDefault(rizezivor::RizezivorFeatureName::SHOW_CHAPTER_SELECTOR, u"");
        features.setValue(rizezivor::RizezivorFeatureName::SHOW_CHAPTER_SELECTOR, u"true");
        openInNavigation();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a skipped SetUp, so the context can still be null
        // here.
        if (context) {
            context->getConfig().getFeatures().setValue(rizezivor::RizezivorFeatureName::SHOW_CHAPTER_SELECTOR,
                                                         savedSelector);
        }
        // The base comes last, since restoring the feature above still needs the context.
        navigationtest::NavigationFixture::TearDown();
    }
    /// The grid the chapter button opens over the reading screen.
    std::shared_ptr<ChapterCollectionViewController> openGrid() {
        // Goes the way a reader does, by pressing the button, so the grid returned is the one the
        // screen presented itself. The grid is looked for as the top of a presented navigation
        // controller. If nothing is presented, or something else is, the casts give null, which is
        // why callers assert on the result before using it.
        screen->navChapterButtonPressed();
        auto shown = std::dynamic_pointer_cast<platform::NavigationController>(screen->presentedScreen());
        return shown ? std::dynamic_pointer_cast<ChapterCollectionViewController>(shown->topViewController()) : nullptr;
    }
    // The verse handed over with the latest tab move. The "-" stands for "no move at all", so it
    // can't be confused with a move that carried an empty verse, which means the top of the page.
    common::String lastVerse() const { return tabs->moves.empty() ? common::String(u"-") : tabs->moves.back().verse; }
    common::String savedSelector{u""};
};

// The decision depends on the pair of identifier and source screen, not on the identifier alone:
// "unwindChapter" is a chapter choice from the grid but Kind::None from the history page or a
// plain screen.
TEST_F(ReadingReturnsTest, EachUnwindFromItsScreenStandsForOneChoice) {
    auto grid = std::make_shared<ChapterCollectionViewController>();
    // Stays 7 for the whole table, so a bookIndex of 0 in a row shows that the decision left the
    // grid's book out. Only the two kinds that change the book carry the 7 over.
    grid->bookIndex = 7;
    auto history = std::make_shared<app::HistoryViewController>();
    auto other = std::make_shared<platform::Screen>();
    const struct {
        const char16_t* identifier;
        const platform::Screen* source;
        std::int32_t chapter, verse;
        Kind kind;
        // The values expected in the decision, as against the chapter and verse set on the grid.
        // They differ where a choice ignores them, or where they are negative: -3 and -1 are read
        // as 0 and 0.
        std::int64_t bookIndex, chapterRead, verseRead;
        bool changesBook, introduction;
    } cases[] = {
        {u"unwindChapter", grid.get(), 5, 12, Kind::Chapter, 0, 5, 12, false, false},
        {u"unwindBookAndChapter", grid.get(), 5, 12, Kind::BookAndChapter, 7, 5, 12, true, false},
        // The introduction reads no chapter or verse the grid may still hold.
        {u"unwindIntroduction", grid.get(), 5, 12, Kind::Introduction, 0, 0, 0, false, true},
        {u"unwindBookAndIntroduction", grid.get(), 5, 12, Kind::BookAndIntroduction, 7, 0, 0, true, true},
        {u"unwindChapter", grid.get(), 0, 0, Kind::Chapter, 0, 0, 0, false, false},
        {u"unwindChapter", grid.get(), -3, -1, Kind::Chapter, 0, 0, 0, false, false},
        {u"historyReferenceReturn", history.get(), 0, 0, Kind::History, 0, 0, 0, false, false},
        // Another screen's return, or the grid's own from the verse grid, is not the reading screen's.
        {u"historyReferenceReturn", grid.get(), 5, 12, Kind::None, 0, 0, 0, false, false},
        {u"unwindChapter", other.get(), 5, 12, Kind::None, 0, 0, 0, false, false},
        {u"unwindChapter", history.get(), 5, 12, Kind::None, 0, 0, 0, false, false},
        {u"unwindVerse", grid.get(), 5, 12, Kind::None, 0, 0, 0, false, false},
        {u"unwindBook", grid.get(), 5, 12, Kind::None, 0, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(common::String(c.identifier).toUtf8() + " " + std::to_string(c.chapter));
        // One grid serves all rows, so both values are set anew each time. They are set even when
        // the source is another screen, which shows that such a return doesn't pick them up.
        grid->selectedChapter = c.chapter;
        grid->selectedVerse = c.verse;
        const ReadingScreenReturn decision = ReadingScreenReturn::of(c.identifier, *c.source);
        EXPECT_EQ(decision.kind, c.kind);
        EXPECT_EQ(decision.bookIndex, c.bookIndex);
        EXPECT_EQ(decision.chapter, c.chapterRead);
        EXPECT_EQ(decision.verse, c.verseRead);
        EXPECT_EQ(decision.changesBook(), c.changesBook);
        EXPECT_EQ(decision.showsIntroduction(), c.introduction);
    }
    // A decision built by hand, with chapter and verse still at their defaults. Chapter 0 means
    // "none chosen", so chapterToLoad(4) gives back 4, and verse 0 becomes an empty text rather
    // than "0". Once the chapter is 9, the argument 4 no longer matters.
    ReadingScreenReturn keep;
    keep.kind = Kind::Chapter;
    EXPECT_EQ(keep.chapterToLoad(4), 4) << "no chapter keeps the one shown";
    EXPECT_EQ(keep.verseText(), u"");
    keep.chapter = 9;
    keep.verse = 30;
    EXPECT_EQ(keep.chapterToLoad(4), 9);
    EXPECT_EQ(keep.verseText(), u"30");
}

// The rows run in order on one screen and build on each other. The third row picks chapter 0 and
// expects 2, because the second row left chapter 2 on show; moving or removing a row changes what
// the later ones must expect.
TEST_F(ReadingReturnsTest, TheGridOpenedFromTheChapterButtonReturnsItsChapterAndVerse) {
    const int ruth = indexOf(u"RUT");
    screen->setBookNumber(ruth);
    const struct {
        bool introduction;
        std::int32_t chapter, verse;
        std::int64_t shownChapter;
        const char16_t* verseGone;
    } cases[] = {
        {false, 3, 12, 3, u"12"},
        // Another chapter without a verse: the page opens at its top.
        {false, 2, 0, 2, u""},
        // No chapter picked (the go-to-book path of an empty grid): the chapter shown again.
        {false, 0, 0, 2, u""},
        {true, 0, 0, 0, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + ":" + std::to_string(c.verse));
        // A new grid for each row, since the return at the end of the row dismisses the one
        // before.
        auto grid = openGrid();
        ASSERT_TRUE(grid);
        grid->selectedChapter = c.chapter;
        grid->selectedVerse = c.verse;
        grid->returnToRizezivorView_introduction(c.introduction);
        EXPECT_EQ(currentBookId(), u"RUT") << "the book is kept";
        EXPECT_EQ(screen->getChapterNumber(), c.shownChapter);
        EXPECT_EQ(lastVerse(), c.verseGone);
        EXPECT_EQ(screen->presentedScreen(), nullptr) << "the grid is gone";
    }
}

// Here the return has to change the book as well, and to take down the selector's whole stack, not
// just the grid on top of it. Each row names a book other than the one shown before it, so a
// return that kept the old book would fail.
TEST_F(ReadingReturnsTest, TheGridPushedByTheBookSelectorChangesTheBookAndKeepsTheVerse) {
    screen->setBookNumber(indexOf(u"RUT"));
    const struct {
        bool introduction;
        const char16_t* book;
        std::int32_t chapter, verse;
        std::int64_t shownChapter;
        const char16_t* verseGone;
    } cases[] = {
        {false, u"GEN", 2, 5, 2, u"5"},
        {false, u"JON", 3, 0, 3, u""},
        {true, u"FRT", 0, 0, 0, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(common::String(c.book).toUtf8());
        auto grid = std::make_shared<ChapterCollectionViewController>();
        // Marks the grid as reached through the selector, so that its return carries bookIndex
        // along with the chapter, unlike the grid from the chapter button.
        grid->fromBookSelector = true;
        grid->bookIndex = indexOf(c.book);
        grid->selectedChapter = c.chapter;
        grid->selectedVerse = c.verse;
        // As the book selector shows it: the grid pushed on the selector's own stack.
        auto selector = std::make_shared<platform::Screen>();
        // The selector is a plain screen here, as it only has to be the root under the grid. The
        // stack is presented before the grid is pushed, so the grid has a way back to the reading
        // screen when it returns.
        auto stack = platform::NavigationController::create(selector);
        screen->present(stack, false);
        stack->pushViewController(grid, false);
        // The last verse alone could come from an earlier row: the JON and FRT rows both expect an
        // empty one. Counting the moves proves that this return made a move of its own.
        const std::size_t movesBefore = tabs->moves.size();
        grid->returnToRizezivorView_introduction(c.introduction);
        EXPECT_EQ(currentBookId(), c.book);
        EXPECT_EQ(screen->getChapterNumber(), c.shownChapter);
        EXPECT_EQ(lastVerse(), c.verseGone);
        EXPECT_GT(tabs->moves.size(), movesBefore);
        EXPECT_EQ(screen->presentedScreen(), nullptr);
    }
}

// Chapter 99 can't be loaded, so verse 7 finds no page to go to. If the screen kept it pending,
// the move from chapter 1 to 2 would pick it up and open chapter 2 at verse 7.
TEST_F(ReadingReturnsTest, AChapterTheBookCannotShowLeavesNoVerseForTheNextMove) {
    screen->setBookNumber(indexOf(u"RUT"));
    screen->setChapterNumber(1);
    auto grid = openGrid();
    ASSERT_TRUE(grid);
    grid->selectedChapter = 99;
    grid->selectedVerse = 7;
    grid->returnToRizezivorView_introduction(false);
    EXPECT_EQ(screen->getChapterNumber(), 1) << "nothing to load";
    ASSERT_TRUE(screen->loadNextChapter());
    EXPECT_EQ(screen->getChapterNumber(), 2);
    EXPECT_EQ(lastVerse(), u"") << "the next chapter opens at its top, not at verse 7";
}

TEST_F(ReadingReturnsTest, TheHistoryPageGoesToItsPlaceAndReturnsUnderTheReadingScreensOwnBar) {
    // The history is shared by the whole process, so it is emptied before the test and again at
    // its end; otherwise entries could pass from one test to another.
    app::History::resetSharedInstance();
    // Set before the history page is opened, so that the page gets a fake web view and no real one
    // is needed.
    app::ScreenWebViews::setFactory([] { return std::make_unique<platform::FakeWebView>(); });
    auto list = app::History::sharedInstance()->getLibraryHistory();
    list->addItem(std::make_shared<rizezivor::Reference>(u"C01", u"JON", 2),
                  std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()) -
                      std::chrono::hours(1));
    // A book other than the history entry's, so that arriving at JON 2 can only come from the tap.
    screen->setBookNumber(indexOf(u"RUT"));
    EXPECT_TRUE(navigation->navigationBar().hidden) << "the reading screen draws its own bar";

    screen->panels().displayHistoryList();
    auto page = std::dynamic_pointer_cast<app::HistoryViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_FALSE(navigation->navigationBar().hidden) << "the history page has the standard bar and its back button";
    // The return is looked up starting from the pushed page and has to end at the reading screen;
    // otherwise the tap below would have nowhere to deliver its choice.
    EXPECT_EQ(app::findUnwindSegueReceiver(*page, app::Constants::HistoryReferenceReturn), screen);

    // Stands in for a tap on the single entry of the list. The page answers Cancel because the
    // link is a command to the app, not a page to load: by the time the call returns, the book,
    // the chapter and the top screen have already changed.
    platform::NavigationRequest tap;
    tap.url = u"file:///page/I-0";
    tap.type = platform::NavigationType::Other;
    EXPECT_EQ(page->webView_decidePolicyFor(tap), platform::NavigationDecision::Cancel);
    EXPECT_EQ(currentBookId(), u"JON");
    EXPECT_EQ(screen->getChapterNumber(), 2);
    EXPECT_EQ(navigation->topViewController(), screen) << "back on the reading screen";
    EXPECT_TRUE(navigation->navigationBar().hidden);
    // The page is let go and the queued work run while the fake factory and the shared history are
    // still in place, so nothing left over runs after they are reset.
    page.reset();
    queue.runPending();
    app::ScreenWebViews::setFactory({});
    app::History::resetSharedInstance();
}

}  // namespace
