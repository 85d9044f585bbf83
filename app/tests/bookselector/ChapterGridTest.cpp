// The chapter and verse grids over the sample's World English Bible, without a window: what
// they list and caption, which unwind carries the choice and what its receiver reads, the verse
// selector's conditions, the ends Cancel, back and go-to, and taps that name nothing.
#include "../support/NavigationFixture.h"

#include "ApplicationCommon/Views/UnwindSegue.h"
#include "bookselector/ChapterCollectionViewController.h"
#include "bookselector/VerseCollectionViewController.h"
#include "books/BookManager.h"
#include "common/features/Features.h"
#include "platform/ui/GestureRouter.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/library/Chapter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using app::ChapterCollectionViewController;
using app::VerseCollectionViewController;

/// A presenter that takes the chapter grid's four unwinds and writes down what it read.
class GridHost : public platform::Screen, public app::UnwindSegueReceiver {
public:
    // Takes identifiers that begin with "unwind", but leaves out the verse grid's own. A chosen
    // verse therefore has to pass through the chapter grid first and arrives here as its
    // selectedVerse, under one of the chapter identifiers.
    bool canPerformUnwindSegueAction(const common::String& identifier, const platform::Screen&) const override {
        return identifier.startsWith(u"unwind") && identifier != VerseCollectionViewController::unwindVerse;
    }
    // Copies the choice out of the source grid while the unwind runs. If the source is no chapter
    // grid, the assertion leaves just this method: the test goes on and the fields keep their
    // former values.
    void performUnwindSegueAction(const app::StoryboardSegue& segue) override {
        auto grid = std::dynamic_pointer_cast<ChapterCollectionViewController>(segue.source);
        ASSERT_NE(grid, nullptr) << "the source is the grid";
        identifier = segue.identifier.toUtf8();
        bookIndex = grid->bookIndex;
        chapter = grid->selectedChapter;
        verse = grid->selectedVerse;
        // Has to be read here, inside the unwind: once the selection has closed, nothing would
        // show which of the two came first.
        presentedWhileUnwinding = presentedScreen() != nullptr;
    }
    // An empty identifier means that no unwind has arrived. The numbers start at -1 so that an
    // untouched field differs from a returned 0, which stands for "no verse chosen".
    std::string identifier;
    std::int64_t bookIndex = -1;
    std::int32_t chapter = -1;
    std::int32_t verse = -1;
    bool presentedWhileUnwinding = false;
};

