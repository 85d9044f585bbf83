// The book collection registry: lookups by id, the id scheme, the id repair at the end of the
// app definition, and the questions asked of all collections.
#include "rizezivor/tests/applib_spine/SpineTestSupport.h"

#include "common/config/Translations.h"
#include "common/features/Features.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/BookTabs.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using namespace spinetest;

// Copies the ids in list order, so that a test can compare content and order with a plain vector
// in one step.
std::vector<std::u16string> idsOf(AppLibrary& library) {
    std::vector<std::u16string> ids;
    for (const auto& collection : library.getBookCollections()) ids.emplace_back(collection->getId().view());
    return ids;
}

// Ids are stored in upper case and asked for in lower case, before and after
// ensureBookCollectionsHaveUniqueIds(). The third collection starts without an id; C01 and C02 are
// taken, so the repair gives it C03, and C04 stays unknown.
TEST(RegistryTest, IdLookupIgnoresCaseThroughTheMapAndThroughTheSearch) {
    auto library = libraryWith({u"C01", u"C02", nullptr});
    auto c02 = library->getBookCollections().get(1);
    EXPECT_EQ(library->getBookCollectionFromId(u"c02"), c02);
    library->ensureBookCollectionsHaveUniqueIds();
    EXPECT_EQ(library->getBookCollectionFromId(u"c02"), c02);
    EXPECT_EQ(library->getBookCollection(u"C03"), library->getBookCollections().get(2));
    EXPECT_TRUE(library->hasBookCollectionWithId(u"c03"));
    EXPECT_FALSE(library->hasBookCollectionWithId(u"C04"));
}

// Two of the collections have a null or empty id themselves. A plain comparison of ids would match
// them to a blank query, so blank input has to be turned away before the search.
TEST(RegistryTest, BlankIdsFindNothingEvenBesideCollectionsWithoutId) {
    auto library = libraryWith({nullptr, u"", u"C01"});
    for (const String& id : {String(), String(u""), String(u"  "), String(u"\t")}) {
        EXPECT_EQ(library->getBookCollectionFromId(id), nullptr);
        EXPECT_FALSE(library->isBookCollectionIdUsed(id));
    }
}

// The number starts at the count of collections plus one and goes up while the id is taken; gaps
// below the start are not filled. With C01 and C03 the start is 3, C03 is used, and the answer is
// C04 rather than C02. With c03 and X the start is 3 again, and c03 blocks C03 because case is
// ignored.
TEST(RegistryTest, UniqueIdStartsAtCountPlusOneAndSkipsUsedIds) {
    struct Case {
        std::vector<std::u16string> ids;
        std::u16string expected;
    };
    std::vector<std::u16string> ninetyNine;
    // Builds C01 to C99 with a zero before single digits. The expected C100 shows that two digits
    // are a minimum width, not a limit.
    for (int i = 1; i <= 99; ++i) ninetyNine.push_back((i < 10 ? u"C0" : u"C") + std::u16string(String::number(i).view()));
    const std::vector<Case> cases = {
        {{}, u"C01"},
        {{u"C01", u"C02", u"C03"}, u"C04"},
        {{u"C01", u"C03"}, u"C04"},
        {{u"c03", u"X"}, u"C04"},
        {ninetyNine, u"C100"},
    };
    for (const auto& c : cases) {
        auto library = newLibrary();
        for (const auto& id : c.ids) library->addBookCollection(String(id));
        EXPECT_EQ(library->getUniqueBookCollectionId(), String(c.expected)) << c.ids.size() << " collections";
    }
}

TEST(RegistryTest, AddingWithoutIdAppendsWithAFreshId) {
    auto library = libraryWith({u"C02"});
    // With one collection the numbering starts at 2; C02 is taken, so the new one becomes C03. It
    // must be found by id at once, without a repair or a rebuild of the lookup in between.
    auto added = library->addBookCollection();
    EXPECT_EQ(added->getId(), u"C03");
    EXPECT_EQ(library->getBookCollectionFromId(u"c03"), added);
    EXPECT_EQ(library->getBookCollections().size(), 2);
}

