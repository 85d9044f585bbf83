// The book selector over the sample's World English Bible: its sections and books, the list or
// the grid, the grid width the styles give, the choice of a book and what follows it.
#include "../support/NavigationFixture.h"

#include "bookselector/BookCollectionViewController.h"
#include "bookselector/ChapterCollectionViewController.h"
#include "bookselector/VerseCollectionViewController.h"
#include "books/BookManager.h"
#include "common/features/Features.h"
#include "rizezivor/library/Book.h"

#include <gtest/gtest.h>

namespace {

using app::BookCollectionViewController;
using IndexPath = BookCollectionViewController::IndexPath;

// Opens the book selector through the reading screen's own button, reads its sections and cells,
// then taps a cell and looks at where the choice lands. openSelector keeps the presented stack in
// selectorNavigation, so a test can see what a tap pushed, and cellOf finds the cell to tap by
// book id. Tests about layout values build a controller directly and change features or styles on
// the shared context. A choice ends either in a chapter grid pushed on that stack or in the
// reading screen at the chosen book with nothing presented any more.
class BookSelectorTest : public navigationtest::NavigationFixture {
protected:
    /// The selector the reading screen's book button shows, and the screen presenting it.
    std::shared_ptr<BookCollectionViewController> openSelector(platform::SizeClass sizeClass = platform::SizeClass::Compact) {
        openInNavigation();
        // The traits go in before the button is pressed, because the press makes the presentation:
        // Regular gives a popover, Compact a selector over the whole window. Both axes get the
        // same class.
        app::TraitCollection traits;
        traits.horizontalSizeClass = sizeClass;
        traits.verticalSizeClass = sizeClass;
        screen->setTraitCollection(traits);
        screen->navBookButtonPressed();
        auto shown = std::dynamic_pointer_cast<platform::NavigationController>(screen->presentedScreen());
        // Null tells the caller that no navigation stack was presented; selectorNavigation then
        // still holds the stack of an earlier opening, so check the result before using the
        // member.
        if (!shown) return nullptr;
        selectorNavigation = shown;
        return std::dynamic_pointer_cast<BookCollectionViewController>(shown->topViewController());
    }
    // Walks the sections in order and returns the first cell with that id. A missing id records a
    // failure without stopping the test and gives a default cell, which selectBook refuses.
    app::BookCollectionViewCell cellOf(const BookCollectionViewController& selector, const char16_t* id) {
        for (int s = 0; s < selector.numberOfSections(); ++s) {
            for (int i = 0; i < selector.numberOfItemsInSection(s); ++i) {
                auto cell = selector.cellForItem({s, i});
                if (cell.bookId == id) return cell;
            }
        }
        ADD_FAILURE() << "no cell for " << common::String(id).toUtf8();
        return {};
    }
    std::shared_ptr<platform::NavigationController> selectorNavigation;
};

TEST_F(BookSelectorTest, TheBooksStandInTheirGroupsUnderTheGroupsNames) {
    auto selector = openSelector();
    ASSERT_NE(selector, nullptr);
    ASSERT_EQ(selector->numberOfSections(), 5) << "preface, the three groups, glossary";
    // Books per section, zero-based: 1 + 39 + 18 + 27 + 1 = 86 in all. The empty headings belong
    // to the two sections outside the groups.
    const int counts[] = {1, 39, 18, 27, 1};
    const char* headings[] = {"", "Old Testament", "Deuterocanonical", "New Testament", ""};
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(selector->numberOfItemsInSection(s), counts[s]) << s;
        EXPECT_EQ(selector->headingForSection(s).text.toUtf8(), headings[s]) << s;
    }
    EXPECT_EQ(selector->getBook(1, 0)->getBookId(), u"GEN");
    EXPECT_EQ(selector->getBook(3, 26)->getBookId(), u"REV");
    // One past either end gives null instead of a wrong book: 27 books are items 0 to 26, five
    // sections are 0 to 4.
    EXPECT_EQ(selector->getBook(3, 27), nullptr);
    EXPECT_EQ(selector->getBook(5, 0), nullptr);
    EXPECT_EQ(selector->getBookIndex(3, 0), 58) << "Matthew after the preface, 39 and 18 books";
    // Item 7 counts from Genesis at 0: Exodus 1, Leviticus 2, Numbers 3, Deuteronomy 4, Joshua 5,
    // Judges 6, Ruth 7.
    EXPECT_EQ(selector->cellForItem({1, 7}).button->title, u"Ruth") << "the name in the list";
    EXPECT_EQ(selector->navigationItem().title, u"BOOK");
    ASSERT_NE(selector->navigationItem().rightBarButtonItem, nullptr) << "over the whole window: Cancel";
    EXPECT_EQ(selector->navigationItem().rightBarButtonItem->title, u"Cancel");
    EXPECT_EQ(selector->scrollTarget(), (IndexPath{1, 0})) << "the current book, Genesis, at the top";
}