class ChapterGridTest : public navigationtest::NavigationFixture {
protected:
    void SetUp() override {
        navigationtest::NavigationFixture::SetUp();
        // A skip in the base SetUp returns from that method alone, so this one must stop by itself
        // before it builds on a fixture that was not set up.
        if (IsSkipped()) return;
        gridHost = std::make_shared<GridHost>();
    }
    // The book is loaded before it is handed out, as the grids count its chapters and verses. An
    // id the collection lacks gives null.
    std::shared_ptr<app::Book> bookOf(const char16_t* id) {
        auto book = collection().getBookById(id);
        if (book) collection().loadBookIfNotAlready(book);
        return book;
    }
    /// The grid of that book as the chapter button opens it, over the whole window unless regular.
    std::shared_ptr<ChapterCollectionViewController> openGrid(const char16_t* bookId, bool regular = false) {
        // The fresh view is the anchor a popover needs; it belongs to no window. Callers check the
        // grid for null before they use it.
        auto grid = ChapterCollectionViewController::presentChapterGrid(*gridHost, bookOf(bookId), regular,
                                                                        std::make_shared<platform::View>(), nullptr);
        return grid;
    }
    // Ask for the stack while the grid is still in it; versesOver allows for a null one.
    std::shared_ptr<platform::NavigationController> stackOf(const std::shared_ptr<ChapterCollectionViewController>& grid) {
        return grid->navigationController();
    }
    /// The verse grid on top of the grid's stack, none when none was pushed.
    std::shared_ptr<VerseCollectionViewController> versesOver(const std::shared_ptr<ChapterCollectionViewController>& grid) {
        auto stack = stackOf(grid);
        // With the chapter grid itself on top the cast gives null, and that is how a test sees
        // that no verse grid was pushed.
        return stack ? std::dynamic_pointer_cast<VerseCollectionViewController>(stack->topViewController()) : nullptr;
    }
    /// The chapter cell of that chapter number.
    static app::ChapterCollectionViewCell cellOf(const ChapterCollectionViewController& grid, int chapter) {
        // Both the kind of the cell and its number must match, so the go-to-book cell is passed
        // over whatever chapter it carries. A chapter that is not found records a failure and
        // gives a default cell.
        for (int i = 0; i < grid.collectionView_numberOfItemsInSection(); ++i) {
            auto cell = grid.collectionView_cellForItemAt(i);
            if (cell.reuseIdentifier == ChapterCollectionViewController::reuseIdentifier && cell.chapter == chapter) {
                return cell;
            }
        }
        ADD_FAILURE() << "no cell for chapter " << chapter;
        return {};
    }
    static app::VerseCollectionViewCell verseCell(const VerseCollectionViewController& grid, int verse) {
        // Looks for the number a button stands for, not for a verse text, so 16 is found even
        // where the publication writes "15-16".
        for (int i = 0; i < grid.collectionView_numberOfItemsInSection(); ++i) {
            auto cell = grid.collectionView_cellForItemAt(i);
            if (cell.verse == verse) return cell;
        }
        ADD_FAILURE() << "no cell for verse " << verse;
        return {};
    }

    // New for each test, but shared by the openings within one: what an earlier choice wrote stays
    // until the next unwind overwrites it.
    std::shared_ptr<GridHost> gridHost;
};

TEST_F(ChapterGridTest, AChapterThenAVerseReturnsBothThroughUnwindChapterAndTheSelectionCloses) {
    auto grid = openGrid(u"RUT");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(gridHost->presentedScreen(), stackOf(grid)) << "the grid's navigation screen is presented";
    EXPECT_EQ(stackOf(grid)->modalPresentationStyle, platform::PresentationStyle::FullScreen);
    EXPECT_FALSE(grid->isPopover());
    ASSERT_NE(grid->navigationItem().rightBarButtonItem, nullptr) << "full screen keeps Cancel";
    EXPECT_EQ(grid->navigationItem().title, u"Ruth \u00B7 CHAPTER") << "the heading names the book";
    // Scripture edition, "show-verse-selector" by default, a book with verse numbers.
    ASSERT_TRUE(grid->displayGoButton());
    ASSERT_EQ(grid->collectionView_numberOfItemsInSection(), 5) << "the go-to-book cell and four chapters";
    EXPECT_EQ(grid->collectionView_cellForItemAt(0).reuseIdentifier, u"GoToBook");
    for (int i = 1; i <= 4; ++i) {
        auto cell = grid->collectionView_cellForItemAt(i);
        EXPECT_EQ(cell.reuseIdentifier, u"ChapterButtonCell");
        EXPECT_EQ(cell.chapter, i);
        EXPECT_EQ(cell.button->title, common::String::number(i));
        EXPECT_FALSE(cell.mirrored);
    }
    EXPECT_EQ(grid->collectionView_layout_sizeForItemAt(1), (ChapterCollectionViewController::Size{50, 50}));
    EXPECT_FALSE(grid->introduction);
    // The header exists for the introduction button, so a book without an introduction gives it no
    // height.
    EXPECT_EQ(grid->collectionView_layout_referenceSizeForHeaderInSection().height, 0);

    // Choosing a chapter with verses returns true although nothing has reached the host yet: the
    // tap was taken, and the choice waits for a verse.
    ASSERT_TRUE(grid->selectChapter(cellOf(*grid, 2)));
    auto verses = versesOver(grid);
    ASSERT_NE(verses, nullptr) << "a chapter with verses opens the verse grid";
    EXPECT_EQ(gridHost->identifier, "") << "nothing returned yet";
    EXPECT_EQ(verses->selectedChapter, 2);
    EXPECT_EQ(verses->currentBook, grid->currentBook);
    EXPECT_EQ(verses->navigationItem().title, u"VERSE");
    // First verse, last verse and their count. The 23 verses of Ruth 2 and the go-to-chapter cell
    // make the 24 items below, so item 17 is verse 17.
    EXPECT_EQ((VerseCollectionViewController::VerseNumbers{verses->firstVerseNum, verses->lastVerseNum,
                                                           verses->numberOfVerses}),
              (VerseCollectionViewController::VerseNumbers{1, 23, 23}));
    ASSERT_EQ(verses->collectionView_numberOfItemsInSection(), 24);
    EXPECT_EQ(verses->collectionView_cellForItemAt(0).reuseIdentifier, u"GoToChapter");
    EXPECT_EQ(verses->collectionView_cellForItemAt(17).button->title, u"17");

    // The verse goes back to the chapter grid, which then unwinds to the host with both numbers.
    // The host sees "unwindChapter" here, just as it does for a chapter chosen without a verse.
    ASSERT_TRUE(verses->verseButtonPressed(verseCell(*verses, 17)));
    EXPECT_EQ(gridHost->identifier, "unwindChapter");
    EXPECT_EQ(gridHost->chapter, 2);
    EXPECT_EQ(gridHost->verse, 17);
    EXPECT_TRUE(gridHost->presentedWhileUnwinding) << "the unwind runs before the dismissal";
    EXPECT_EQ(gridHost->presentedScreen(), nullptr) << "the whole selection closes";
}

