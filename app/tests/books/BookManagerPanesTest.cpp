/*
 * Checks how the book manager tracks the books in panes and tabs, and how loading one book spreads
 * to the other collections. The fixture gives AAA with GEN and EXO, Éta with GEN, and ccc with EXO
 * but no GEN, so a book can be present in one collection and absent in another. Many tests first
 * build the list of current collections, whose first entry is pane 1, then load by book number and
 * read the effects back from the manager, the collections and the library. The last ones resolve
 * references to books and to popup pages.
 */
#include "ManagerTestSupport.h"

#include "books/Book.h"
#include "context/Constants.h"
#include "../support/FakeRizezivorPageDelegate.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"

namespace {

using managertest::ThreeCollectionsFixture;
using common::String;
using BookPtr = std::shared_ptr<app::Book>;

/// Records the books whose orientation it was asked to apply.
class RecordingScreen : public testsupport::FakeRizezivorPageDelegate {
public:
    void resetOrientation(const BookPtr& book) override { books.push_back(book); }
    // Kept in call order, so a test can check both which book was passed and how often.
    std::vector<BookPtr> books;
};

class PanesTest : public ThreeCollectionsFixture {
protected:
    // False means either that the collection lacks the book or that the book is not read yet. The
    // collection id must exist, since the lookup result is used directly.
    bool loaded(const char16_t* bcId, const char16_t* bookId) {
        auto book = library->getBookCollectionFromId(bcId)->getBook(bookId);
        return book && book->isLoaded();
    }
};

TEST_F(PanesTest, PaneAndTabBooksByIndexAndTab) {
    auto pane1 = a->getBookById(u"GEN");
    auto pane2 = c->getBookById(u"EXO");
    auto tab1 = b->getBookById(u"GEN");
    auto tab2 = a->getBookById(u"EXO");
    // Index 1 is pane 2, while 2 lands in pane 1, just as 0 and 5 do when reading.
    manager().setBook_index_value(2, pane1);
    manager().setBook_index_value(1, pane2);
    manager().addTabBook_book(tab1);
    manager().addTabBook_book(tab2);
    struct Case {
        int index;
        int tab;
        BookPtr expected;
    };
    // Tab 0 means the pane's own book, and added tabs count from 1. Tabs belong to index 0, so {1,
    // 2} finds nothing although a second tab exists. A tab past the end or below zero gives null,
    // not the pane's book.
    const std::vector<Case> cases = {
        {1, 0, pane2},  {0, 0, pane1}, {5, 0, pane1},    {0, 1, tab1},     {0, 2, tab2},
        {1, 2, nullptr}, {0, 3, nullptr}, {0, -1, nullptr}, {-1, -1, nullptr},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(manager().getBook_index_tab(test.index, test.tab), test.expected)
            << "index " << test.index << ", tab " << test.tab;
    }
    // Here 0 is no tab at all, unlike the lookup above, where tab 0 falls through to the pane.
    EXPECT_EQ(manager().getBookForTab_tabNumber(2), tab2);
    EXPECT_EQ(manager().getBookForTab_tabNumber(0), nullptr);
    manager().clearTabBooks();
    EXPECT_EQ(manager().getBookForTab_tabNumber(1), nullptr);
    // Collection ids match in any letter case, beyond ASCII too: "ÉTA" finds "Éta".
    EXPECT_EQ(manager().getBook_bcId_bookId(u"ÉTA", u"GEN"), tab1);
    EXPECT_EQ(manager().getBook_bcId_bookId(u"ccc", u"GEN"), nullptr);
    EXPECT_EQ(manager().getBook_bcId_bookId(u"gone", u"GEN"), nullptr);
}

TEST_F(PanesTest, LoadingABookSetsPaneOneAndLoadsTheSameBookElsewhere) {
    auto screen = std::make_shared<RecordingScreen>();
    // The manager keeps only a weak reference, so the test has to hold the screen for as long as
    // calls are expected.
    manager().rizezivorPageDelegate = screen;
    manager().setCurrentBookCollection_bcId(u"AAA");
    manager().appendCurrentBookCollection_bcId_update(u"ccc");

    // The null collection means pane 1's, here AAA, where number 1 is EXO. The load then looks for
    // EXO by id in ccc, where it stands at another position.
    auto [book, pane2] = manager().loadBook_bookCollection_bookNumber_setAll_reload(nullptr, 1, true, false);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->getBookId(), String(u"EXO"));
    EXPECT_EQ(pane2, nullptr) << "single pane layout";
    EXPECT_EQ(manager().getBook_index_tab(0, 0), book);
    EXPECT_EQ(a->getCurrentBook(), book);
    EXPECT_EQ(library->getCurrentBook(), book->getLibBook());
    EXPECT_EQ(screen->books, std::vector<BookPtr>{book});
    EXPECT_TRUE(loaded(u"AAA", u"EXO"));
    EXPECT_TRUE(loaded(u"ccc", u"EXO"));
    // Tells whether this collection has the book now shown in pane 1. It is updated by each load
    // with setAll, as the GEN load below shows.
    EXPECT_TRUE(c->currentBookFound);
    EXPECT_EQ(c->getCurrentBook(), c->getBookById(u"EXO"));