// Ids that are already good stay as they are, and new ones do not fill gaps: C01, C03 and a
// missing id give C04, not C02. The numbers fit a start just above the count of ids already
// settled: once ABC and C02 are kept, the repeated abc becomes C03 and the missing id C04. An id
// of white space alone counts as missing.
TEST(RegistryTest, RepairGivesMissingAndRepeatedIdsFreshOnes) {
    struct Case {
        std::vector<const char16_t*> ids;
        std::vector<std::u16string> expected;
    };
    const std::vector<Case> cases = {
        {{u"C02", nullptr}, {u"C02", u"C03"}},
        {{u"C01", u"C03", nullptr}, {u"C01", u"C03", u"C04"}},
        {{nullptr, u" ", nullptr}, {u"C01", u"C02", u"C03"}},
        // A repeated id (in any letter case) is replaced; the first holder keeps it.
        {{u"C01", u"c01"}, {u"C01", u"C02"}},
        {{u"ABC", u"C02", u"abc", nullptr}, {u"ABC", u"C02", u"C03", u"C04"}},
    };
    for (const auto& c : cases) {
        auto library = newLibrary();
        // A null String leaves the collection without an id for the repair to find. Calling
        // addBookCollection() with no argument would give it a fresh id straight away and leave
        // nothing to repair.
        for (const char16_t* id : c.ids) library->addBookCollection(id ? String(id) : String());
        library->ensureBookCollectionsHaveUniqueIds();
        EXPECT_EQ(idsOf(*library), c.expected);
        // Each collection must be reachable under its final id. This would fail if two still
        // shared an id, or if the lookup kept the ids from before the repair.
        for (const auto& collection : library->getBookCollections()) {
            EXPECT_EQ(library->getBookCollectionFromId(collection->getId()), collection);
        }
    }
}

// The lookup is only a shortcut and must answer as a walk through the list would: the first
// collection with the id wins. A rebuild must therefore not let the later c01 take the place of
// the earlier C01.
TEST(RegistryTest, LookupAnswersAsTheListSearchWithRepeatedIds) {
    auto library = libraryWith({u"C01", u"c01"});
    auto first = library->getBookCollections().get(0);
    EXPECT_EQ(library->getBookCollectionFromId(u"C01"), first);
    EXPECT_EQ(library->getBookCollectionFromId(u"c01"), first);
    library->rebuildBookCollectionLookup();
    EXPECT_EQ(library->getBookCollectionFromId(u"c01"), first);
    // An id changed behind the lookup's back: the stale entry is passed over.
    first->setId(u"Z9");
    // The first collection is now Z9, so the search has to go on to the second, whose c01 matches
    // C01 when case is ignored. Returning the stale entry, or giving up on it, would both be
    // wrong.
    EXPECT_EQ(library->getBookCollectionFromId(u"C01"), library->getBookCollections().get(1));
    // The lookup has not been rebuilt since setId(), so an id it does not know must still be
    // searched for in the list.
    EXPECT_EQ(library->getBookCollectionFromId(u"z9"), first);
}

TEST(RegistryTest, YouVersionBibleIdLookup) {
    auto library = libraryWith({u"C01", u"C02", u"C03"});
    library->getBookCollections().get(1)->setYouVersionBibleId(111);
    // Two collections share the number on purpose: the earlier one in the list must be returned.
    library->getBookCollections().get(2)->setYouVersionBibleId(111);
    EXPECT_EQ(library->getBookCollectionFromYouVersionBibleId(111), library->getBookCollections().get(1));
    EXPECT_TRUE(library->hasBookCollectionWithYouVersionBibleId(111));
    // The first collection has no such number set, so 0 and -1 check that an unset number is not
    // taken for a match. 112 is simply not in use.
    for (int id : {0, -1, 112}) {
        EXPECT_EQ(library->getBookCollectionFromYouVersionBibleId(id), nullptr) << id;
        EXPECT_FALSE(library->hasBookCollectionWithYouVersionBibleId(id)) << id;
    }
}

TEST(RegistryTest, AbbreviationOrNameMatchesExactlyCollectionByCollection) {
    auto library = libraryWith({u"C01", u"C02"});
    auto first = library->getBookCollections().get(0);
    auto second = library->getBookCollections().get(1);
    first->getName().add(String(), u"World English");
    first->getAbbrev().add(String(), u"WEB");
    // This abbreviation equals the first collection's name. Searching all abbreviations before all
    // names would return the second collection, so both must be checked on one collection before
    // moving to the next.
    second->getAbbrev().add(u"fr", u"World English");
    second->getName().add(u"fr", u"Louis Segond");
    second->getAbbrev().add(String(), u"LSG");
    // The first collection's name wins over the second's abbreviation.
    EXPECT_EQ(library->getBookCollectionFromAbbrevOrName(u"World English"), first);
    EXPECT_EQ(library->getBookCollectionFromAbbrevOrName(u"LSG"), second);
    // The name was stored under "fr" and the query gives no language, so texts of every language
    // take part. Unlike ids, they are compared exactly: neither "web" nor "WEB " with its trailing
    // space finds WEB.
    EXPECT_EQ(library->getBookCollectionFromAbbrevOrName(u"Louis Segond"), second);
    EXPECT_EQ(library->getBookCollectionFromAbbrevOrName(u"web"), nullptr);
    EXPECT_EQ(library->getBookCollectionFromAbbrevOrName(u"WEB "), nullptr);
}