TEST_F(ChapterGridTest, TheUnwindFollowsTheIntroductionFlagAndTheWayTheGridWasOpened) {
    const struct {
        bool introduction;
        bool fromBookSelector;
        const char* unwind;
    } cases[] = {{false, false, "unwindChapter"},
                 {false, true, "unwindBookAndChapter"},
                 {true, false, "unwindIntroduction"},
                 {true, true, "unwindBookAndIntroduction"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ChapterCollectionViewController::unwindIdentifier(c.introduction, c.fromBookSelector).toUtf8(),
                  c.unwind);
    }
    // From the book selector: the grid finds its book by the flat index and unwinds with it.
    auto navigation = platform::NavigationController::create(std::make_shared<platform::Screen>());
    gridHost->present(navigation, false);
    auto grid = std::make_shared<ChapterCollectionViewController>();
    // The flag and the index must be set before the push: the push loads the grid, and loading
    // turns the index into currentBook. Set later, they would come too late for the book checked
    // below.
    grid->fromBookSelector = true;
    grid->bookIndex = indexOf(u"SIR");
    navigation->pushViewController(grid, false);
    ASSERT_NE(grid->currentBook, nullptr);
    EXPECT_EQ(grid->currentBook->getBookId(), u"SIR");
    ASSERT_NE(grid->customBackButton, nullptr) << "back to the book list";
    ASSERT_TRUE(grid->introduction) << "Sirach has an introduction";
    // The introduction is offered in the header and not as a chapter cell, so it needs a height
    // above 0 here, unlike in Ruth.
    auto header = grid->collectionView_viewForSupplementaryElementOfKind_at();
    EXPECT_EQ(header.button->title, collection().getIntroductionTitle());
    EXPECT_GT(grid->collectionView_layout_referenceSizeForHeaderInSection().height, 0);
    // The introduction has no verses to choose from, so it returns at once, and the host can read
    // the book from the same flat index that was put in.
    grid->selectIntroduction();
    EXPECT_EQ(gridHost->identifier, "unwindBookAndIntroduction");
    EXPECT_EQ(gridHost->bookIndex, indexOf(u"SIR"));
    EXPECT_EQ(gridHost->presentedScreen(), nullptr);
}