    // A book the other collection lacks marks it and gives it no book.
    auto first = manager().loadBook_bookCollection_bookNumber_setAll_reload(nullptr, 0, true, false);
    EXPECT_EQ(first.first->getBookId(), String(u"GEN"));
    EXPECT_FALSE(c->currentBookFound);
}

TEST_F(PanesTest, BookNumberOutsideTheArrayTakesTheFirstBook) {
    // One number below the range and two above it: all fall back to position 0 instead of failing.
    for (int number : {-1, 2, 99}) {
        auto result = manager().loadBook_bookCollection_bookNumber_setAll_reload(c, number, true, false);
        ASSERT_NE(result.first, nullptr) << number;
        EXPECT_EQ(result.first->getBookId(), String(u"EXO")) << number;
    }
}

TEST_F(PanesTest, WithoutSetAllPaneOneAndTheLibraryKeepTheirBooks) {
    manager().setCurrentBookCollection_bcId(u"AAA");
    manager().appendCurrentBookCollection_bcId_update(u"Éta");
    // A load with setAll comes first, so there is a pane 1 book and a library book that the second
    // load could wrongly replace.
    auto before = manager().loadBook_bookCollection_bookNumber_setAll_reload(nullptr, 1, true, false).first;
    auto libraryBook = library->getCurrentBook();

    // With setAll false the book is read and returned, but nothing that says what is being shown
    // may change.
    auto result = manager().loadBook_bookCollection_bookNumber_setAll_reload(nullptr, 0, false, false);
    EXPECT_EQ(result.first->getBookId(), String(u"GEN"));
    EXPECT_EQ(manager().getBook_index_tab(0, 0), before);
    EXPECT_EQ(library->getCurrentBook(), libraryBook);
    EXPECT_TRUE(loaded(u"AAA", u"GEN"));
    EXPECT_TRUE(loaded(u"Éta", u"GEN")) << "corresponding books load too";
    // The EXO load gave Éta no current book, so null here shows that the GEN load set none either,
    // although it read Éta's GEN.
    EXPECT_EQ(b->getCurrentBook(), nullptr) << "nor is the other collection's current book set";
}