TEST(RegistryTest, BookLookupsAcrossCollections) {
    auto library = libraryWith({u"C01", u"C02"});
    auto& c01 = *library->getBookCollections().get(0);
    auto& c02 = *library->getBookCollections().get(1);
    auto gen = addBook(c01, u"GEN");
    auto mat1 = addBook(c01, u"MAT");
    auto mat2 = addBook(c02, u"MAT");
    auto rut = addBook(c02, u"RUT");
    // MAT is in both collections, so the collection id decides which book is returned. Both ids
    // ignore case. GEN exists only in C01, and asking C02 for it gives null instead of looking
    // elsewhere.
    EXPECT_EQ(library->getBook(u"c02", u"mat"), mat2);
    EXPECT_EQ(library->getBook(u"C02", u"GEN"), nullptr);
    EXPECT_EQ(library->getBook(u"C09", u"GEN"), nullptr);
    EXPECT_EQ(library->getBook(u"C01", u""), nullptr);
    EXPECT_EQ(library->getFirstBookCollectionWithBook(u"RUT"), library->getBookCollections().get(1));
    // Both collections hold MAT; list order decides, so the first is returned.
    EXPECT_EQ(library->getFirstBookCollectionWithBook(u"MAT"), library->getBookCollections().get(0));
    EXPECT_EQ(library->getFirstBookCollectionWithBook(u"REV"), nullptr);
    EXPECT_TRUE(library->hasBook());
    EXPECT_TRUE(library->hasBook(u"rut"));
    EXPECT_FALSE(library->hasBook(u"REV"));

    EXPECT_EQ(library->getBookCollectionFromBook(mat2.get()), library->getBookCollections().get(1));
    EXPECT_EQ(library->getBookCollectionFromBook(nullptr), nullptr);
    // A book that was never added to a collection has no owner, and neither has null.
    Book stray;
    EXPECT_EQ(library->getBookCollectionFromBook(&stray), nullptr);
    // The tab's book hangs on RUT's tabs and was not added with addBook(). It must still lead back
    // to the collection that holds those tabs.
    auto tab = c02.getOrAddBookTabs(u"RUT")->add(u"notes");
    EXPECT_EQ(library->getBookCollectionFromBook(tab.get()), library->getBookCollections().get(1));
    (void)gen;
    (void)mat1;
    (void)rut;
}

TEST(RegistryTest, BookFromReference) {
    auto library = libraryWith({u"C01", u"C02"});
    auto& c01 = *library->getBookCollections().get(0);
    auto& c02 = *library->getBookCollections().get(1);
    auto mat1 = addBook(c01, u"MAT");
    auto rut2 = addBook(c02, u"RUT");
    auto mat2 = addBook(c02, u"MAT");
    // A named collection that lacks the book answers none, though another has it.
    EXPECT_EQ(library->getBookFromReference(Reference(u"C01", u"RUT", 1)), nullptr);
    EXPECT_EQ(library->getBookFromReference(Reference(u"c02", u"MAT", 1)), mat2);
    // An unknown collection id is not treated as no collection: the answer is null, although both
    // collections have MAT.
    EXPECT_EQ(library->getBookFromReference(Reference(u"C09", u"MAT", 1)), nullptr);
    // Without a collection: the current collection (the first here), else the first that has it.
    EXPECT_EQ(library->getBookFromReference(Reference(u"MAT", 1, u"1")), mat1);
    // In this form the first argument is the book id and no collection is named; with a text as
    // second argument, as above, the first is the collection id. RUT is not in the first
    // collection, so the search goes on to the second.
    EXPECT_EQ(library->getBookFromReference(Reference(u"RUT", 1, u"1")), rut2);
    EXPECT_EQ(library->getBookFromReference(Reference(u"REV", 1, u"1")), nullptr);
}