TEST_F(ChapterGridTest, WithoutTheVerseSelectorThereIsNoGoToCellAndAChapterReturnsAtOnce) {
    const struct {
        const char* name;
        std::function<void(app::Vedodurod&)> setUp;
    } cases[] = {
        {"feature off", [](app::Vedodurod& c) { c.configSetFeature_feature_value(u"show-verse-selector", u"false"); }},
        {"feature absent", [](app::Vedodurod& c) { c.getConfig().getFeatures().removeFeature(u"show-verse-selector"); }},
    };
    for (const auto& c : cases) {
        // The feature changes before the grid opens, so the whole grid is built without the verse
        // selector. An absent feature counts as off.
        c.setUp(*context);
        auto grid = openGrid(u"RUT");
        ASSERT_NE(grid, nullptr) << c.name;
        EXPECT_FALSE(grid->displayGoButton()) << c.name;
        ASSERT_EQ(grid->collectionView_numberOfItemsInSection(), 4) << c.name;
        // With no go-to cell in front, the chapters start at item 0.
        EXPECT_EQ(grid->collectionView_cellForItemAt(0).chapter, 1) << c.name;
        ASSERT_TRUE(grid->selectChapter(cellOf(*grid, 3))) << c.name;
        EXPECT_EQ(gridHost->identifier, "unwindChapter") << c.name;
        EXPECT_EQ(gridHost->chapter, 3) << c.name;
        // The grid reports 0 when no verse was asked for, not the first verse.
        EXPECT_EQ(gridHost->verse, 0) << c.name;
        EXPECT_EQ(gridHost->presentedScreen(), nullptr) << c.name;
        // Switched on again so that the next case starts from a working selector and owes its
        // result to its own change.
        context->configSetFeature_feature_value(u"show-verse-selector", u"true");
    }
}

TEST_F(ChapterGridTest, GoToCellsReturnTheFirstChapterAndTheFirstVerse) {
    auto grid = openGrid(u"RUT");
    ASSERT_NE(grid, nullptr);
    // Going to the book means its first chapter with no verse, which is a different answer from
    // the go-to cell of the verse grid below.
    grid->selectGoTo();
    EXPECT_EQ(gridHost->identifier, "unwindChapter");
    EXPECT_EQ(gridHost->chapter, 1);
    EXPECT_EQ(gridHost->verse, 0);

    // The first choice closed its selection, so a new grid is needed. The host still holds chapter
    // 1 and verse 0; the 4 and the 1 below can come from this second choice alone.
    grid = openGrid(u"RUT");
    ASSERT_TRUE(grid->selectChapter(cellOf(*grid, 4)));
    auto verses = versesOver(grid);
    ASSERT_NE(verses, nullptr);
    verses->goToChapterButtonPressed();
    EXPECT_EQ(gridHost->chapter, 4);
    EXPECT_EQ(gridHost->verse, 1) << "the chapter's first verse, not 0";
}

TEST_F(ChapterGridTest, BackFromTheVerseGridAndAnotherChapterOpensAFreshVerseGrid) {
    auto grid = openGrid(u"RUT");
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->selectChapter(cellOf(*grid, 1)));
    auto first = versesOver(grid);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lastVerseNum, 22);
    // Takes the verse grid off the stack and leaves the chapter grid open, ready for another
    // choice.
    first->backButtonPressedReturn();
    EXPECT_EQ(stackOf(grid)->topViewController(), grid);
    ASSERT_TRUE(grid->selectChapter(cellOf(*grid, 3)));
    auto second = versesOver(grid);
    ASSERT_NE(second, nullptr);
    // The old grid is still held by first, so its address cannot be used again and the comparison
    // really tells two objects apart. Reusing it would risk keeping the 22 verses of chapter 1
    // where chapter 3 has 18.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->lastVerseNum, 18);
    EXPECT_EQ(gridHost->identifier, "") << "going back returns nothing";
}