TEST_F(PanesTest, PaneTwoBookOnlyInTheTwoPaneLayoutForItsSavedCollection) {
    manager().setCurrentBookCollection_bcId(u"AAA");
    manager().appendCurrentBookCollection_bcId_update(u"ccc");
    auto settings = app::LayoutSettings::sharedInstance();
    struct Case {
        const char* layout;
        const char16_t* savedPane2;
        bool expectBook;
    };
    // The saved id is compared exactly, so "CCC" does not match ccc, unlike in the id lookups
    // elsewhere. Éta is not among the current collections. The saved id counts for the "two"
    // layout alone, so verse-by-verse yields no pane 2 book.
    const std::vector<Case> cases = {
        {"single", u"ccc", false}, {"two", u"ccc", true}, {"two", u"CCC", false}, {"two", u"Éta", false},
        {"verse-by-verse", u"ccc", false},
    };
    for (const auto& test : cases) {
        // The layout is picked up from the defaults at each load, so changing it needs no reset of
        // the settings object. The pane 2 id is set on that object directly.
        defaults.set(app::Constants::LastLayout, String::fromUtf8(test.layout));
        settings->lastTwoPane2 = test.savedPane2;
        auto [book, pane2] = manager().loadBook_bookCollection_bookNumber_setAll_reload(nullptr, 1, true, false);
        EXPECT_EQ(pane2 != nullptr, test.expectBook) << test.layout << " " << String(test.savedPane2).toUtf8();
        if (pane2) {
            EXPECT_EQ(pane2, c->getBookById(u"EXO"));
        }
    }
    // The second book is only handed back to the caller, so setBook_index_value is still needed
    // for pane 2 to hold it.
    EXPECT_EQ(manager().getBook_index_tab(1, 0), nullptr) << "the pane-2 field is not set by loading";
}

TEST_F(PanesTest, AGoneScreenIsNotCalled) {
    auto screen = std::make_shared<RecordingScreen>();
    manager().rizezivorPageDelegate = screen;
    // Drops the only owner; the expired check below proves that the manager did not keep the
    // screen alive.
    screen.reset();
    EXPECT_TRUE(manager().rizezivorPageDelegate.expired());
    auto result = manager().loadBook_bookCollection_bookNumber_setAll_reload(a, 0, true, false);
    EXPECT_NE(result.first, nullptr);
}

TEST_F(PanesTest, LoadingOneChapterEverywhere) {
    // Chapter 0 is no chapter, so not even the books are read.
    manager().loadChaptersIfNeeded_bookId_chapterNumber(u"GEN", 0);
    EXPECT_FALSE(loaded(u"AAA", u"GEN"));
    EXPECT_FALSE(loaded(u"Éta", u"GEN"));
    // Reads the book where needed and then the chapter, in both collections that have GEN.
    manager().loadChaptersIfNeeded_bookId_chapterNumber(u"GEN", 2);
    for (const char16_t* id : {u"AAA", u"Éta"}) {
        auto book = library->getBookCollectionFromId(id)->getBook(u"GEN");
        ASSERT_TRUE(book->isLoaded());
        EXPECT_TRUE(book->getChapter(2)->isLoaded()) << String(id).toUtf8();
    }
    EXPECT_FALSE(loaded(u"ccc", u"EXO"));
}

TEST_F(PanesTest, ReadingABookEverywhereReadsOnlyWhereItIsNotRead) {
    manager().loadBooksIfNeeded_bookId(u"GEN");
    EXPECT_TRUE(loaded(u"AAA", u"GEN"));
    EXPECT_TRUE(loaded(u"Éta", u"GEN"));
    EXPECT_FALSE(loaded(u"ccc", u"EXO")) << "another book stays unread";
    // A book read already is not read again: its chapters stay as they are.
    auto book = library->getBookCollectionFromId(u"AAA")->getBook(u"GEN");
    // Comparing the chapter itself is what reveals a second read; isLoaded would be true after one
    // as well.
    const auto chapter = book->getChapter(2);
    ASSERT_NE(chapter, nullptr);
    manager().loadBooksIfNeeded_bookId(u"GEN");
    EXPECT_EQ(book->getChapter(2), chapter);
    // An id that no collection has is simply passed over.
    manager().loadBooksIfNeeded_bookId(u"NONE");
}

