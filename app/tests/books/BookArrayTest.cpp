// The book array: groups and headings, hidden books, the start book and rebuilding.

#include "CollectionTestSupport.h"

#include "books/Book.h"
#include "common/utils/StringManager.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/config/Config.h"

namespace collectiontest {
namespace {

using BookArrayTest = CollectionFixture;

// With the feature off, the group values "OT" and "NT" are ignored. All four books share group 0,
// so the place within the group and the place in the whole array are the same number, 0 to 3, and
// one counter checks both. The testament names then come from the defaults and not from the group
// values.
TEST_F(BookArrayTest, WithoutGroupTitlesEveryBookIsInOneGroupWithoutHeading) {
    setAppFeature(rizezivor::RizezivorFeatureName::BOOK_GROUP_TITLES, u"false");
    addLibBooks({u"GEN", u"EXO"}, u"OT");
    addLibBooks({u"MAT", u"MRK"}, u"NT");
    auto bc = prepared();
    EXPECT_EQ(idsByGroup(*bc), (std::vector<std::vector<std::string>>{{"GEN", "EXO", "MAT", "MRK"}}));
    int expectedIndex = 0;
    for (const auto& book : bc->getBooks()) {
        EXPECT_EQ(book->mGroup, 0);
        EXPECT_EQ(book->mGroupIndex, expectedIndex);
        EXPECT_EQ(book->mIndex, expectedIndex);
        EXPECT_EQ(book->mBookGroupString, u"");
        EXPECT_EQ(book->getBookCollectionId(), u"C01");
        ++expectedIndex;
    }
    EXPECT_EQ(bc->OTName, u"Old Testament");
    EXPECT_EQ(bc->NTName, u"New Testament");
}

// The index within a group restarts at each group while the array index runs on. LUK is third in
// the second group, so its mGroupIndex is 2 and its mIndex is 2 + 2 = 4.
TEST_F(BookArrayTest, GroupTitlesSplitTheArrayAndNameTheTestaments) {
    setAppFeature(rizezivor::RizezivorFeatureName::BOOK_GROUP_TITLES, u"true");
    addLibBooks({u"GEN", u"EXO"}, u"OT");
    addLibBooks({u"MAT", u"MRK", u"LUK"}, u"NT");
    auto bc = prepared();
    EXPECT_EQ(idsByGroup(*bc), (std::vector<std::vector<std::string>>{{"GEN", "EXO"}, {"MAT", "MRK", "LUK"}}));
    // No translation for the group ids: the values themselves are the headings.
    EXPECT_EQ(bc->OTName, u"OT");
    EXPECT_EQ(bc->NTName, u"NT");
    auto luke = bc->getBookById(u"LUK");
    ASSERT_NE(luke, nullptr);
    EXPECT_EQ(luke->mGroup, 1);
    EXPECT_EQ(luke->mGroupIndex, 2);
    EXPECT_EQ(luke->mIndex, 4);
    EXPECT_EQ(luke->mBookGroupString, u"NT");
}

TEST_F(BookArrayTest, GroupHeadingsAreTheInterfaceStringsOfTheGroupValues) {
    setAppFeature(rizezivor::RizezivorFeatureName::BOOK_GROUP_TITLES, u"true");
    auto& mappings = library->getConfig().getTranslationMappings();
    mappings.addOrModifyTranslation(String(u"en"), String(u"OT"), String(u"Old Covenant"));
    mappings.setLanguage(String(u"en"));
    // The translation has to be installed before prepared() runs, because the headings are looked
    // up while the array is built and are then kept as plain text in the books and the collection.
    rizezivor::FactoryCommon::setMappings(*library);
    addLibBooks({u"GEN"}, u"OT");
    addLibBooks({u"MAT"}, u"NT");
    auto bc = prepared();
    // The string table is shared by the whole process, so it is emptied before this test ends. The
    // checks below still pass because they read headings that were stored during preparation.
    common::StringManager::INSTANCE.setMappings(nullptr);
    EXPECT_EQ(bc->OTName, u"Old Covenant");
    EXPECT_EQ(bc->getBookById(u"GEN")->mBookGroupString, u"Old Covenant");
    EXPECT_EQ(bc->NTName, u"NT") << "no translation: the value itself";
}

// An empty group value and a null one count alike as no group. FRT and INT open group 0 without a
// heading, and the first real value, "OT", therefore starts group 1 instead of group 0.
TEST_F(BookArrayTest, BlankOrAbsentFirstGroupsStayInGroupZeroWithoutHeading) {
    setAppFeature(rizezivor::RizezivorFeatureName::BOOK_GROUP_TITLES, u"true");
    addLibBook(u"FRT", u"");
    addLibBook(u"INT", String());  // no group value given at all
    addLibBook(u"GEN", u"OT");
    auto bc = prepared();
    EXPECT_EQ(idsByGroup(*bc), (std::vector<std::vector<std::string>>{{"FRT", "INT"}, {"GEN"}}));
    EXPECT_EQ(bc->getBookById(u"INT")->mBookGroupString, u"");
    EXPECT_EQ(bc->getBookById(u"INT")->mGroup, 0);
    EXPECT_EQ(bc->getBookById(u"GEN")->mGroup, 1);
}

// Hiding affects only the grouped positions. EXO keeps array index 1 but gets -1 for group and
// group index, and LEV moves up to group index 1 although its array index is still 2.
TEST_F(BookArrayTest, HiddenBookKeepsItsPlaceButTakesNoGroupIndex) {
    addLibBooks({u"GEN", u"EXO", u"LEV"});
    collection->getBook(u"EXO")->getFeatures().addOrModify(rizezivor::RizezivorFeatureName::SHOW_IN_BOOK_SELECTOR,
                                                           u"no");
    auto bc = prepared();
    ASSERT_EQ(bc->getBooks().size(), 3u) << "the hidden book stays in the array";
    auto hidden = bc->getBookById(u"EXO");
    EXPECT_EQ(hidden->mGroup, -1);
    EXPECT_EQ(hidden->mGroupIndex, -1);
    EXPECT_EQ(hidden->mIndex, 1);
    EXPECT_EQ(bc->getBookById(u"LEV")->mGroupIndex, 1) << "takes the place the hidden book would have had";

    // The lookup gives -1 and -1 both for a hidden book and for one the collection does not hold,
    // so a caller cannot tell the two apart from the result. For LEV it answers the place within
    // the section, 1, and not the array index.
    auto indices = bc->findBookIndicesInArray(collection->getBook(u"EXO"));
    EXPECT_EQ(indices.section, -1);
    EXPECT_EQ(indices.index, -1);
    auto stranger = std::make_shared<rizezivor::Book>();
    stranger->setBookId(u"REV");
    indices = bc->findBookIndicesInArray(stranger);
    EXPECT_EQ(indices.section, -1);
    EXPECT_EQ(indices.index, -1);
    indices = bc->findBookIndicesInArray(collection->getBook(u"LEV"));
    EXPECT_EQ(indices.section, 0);
    EXPECT_EQ(indices.index, 1);
}

// A book's own "yes" or "true", "no" or "false" wins over the app setting whatever its case. Other
// text, such as "maybe" or a single space, counts as no answer, so the row with "maybe" is shown
// or hidden just as the app setting says.
TEST_F(BookArrayTest, GlossaryVisibilityFollowsConfigurationUnlessTheBookSaysYesOrNo) {
    struct Case {
        bool showGlossary;
        const char16_t* own;  // the book's "show-in-book-selector"; null for none
        bool shown;
    };
    const Case cases[] = {
        {false, nullptr, false}, {true, nullptr, true},  {false, u"yes", true}, {true, u"no", false},
        {false, u"TRUE", true},  {true, u"False", false}, {true, u"maybe", true}, {false, u"maybe", false},
        {false, u" ", false},
    };
    auto glossary = addLibBook(u"GLO");
    glossary->setBookType(rizezivor::BookType::GLOSSARY);
    auto ordinary = addLibBook(u"GEN");
    // One collection object serves all the rows and is never prepared in between, so the question
    // has to read the features afresh at each call.
    app::BookCollection bc(u"C01", context);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.showGlossary ? "show " : "hide ") + (c.own ? String(c.own).toUtf8() : "none"));
        setAppFeature(rizezivor::RizezivorFeatureName::BOOK_SHOW_GLOSSARY, c.showGlossary ? u"true" : u"false");
        // The value of the row before must go first, or a row without an own value would be judged
        // by its predecessor's.
        glossary->getFeatures().removeFeature(rizezivor::RizezivorFeatureName::SHOW_IN_BOOK_SELECTOR);
        if (c.own) glossary->getFeatures().addOrModify(rizezivor::RizezivorFeatureName::SHOW_IN_BOOK_SELECTOR, c.own);
        EXPECT_EQ(bc.isBookShown_libBook(*glossary), c.shown);
    }
    EXPECT_TRUE(bc.isBookShown_libBook(*ordinary)) << "an ordinary book is shown by default";
}