// Escape, as the window routes it to the screens shown: a grid pushed over the book list goes
// back to the list, in a popover as over the whole window; a grid the chapter button opened
// closes the selection, as Cancel does.
TEST_F(ChapterGridTest, EscapeGoesBackToTheBookListTheGridStandsOverAndElseCloses) {
    for (const bool popover : {false, true}) {
        SCOPED_TRACE(popover ? "in a popover" : "over the whole window");
        auto list = std::make_shared<platform::Screen>();
        auto navigation = platform::NavigationController::create(list);
        // Style and anchor are set before the stack is presented, since the presentation is made
        // from them.
        if (popover) {
            navigation->modalPresentationStyle = platform::PresentationStyle::Popover;
            navigation->popoverPresentationController()->sourceView = std::make_shared<platform::View>();
        }
        gridHost->present(navigation, false);
        auto grid = std::make_shared<ChapterCollectionViewController>();
        grid->fromBookSelector = true;
        // As from the book selector, the flag and the index are in place before the push loads the
        // grid.
        grid->bookIndex = indexOf(u"RUT");
        navigation->pushViewController(grid, false);
        // The router starts at the host and finds the shown screens from there, so the test needs
        // no window. A true answer means that the key was used up.
        platform::GestureRouter escape(gridHost);
        ASSERT_TRUE(escape.back());
        EXPECT_EQ(navigation->topViewController(), list) << "back on the book list";
        EXPECT_EQ(gridHost->presentedScreen(), navigation) << "the selection stays open";
        // Closes the selection that Escape left open, so that the next round can present its own
        // on the same host.
        gridHost->dismiss(false);
    }
    for (const bool regular : {false, true}) {
        auto grid = openGrid(u"RUT", regular);
        ASSERT_NE(grid, nullptr);
        // A grid opened by the chapter button is the first on its stack and has nothing to go back
        // to. It answers false, and the router then closes the presentation as a whole.
        EXPECT_FALSE(grid->didGoBack());
        ASSERT_TRUE(platform::GestureRouter(gridHost).back());
        EXPECT_EQ(gridHost->presentedScreen(), nullptr) << (regular ? "a popover" : "over the whole window") << " closes";
        // Closing is not choosing: no unwind may reach the host.
        EXPECT_EQ(gridHost->identifier, "");
    }
}

TEST_F(ChapterGridTest, CancelClosesWithoutAChoiceAndAPopoverHasNoCancelItem) {
    auto grid = openGrid(u"RUT");
    ASSERT_NE(grid, nullptr);
    // Cancel is tried from the verse grid, with a chapter already chosen. That half-made choice
    // must be dropped, not returned as a chapter without a verse.
    ASSERT_TRUE(grid->selectChapter(cellOf(*grid, 1)));
    auto verses = versesOver(grid);
    ASSERT_NE(verses, nullptr);
    ASSERT_NE(verses->navigationItem().rightBarButtonItem, nullptr);
    verses->navigationItem().rightBarButtonItem->action();
    EXPECT_EQ(gridHost->presentedScreen(), nullptr) << "the whole selection closes";
    EXPECT_EQ(gridHost->identifier, "");

    // The same host presents again, which works because Cancel has just cleared its presentation.
    auto popover = openGrid(u"RUT", true);
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isPopover());
    auto stack = stackOf(popover);
    EXPECT_EQ(stack->modalPresentationStyle, platform::PresentationStyle::Popover);
    EXPECT_EQ(stack->popoverPresentationController()->permittedArrowDirections, 0u) << "no arrow";
    EXPECT_EQ(popover->navigationItem().rightBarButtonItem, nullptr);
    EXPECT_GT(stack->preferredContentHeight, 0);
    ASSERT_TRUE(popover->selectChapter(cellOf(*popover, 1)));
    ASSERT_NE(versesOver(popover), nullptr);
    // The verse grid stands in the same stack, so it must find out that it is in a popover and
    // leave out Cancel as well.
    EXPECT_TRUE(versesOver(popover)->isPopover());
    EXPECT_EQ(versesOver(popover)->navigationItem().rightBarButtonItem, nullptr);
}