TEST_F(PanesTest, CurrentReferenceIsPaneOnesChapter) {
    manager().setCurrentBookCollection_bcId(u"ccc");
    EXPECT_EQ(manager().getCurrentReference(), nullptr) << "no chapter shown";
    auto book = manager().loadBook_bookCollection_bookNumber_setAll_reload(nullptr, 0, true, false).first;
    ASSERT_NE(book, nullptr);
    // The reference takes its chapter from the book, so the book needs a current chapter before
    // one can be built.
    book->setCurrentChapterNumber(2);
    auto reference = manager().getCurrentReference();
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->getBookCollectionId(), String(u"ccc"));
    EXPECT_EQ(reference->getBookId(), String(u"EXO"));
    EXPECT_EQ(reference->getChapterNumber(), 2);
    EXPECT_EQ(manager().getCurrentBook(), book);
}

TEST_F(PanesTest, BookOfAReference) {
    manager().setCurrentBookCollection_bcId(u"AAA");
    // Argument types pick the constructor: book, chapter and text verse here, so no collection id
    // is set. The calls below pass collection, book and chapter.
    EXPECT_EQ(manager().getBookFromReference_reference(rizezivor::Reference(u"EXO", 1, u"1")), nullptr)
        << "no collection id, though the book exists";
    EXPECT_EQ(manager().getBookFromReference_reference(rizezivor::Reference(u"CCC", u"EXO", 1)), c->getBookById(u"EXO"));
    // An unknown collection id: pane 1's collection answers when any collection has the book.
    EXPECT_EQ(manager().getBookFromReference_reference(rizezivor::Reference(u"gone", u"EXO", 1)),
              a->getBookById(u"EXO"));
    // With LEV in no collection there is no fallback to pane 1.
    EXPECT_EQ(manager().getBookFromReference_reference(rizezivor::Reference(u"gone", u"LEV", 1)), nullptr);
}

TEST_F(PanesTest, PopupTakesTheNamedCollectionElseTheCurrentArgumentElseTheFirstWithTheBook) {
    struct Case {
        const char* name;
        rizezivor::Reference reference;
        std::shared_ptr<app::BookCollection> currentBc;
        std::string expectedText;  // empty: the empty page
    };
    // Traced: "gone" names no collection, so the argument is tried; ccc has no GEN, so the search
    // goes on to AAA, the first collection with it. In the first case the named ccc wins over the
    // argument AAA. A missing chapter 9 gives an empty page and does not send the search to
    // another collection.
    const std::vector<Case> cases = {
        {"named collection", rizezivor::Reference(u"ccc", u"EXO", 2, u"1"), a, "ccc EXO 2:1 text."},
        {"unknown id, argument has the book", rizezivor::Reference(u"gone", u"GEN", 2, u"1"), b, "Éta GEN 2:1 text."},
        {"unknown id, argument lacks the book", rizezivor::Reference(u"gone", u"GEN", 3, u"2"), c, "AAA GEN 3:2 text."},
        {"no collection id, no argument", rizezivor::Reference(u"EXO", 1, u"2"), nullptr, "AAA EXO 1:2 text."},
        {"no book id", rizezivor::Reference(u"AAA", u"", 1, u"1"), a, ""},
        {"chapter the book lacks", rizezivor::Reference(u"AAA", u"GEN", 9, u"1"), a, ""},
        {"book no collection has", rizezivor::Reference(u"AAA", u"LEV", 1, u"1"), a, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        rizezivor::Links links;
        String page = manager().getHtmlForRizezivorReference_reference_links_currentBc(test.reference, links,
                                                                                       test.currentBc);
        if (test.expectedText.empty()) {
            EXPECT_TRUE(page.isEmpty()) << page.toUtf8().substr(0, 200);
        } else {
            // The sample verses carry their collection id, so the text found proves which
            // collection the page was built from, not just that the verse exists.
            EXPECT_NE(page.toUtf8().find(test.expectedText), std::string::npos) << page.toUtf8();
            EXPECT_NE(page.toUtf8().find("<html"), std::string::npos);
        }
    }
}

}  // namespace