TEST_F(BookSelectorTest, ListOrGridFollowsTheFeatureAndTheGridIsMirroredForTheOtherDirection) {
    const struct {
        // A null value stands for a feature that is absent, which is a different state from an
        // empty text. Absent, empty and "list" in any of the three spellings give the list; an
        // unknown word such as "tiles" gives the grid, as "grid" does.
        const char16_t* value;
        bool list;
    } cases[] = {{nullptr, true}, {u"", true}, {u"list", true}, {u"List", true}, {u"LIST", true},
                 {u"grid", false}, {u"tiles", false}};
    for (const auto& c : cases) {
        if (c.value) {
            context->configSetFeature_feature_value(u"book-select", c.value);
        } else {
            context->getConfig().getFeatures().removeFeature(u"book-select");
        }
        BookCollectionViewController selector;
        EXPECT_EQ(selector.listView(), c.list) << (c.value ? common::String(c.value).toUtf8() : "absent");
        EXPECT_FALSE(selector.mirrored()) << "a left-to-right collection in a left-to-right app";
    }
    context->configSetFeature_feature_value(u"book-select", u"grid");
    context->resetBookCollection(u"C03");
    BookCollectionViewController rightToLeft;
    EXPECT_TRUE(rightToLeft.mirrored());
    auto cell = rightToLeft.cellForItem({0, 0});
    EXPECT_TRUE(cell.mirrored);
    EXPECT_EQ(cell.width, 50);
    // The controller built while the grid was set is asked again after the change: the mode is
    // looked up at the call, not kept from construction. In the list the direction shows in the
    // alignment of the text instead.
    context->configSetFeature_feature_value(u"book-select", u"list");
    EXPECT_FALSE(rightToLeft.mirrored()) << "the list is never mirrored";
    EXPECT_EQ(rightToLeft.cellForItem({0, 0}).contentAlignment, app::BookCollectionViewCell::ContentAlignment::Right);
}

// Style texts come from publications: a width that does not read is the built-in 50, never a
// crash or a zero-wide button.
TEST_F(BookSelectorTest, TheGridWidthReadsWholePointsAndFallsBackToFifty) {
    // A unit may stand before or after the number, with blanks around it. Digits split by letters,
    // as in "4dp4", give neither 4 nor 44 but the fallback, and so do 0 and a number beyond 32
    // bits. The rows 64, 72 and 80 prove that the text is really read, since they differ from 50.
    const struct {
        const char16_t* width;
        double points;
    } cases[] = {{u"50dp", 50}, {u"64", 64}, {u" 72 px", 72}, {u"pt80", 80}, {u"50.5dp", 50},
                 {u"4dp4", 50}, {u"", 50},  {u"wide", 50},   {u"0", 50},    {u"99999999999", 50}};
    BookCollectionViewController selector;
    for (const auto& c : cases) {
        // One selector serves all rows, so the width has to follow a style that changes after the
        // controller was made.
        setStyleProperty(u"ui.button.book-grid", u"width", c.width);
        EXPECT_EQ(selector.getBookGridCellWidth(), c.points) << common::String(c.width).toUtf8();
    }
}