// Verse texts from the publication: the first digits of the first verse, the last of the
// last, every number between them a button.
TEST_F(ChapterGridTest, VerseNumbersRunFromTheFirstVerseToTheLastWithBridgesAndGaps) {
    const struct {
        const char16_t* book;
        int chapter;
        VerseCollectionViewController::VerseNumbers numbers;
    } cases[] = {{u"PSA", 119, {1, 176, 176}}, {u"PSA", 117, {1, 2, 2}}, {u"RUT", 1, {1, 22, 22}}};
    for (const auto& c : cases) {
        // A verse grid can stand alone, without a stack. Book and chapter have to be set before
        // the view loads, because loading works out the verse range from them.
        auto verses = std::make_shared<VerseCollectionViewController>();
        verses->currentBook = bookOf(c.book);
        verses->selectedChapter = c.chapter;
        verses->loadViewIfNeeded();
        EXPECT_EQ(verses->getNumberOfVerses(), c.numbers) << common::String(c.book).toUtf8() << " " << c.chapter;
        // One more than the verses, for the go-to-chapter cell: Psalm 119 has 176 verses and 177
        // items.
        EXPECT_EQ(verses->collectionView_numberOfItemsInSection(), c.numbers.numberOfVerses + 1);
    }
    // Sirach 11 writes "15-16" as one verse: both numbers get their button.
    auto sirach = std::make_shared<VerseCollectionViewController>();
    sirach->currentBook = bookOf(u"SIR");
    sirach->selectedChapter = 11;
    sirach->loadViewIfNeeded();
    // The texts are what the publication wrote, so a bridge is one entry here but two buttons in
    // the grid; the number of texts is no measure for the number of cells.
    const auto& texts = sirach->getChapter()->getVerseNumbers();
    EXPECT_NE(std::find(texts.begin(), texts.end(), common::String(u"15-16")), texts.end());
    EXPECT_EQ(verseCell(*sirach, 16).button->title, u"16");
    // The count comes from the two ends of the range: verses 1 to 22 give 22 - 1 + 1 = 22,
    // whatever bridges or gaps lie between.
    EXPECT_EQ(sirach->numberOfVerses, sirach->lastVerseNum - sirach->firstVerseNum + 1);
    // No chapter: only the go-to-chapter cell, which returns verse 0.
    auto none = std::make_shared<VerseCollectionViewController>();
    none->loadViewIfNeeded();
    // Without a chapter the count is 0 and does not follow from the ends: 0 - 0 + 1 would give one
    // button for a verse 0.
    EXPECT_EQ(none->getNumberOfVerses(), (VerseCollectionViewController::VerseNumbers{0, 0, 0}));
    EXPECT_EQ(none->collectionView_numberOfItemsInSection(), 1);
}