// The index counts every book in the array: MAT is at 2 because the hidden EXO still takes place
// 1. An unknown book falls back to index 0.
TEST_F(BookArrayTest, StartReferenceSetsFirstBookIndexCountingHiddenBooks) {
    struct Case {
        const char16_t* start;
        int index;
        // Two different absences: -1 when the reference names a known book without a chapter, and
        // no value when the book itself was not found.
        std::optional<int> chapter;
    };
    const Case cases[] = {
        {u"MAT.5", 2, 5},
        {u"MAT", 2, -1},
        {u"XYZ.3", 0, std::nullopt},
    };
    addLibBooks({u"GEN", u"EXO", u"MAT"});
    collection->getBook(u"EXO")->getFeatures().addOrModify(rizezivor::RizezivorFeatureName::SHOW_IN_BOOK_SELECTOR,
                                                           u"no");
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.start).toUtf8());
        setAppFeature(rizezivor::RizezivorFeatureName::START_AT_REFERENCE, c.start);
        auto bc = prepared();
        EXPECT_EQ(bc->firstBookIndex, c.index);
        EXPECT_EQ(bc->firstChapterNumber, c.chapter);
    }
}

// Each preparation builds the array again; the app books (and their view state) are the same
// objects, so what the lookup cache hands out is what the array holds.
TEST_F(BookArrayTest, PreparingAgainReusesBooksByIdSoTheCacheNeverHoldsDroppedOnes) {
    addLibBooks({u"GEN", u"EXO"});
    auto bc = prepared();
    auto genesis = bc->getBookById(u"GEN");
    // The chapter serves as a mark on this object. It can only still be 7 after the second
    // preparation if the same app book is used again.
    genesis->setLastChapter(7);
    app::BookCollection::loadBookCollection_bc_writer(*bc, context->getDisplayWriter());
    EXPECT_EQ(bc->getBookById(u"GEN"), bc->getBooks().front());
    EXPECT_EQ(bc->getBookById(u"GEN"), genesis);
    EXPECT_EQ(genesis->getCurrentChapterNumber(), 7);

    // A cleared array is built again on demand, and the cached book is still the array's.
    bc->clearBookArray();
    EXPECT_FALSE(bc->hasBookArray());
    EXPECT_TRUE(bc->getBooks().empty());
    // The 1 counts groups, not books: GEN and EXO lie in one group. getBooks() just above was
    // empty and built nothing, so this call is the one that fills the array again.
    ASSERT_EQ(bc->getBookArray().size(), 1u);
    EXPECT_EQ(bc->getBookById(u"GEN"), bc->getBooks().front());

    // When the library book itself is replaced, the cache follows the new app book.
    collection->removeBook(collection->getBook(u"GEN").get());
    // The id is the same but the library book is a new object. An app book matched by id alone
    // would go on wrapping the removed one, which the getLibBook() check below would show.
    collection->insertBook(u"GEN");
    bc->createBookArray();
    auto fresh = bc->getBookById(u"GEN");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, genesis);
    EXPECT_EQ(fresh->getLibBook(), collection->getBook(u"GEN"));
    const auto books = bc->getBooks();
    EXPECT_NE(std::find(books.begin(), books.end(), fresh), books.end());

    // A book that left the library is no longer answered.
    collection->removeBook(collection->getBook(u"EXO").get());
    // The answer is ignored on purpose. Asking between the removal and the rebuild gives the cache
    // a chance to hold EXO, and the rebuild must then drop it.
    bc->getBookById(u"EXO");
    bc->createBookArray();
    EXPECT_EQ(bc->getBookById(u"EXO"), nullptr);
}

}  // namespace
}  // namespace collectiontest