TEST_F(BookSelectorTest, HiddenBooksCountInTheFlatIndexAndABookWithChaptersOpensItsGrid) {
    collection().getBookById(u"EXO");
    for (const auto& book : collection().getBooks()) {
        if (book->getBookId() == u"EXO") book->getLibBook()->getFeatures().setValue(u"show-in-book-selector", u"no");
    }
    // The array is rebuilt after the flag is set and before the selector opens, so the selector
    // starts over books that already carry it.
    collection().createBookArray();
    auto selector = openSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->numberOfItemsInSection(1), 38);
    EXPECT_EQ(selector->getBook(1, 1)->getBookId(), u"LEV");
    ASSERT_TRUE(selector->selectBook(cellOf(*selector, u"LEV")));
    // Leviticus is item 1 of its section but 3 in the flat index, so the index cannot be worked
    // out by counting the cells shown. The chapter grid looks its book up by this number; leaving
    // out Exodus would open Numbers.
    EXPECT_EQ(selector->bookIndex, 3) << "preface, Genesis, the hidden Exodus, Leviticus";
    auto grid = std::dynamic_pointer_cast<app::ChapterCollectionViewController>(selectorNavigation->topViewController());
    ASSERT_NE(grid, nullptr) << "the chapter grid is pushed";
    EXPECT_EQ(grid->bookIndex, 3);
    EXPECT_TRUE(grid->fromBookSelector);
    grid->loadViewIfNeeded();
    ASSERT_EQ(grid->chapters.size(), 27u);
    app::ChapterCollectionViewCell fifth = grid->collectionView_cellForItemAt(5);
    ASSERT_EQ(fifth.chapter, 5) << "after the go-to-book cell";
    ASSERT_TRUE(grid->selectChapter(fifth));
    // The verse grid follows; its go-to-chapter cell hands the chapter to the reading screen.
    auto verses = std::dynamic_pointer_cast<app::VerseCollectionViewController>(selectorNavigation->topViewController());
    ASSERT_NE(verses, nullptr);
    verses->goToChapterButtonPressed();
    EXPECT_EQ(currentBookId(), u"LEV");
    EXPECT_EQ(screen->getChapterNumber(), 5);
    EXPECT_EQ(screen->presentedScreen(), nullptr) << "the selector goes";
}

TEST_F(BookSelectorTest, WithoutTheChapterGridOrChaptersTheChoiceGoesBackAtOnce) {
    auto selector = openSelector();
    ASSERT_NE(selector, nullptr);
    // The glossary is one page: no grid for it.
    ASSERT_TRUE(selector->selectBook(cellOf(*selector, u"GLO")));
    EXPECT_EQ(currentBookId(), u"GLO");
    EXPECT_EQ(screen->presentedScreen(), nullptr);

    // Ruth has several chapters, so here it is the feature alone that skips the grid; the glossary
    // above skipped it with the feature untouched.
    context->configSetFeature_feature_value(u"show-chapter-selector-after-book", u"false");
    selector = openSelector();
    ASSERT_TRUE(selector->selectBook(cellOf(*selector, u"RUT")));
    EXPECT_EQ(currentBookId(), u"RUT");
    EXPECT_EQ(screen->getChapterNumber(), 1) << "opened at its start";
    EXPECT_EQ(screen->presentedScreen(), nullptr);
}

// The collection may change under the open selector: a tap on a book it no longer has is
// ignored instead of indexing the book array at -1.
TEST_F(BookSelectorTest, ATapOnABookTheCollectionNoLongerHasIsIgnored) {
    auto selector = openSelector();
    ASSERT_NE(selector, nullptr);
    // The cell is a copy taken before the collection changes, so it still names Genesis
    // afterwards, as a cell on the screen would.
    const auto genesis = cellOf(*selector, u"GEN");
    context->resetBookCollection(u"C02");
    EXPECT_FALSE(selector->selectBook(genesis));
    // The refused tap leaves the index as it was, so nothing that reads it later meets a -1.
    EXPECT_EQ(selector->bookIndex, 0);
    EXPECT_EQ(selectorNavigation->viewControllers().size(), 1u) << "nothing pushed";
    // A cell that was never filled has no book to name and is refused in the same way.
    app::BookCollectionViewCell nothing;
    EXPECT_FALSE(selector->selectBook(nothing));
    EXPECT_EQ(screen->presentedScreen(), selectorNavigation) << "still open";
}

TEST_F(BookSelectorTest, APopoverHasNoCancelButtonAndTheDarkThemeABorder) {
    context->getConfig().setCurrentColorTheme(u"Dark");
    auto selector = openSelector(platform::SizeClass::Regular);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selectorNavigation->modalPresentationStyle, platform::PresentationStyle::Popover);
    EXPECT_TRUE(selector->isPopover());
    EXPECT_EQ(selector->navigationItem().rightBarButtonItem, nullptr);
    EXPECT_TRUE(selector->hasDarkBorder());
}

}  // namespace