TEST_F(ChapterGridTest, TapsOnCellsOfNoChapterOrVerseAndAnEmptyGoToDoNothing) {
    auto grid = openGrid(u"RUT");
    ASSERT_NE(grid, nullptr);
    // The right kind of cell with a wrong number: Ruth has four chapters, so 9 must be refused by
    // looking at the book. The go-to-book cell after it is the reverse, a real cell of the wrong
    // kind.
    app::ChapterCollectionViewCell stray;
    stray.reuseIdentifier = ChapterCollectionViewController::reuseIdentifier;
    stray.chapter = 9;
    EXPECT_FALSE(grid->selectChapter(stray));
    EXPECT_FALSE(grid->selectChapter(grid->collectionView_cellForItemAt(0))) << "the go-to-book cell is no chapter";
    // An index past the end gives a default cell and an empty title, so a late question from the
    // view does no harm.
    EXPECT_EQ(grid->collectionView_cellForItemAt(99).reuseIdentifier, u"") << "outside the grid";
    EXPECT_EQ(grid->getCellTitle(99), u"");
    EXPECT_EQ(gridHost->identifier, "");
    EXPECT_EQ(stackOf(grid)->viewControllers().size(), 1u);

    ASSERT_TRUE(grid->selectChapter(cellOf(*grid, 1)));
    auto verses = versesOver(grid);
    app::VerseCollectionViewCell beyond;
    beyond.reuseIdentifier = VerseCollectionViewController::reuseIdentifier;
    // Ruth 1 ends at verse 22, so 23 is the first number beyond it and catches a limit that is off
    // by one.
    beyond.verse = 23;
    EXPECT_FALSE(verses->verseButtonPressed(beyond));
    EXPECT_EQ(gridHost->identifier, "");

    // A grid without a book: no chapters, and the go-to cell has nothing to go to.
    auto empty = std::make_shared<ChapterCollectionViewController>();
    empty->loadViewIfNeeded();
    // Not even the go-to cell is there, unlike the verse grid without a chapter, which keeps its
    // own. The action is therefore called directly, and selectedChapter stays at 0.
    EXPECT_EQ(empty->collectionView_numberOfItemsInSection(), 0);
    empty->selectGoTo();
    EXPECT_EQ(empty->selectedChapter, 0);
}

TEST_F(ChapterGridTest, ARightToLeftCollectionMirrorsBothGridsAndTheirCells) {
    // The collection is changed before the grid opens, as bookOf takes Ruth from the current one.
    context->resetBookCollection(u"C03");
    auto grid = openGrid(u"RUT");
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->mirrored());
    EXPECT_TRUE(grid->collectionView_cellForItemAt(1).mirrored);
    ASSERT_TRUE(grid->selectChapter(cellOf(*grid, 1)));
    // A chapter may return at once without a verse grid, so the second half is checked just when
    // one was pushed.
    if (auto verses = versesOver(grid)) {
        EXPECT_TRUE(verses->mirrored());
        EXPECT_TRUE(verses->collectionView_cellForItemAt(1).mirrored);
    }
}

TEST_F(ChapterGridTest, TheGridContentSizeCountsTheCellsThatFitARow) {
    using Size = ChapterCollectionViewController::Size;
    // The height is 20 for the margins, the rows, and 10 between neighbouring rows. Six cells of
    // 50 at five a row make two rows: 20 + 50 + 10 + 50 = 130; 151 cells make 31 rows. Cells 100
    // wide fit (340 + 10) / 110 = 3 times, so four need two rows, and a header adds its 50 and a
    // gap of 10. No cells leave the bare margins. At a width of 30 the division gives 0, yet a row
    // still takes one cell, which makes three rows.
    const struct {
        int items;
        Size cell;
        double header;
        double width;
        double height;
    } cases[] = {
        // 360 wide: (340 + 10) / 60 = 5 cells a row.
        {5, {50, 50}, 0, 360, 70},         {6, {50, 50}, 0, 360, 130},
        {151, {50, 50}, 0, 360, 20 + 31 * 50 + 30 * 10},
        {4, {100, 50}, 50, 360, 20 + 50 + 10 + 50 + 10 + 50},
        {0, {50, 50}, 0, 360, 20},         {3, {50, 50}, 0, 30, 20 + 3 * 50 + 2 * 10},
    };
    for (const auto& c : cases) {
        // A static calculation from plain numbers, so it needs neither a book nor an open grid;
        // the height alone is compared.
        EXPECT_EQ(ChapterCollectionViewController::gridContentSize(c.items, c.cell, c.header, c.width).height, c.height)
            << c.items << " items " << c.cell.width << " wide";
    }
}

}  // namespace