// "Only Petal Player books" must be false when there are no books, though a check that merely
// looks for a book of another type would say true. It is asked once without collections and once
// with an empty one.
TEST(RegistryTest, CollectionWideQuestionsWithoutBooks) {
    auto empty = newLibrary();
    EXPECT_FALSE(empty->hasBook());
    EXPECT_FALSE(empty->hasGlossaryBook());
    EXPECT_FALSE(empty->isUsingPetalPlayer());
    EXPECT_FALSE(empty->hasOnlyPetalPlayerBooks());
    auto bookless = libraryWith({u"C01"});
    EXPECT_FALSE(bookless->hasBook());
    EXPECT_FALSE(bookless->hasOnlyPetalPlayerBooks());
}

TEST(RegistryTest, PetalPlayerAndGlossaryQuestions) {
    auto library = libraryWith({u"C01", u"C02"});
    auto& c01 = *library->getBookCollections().get(0);
    auto& c02 = *library->getBookCollections().get(1);
    addBook(c01, u"A01", BookType::PETAL_PLAYER);
    EXPECT_TRUE(library->isUsingPetalPlayer());
    // The second collection is still empty here, and an empty collection does not spoil the
    // answer.
    EXPECT_TRUE(library->hasOnlyPetalPlayerBooks());
    EXPECT_FALSE(library->hasGlossaryBook());
    addBook(c02, u"GLO", BookType::GLOSSARY);
    EXPECT_TRUE(library->hasGlossaryBook());
    EXPECT_TRUE(library->isUsingPetalPlayer());
    // One book of another type, even in another collection, is enough to turn this answer to
    // false, while isUsingPetalPlayer() stays true.
    EXPECT_FALSE(library->hasOnlyPetalPlayerBooks());
}

// The collection has one glossary and one ordinary book. A value set on a book goes before the
// feature, which concerns the glossary alone. In the fifth case the feature is on, but "no" hides
// the glossary and "FALSE" the other book, giving 0. In the sixth "maybe" does not hide the
// glossary, so both count. Letter case of the values does not matter.
TEST(RegistryTest, BookSelectorCountFollowsGlossaryFeatureAndBookOverride) {
    struct Case {
        bool showGlossary;
        const char16_t* glossaryValue;
        const char16_t* bookValue;
        int expected;
    };
    const std::vector<Case> cases = {
        {false, nullptr, nullptr, 1},  {true, nullptr, nullptr, 2},   {false, u"yes", nullptr, 2},
        {false, u"YES", u"false", 1}, {true, u"no", u"FALSE", 0},     {true, u"maybe", u"1", 2},
    };
    for (const auto& c : cases) {
        auto library = libraryWith({u"C01"});
        auto& collection = *library->getFirstBookCollection();
        library->getConfig().getFeatures().setBooleanValue(RizezivorFeatureName::BOOK_SHOW_GLOSSARY, c.showGlossary);
        auto glossary = addBook(collection, u"GLO", BookType::GLOSSARY);
        auto book = addBook(collection, u"MAT");
        // A null entry leaves the value unset on the book, which is not the same as setting it to
        // false.
        if (c.glossaryValue) glossary->getFeatures().setValue(RizezivorFeatureName::SHOW_IN_BOOK_SELECTOR, c.glossaryValue);
        if (c.bookValue) book->getFeatures().setValue(RizezivorFeatureName::SHOW_IN_BOOK_SELECTOR, c.bookValue);
        EXPECT_EQ(library->getBooksForBookSelectorCount(collection), c.expected)
            << c.showGlossary << " " << (c.glossaryValue ? "set" : "-") << " " << (c.bookValue ? "set" : "-");
    }
}

TEST(RegistryTest, NonWordCharactersOfBookNames) {
    auto library = libraryWith({u"C01"});
    auto& collection = *library->getFirstBookCollection();
    auto sam = addBook(collection, u"1SA");
    sam->setName(u"1 Samuel");
    sam->setAbbrevName(u"1Sa");
    auto sng = addBook(collection, u"SNG");
    sng->setName(u"Song of Songs");
    sng->setAbbrevName(u"Sng");
    std::u16string found(library->getNonWordCharactersInBookNames(collection).view());
    // The order of the characters is not part of the promise, so they are sorted before comparing;
    // the space sorts before the digit. Each occurs once in the result, although "1" is in both
    // the name and the abbreviation of 1SA and spaces are in two names.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, u" 1");
    addBook(collection, u"REV");
    EXPECT_EQ(library->getNonWordCharactersInBookNames(collection).length(), 2) << "absent names add nothing";
}

} // namespace
} // namespace rizezivor
