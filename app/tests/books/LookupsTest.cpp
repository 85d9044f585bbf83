// Finding app books: by id (cached), by place and tab, first and next, reference, search result.

#include "CollectionTestSupport.h"

#include "books/Book.h"
#include "books/BookManager.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/search/SearchResult.h"

namespace collectiontest {
namespace {

using LookupsTest = CollectionFixture;

TEST_F(LookupsTest, BookByIdIsCachedOnceFoundAndSearchedAgainWhileMissing) {
    addLibBooks({u"GEN", u"EXO"});
    auto bc = prepared();
    EXPECT_EQ(bc->getBookById(u""), nullptr);
    EXPECT_EQ(bc->getBookById(String()), nullptr);
    EXPECT_EQ(bc->getBookById(u"gen"), nullptr) << "ids compare exactly";
    EXPECT_EQ(bc->getBookById(u"LEV"), nullptr);

    // A missing id is searched again: once the book is there it is found.
    addLibBook(u"LEV");
    // The array does not follow the library by itself. A book added after the preparation is found
    // once the array has been built again.
    bc->createBookArray();
    auto leviticus = bc->getBookById(u"LEV");
    ASSERT_NE(leviticus, nullptr);
    EXPECT_EQ(leviticus->getLibBook(), collection->getBook(u"LEV"));

    // Answered from the cache while the array is absent.
    bc->clearBookArray();
    EXPECT_EQ(bc->getBookById(u"LEV"), leviticus);
    EXPECT_EQ(bc->getBookById(u"EXO"), nullptr) << "not cached yet and no array to search";
}

TEST_F(LookupsTest, BookByPlaceAndTab) {
    addLibBooks({u"GEN", u"EXO", u"LEV"});
    auto bc = prepared();
    // Places count from 0, so 1 is EXO and 3 is just past the end. Places outside the array give
    // null and do not throw.
    ASSERT_NE(bc->getBook_tab(1), nullptr);
    EXPECT_EQ(bc->getBook_tab(1)->getBookId(), u"EXO");
    EXPECT_EQ(bc->getBook_tab(3), nullptr);
    EXPECT_EQ(bc->getBook_tab(-1), nullptr);

    // These are new app books and not those of the array, so comparing pointers shows which source
    // answered.
    auto first = std::make_shared<app::Book>(u"C01", context, collection->getBook(u"GEN"));
    auto second = std::make_shared<app::Book>(u"C01", context, collection->getBook(u"LEV"));
    context->getBookManager().addTabBook_book(first);
    context->getBookManager().addTabBook_book(second);
    // Place 1 of the array is EXO, yet the answer is the manager's LEV book. With a tab given, the
    // place only has to exist in the array, and the tab picks the book.
    EXPECT_EQ(bc->getBook_tab(1, 2), second) << "the book manager's book for tab 2";
    EXPECT_EQ(bc->getBook_tab(7, 2), nullptr) << "no book of the array has index 7";
    EXPECT_EQ(bc->getBook_tab(1, 5), nullptr) << "the manager has no book for tab 5";
}

TEST_F(LookupsTest, FirstAndNextBook) {
    auto empty = prepared();
    EXPECT_EQ(empty->getFirstBook(), nullptr);

    addLibBooks({u"GEN", u"EXO"});
    // A new preparation is needed, as the first was made before the library had any books.
    auto bc = prepared();
    auto first = bc->getFirstBook();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getBookId(), u"GEN");
    auto next = bc->getNextBook(first);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getBookId(), u"EXO");
    EXPECT_EQ(bc->getNextBook(next), nullptr) << "after the last book";
    EXPECT_EQ(bc->getNextBook(nullptr), nullptr);
}

TEST_F(LookupsTest, BookFromReferenceAndSearchResult) {
    addLibBooks({u"GEN", u"MAT"});
    auto bc = prepared();
    rizezivor::Reference matthew(u"C01", u"MAT", 5);
    auto found = bc->findBookFromReference(matthew);
    ASSERT_NE(found, nullptr);
    // The lookups by reference, by search result and by id must give the same app book object and
    // not an equal copy, so that state kept on it is shared.
    EXPECT_EQ(found, bc->getBookById(u"MAT"));
    EXPECT_EQ(bc->findBookFromResult(rizezivor::SearchResult(matthew, u"")), found);
    EXPECT_EQ(bc->findBookFromReference(rizezivor::Reference(u"C01", u"REV", 1)), nullptr);

    EXPECT_TRUE(bc->hasBook_id(u"MAT"));
    EXPECT_FALSE(bc->hasBook_id(u"REV"));
    // MAT was added second, and the index counts from 0.
    EXPECT_EQ(bc->getBookIndex_id(u"MAT"), 1);

    // findBookInArray builds an absent array first.
    bc->clearBookArray();
    EXPECT_EQ(bc->findBookInArray(collection->getBook(u"GEN"))->getBookId(), u"GEN");
    EXPECT_TRUE(bc->hasBookArray());
}

TEST_F(LookupsTest, CurrentBookAndChapter) {
    addLibBooks({u"GEN"});
    auto bc = prepared();
    // Preparing a collection does not choose a current book. That takes updateCurrentBook, and
    // null clears the choice again.
    EXPECT_EQ(bc->getCurrentBook(), nullptr);
    EXPECT_EQ(bc->getCurrentChapterOrIntroduction(), nullptr);
    auto genesis = bc->getBookById(u"GEN");
    bc->updateCurrentBook(genesis);
    EXPECT_EQ(bc->getCurrentBook(), genesis);
    bc->updateCurrentBook(nullptr);
    EXPECT_EQ(bc->getCurrentBook(), nullptr);
}

TEST_F(LookupsTest, ACollectionTheLibraryLacksAnswersNothingAndThrowsOnlyWhereItMust) {
    // Making the object does not fail on an unknown id. The lookups answer null, zero or empty,
    // while getStylesInfo throws, so getLibBookCollection should be checked for null before it is
    // called.
    app::BookCollection missing(u"NOPE", context);
    EXPECT_EQ(missing.getLibBookCollection(), nullptr);
    EXPECT_EQ(missing.numberOfBooks(), 0);
    EXPECT_TRUE(missing.getLibBooks().empty());
    EXPECT_EQ(missing.getFirstBook(), nullptr);
    EXPECT_THROW(missing.getStylesInfo(), std::logic_error);
}

TEST_F(LookupsTest, OverAFixedLibraryCollectionTheSharedContextServes) {
    addLibBooks({u"GEN"});
    // GEN in C01 and MAT in C02 differ on purpose: finding only MAT below shows that the books
    // come from the collection passed in.
    auto other = library->addBookCollection(u"C02");
    other->addBook(u"MAT")->setFilename(u"MAT.sfm");
    app::BookCollection fixed(other);
    EXPECT_EQ(fixed.getBCId(), u"C02");
    EXPECT_EQ(fixed.getLibBookCollection(), other);
    EXPECT_EQ(fixed.getContext(), context);
    // Nothing has prepared this collection, so the test builds the array itself before reading the
    // books.
    fixed.createBookArray();
    ASSERT_EQ(fixed.getBooks().size(), 1u);
    EXPECT_EQ(fixed.getBooks().front()->getBookId(), u"MAT");
}

}  // namespace
}  // namespace collectiontest
