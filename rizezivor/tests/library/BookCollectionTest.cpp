/*
 * Checks how a BookCollection holds its books and answers questions about them, with one fresh
 * in-memory collection or more per test and no state carried between tests. Books enter through
 * addBook, which appends, or insertBook, which looks for their place in the standard order, and
 * the tests read the resulting order back as a list of ids. Many checks compare shared pointers or
 * addresses, so they demand the stored object itself and not an equal copy. Tab books live in
 * groups keyed by a main book's id, apart from the main list, and the last tests follow the way
 * back from a tab book or chapter to its main counterpart.
 */
#include "rizezivor/library/BookCollection.h"

#include "common/config/Changes.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/config/FontChoice.h"
#include "rizezivor/config/FontChoiceType.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Canon.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Introduction.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using common::String;
using common::StringList;
using rizezivor::Book;
using rizezivor::BookCollection;
using rizezivor::BookType;

namespace {

// The default id is not blank, so tests that need a blank id or a second collection pass their
// own.
std::shared_ptr<BookCollection> makeTestCollection(const String& id = String(u"C01")) {
    return std::make_shared<BookCollection>(id, common::TomewrightProgram::QELMO);
}

// Keeps list order and repeats, so one comparison checks both the order and the number of books.
std::vector<String> idsOf(const BookCollection& collection) {
    std::vector<String> ids;
    for (const auto& book : collection.getBooks()) ids.push_back(book->getBookId());
    return ids;
}

// addBook returns the book the collection holds, so names set after adding are seen by the
// collection's later lookups.
std::shared_ptr<Book> addNamedBook(BookCollection& collection, const char16_t* id, const char16_t* name,
                                   const char16_t* abbrev) {
    auto book = collection.addBook(String(id));
    book->setName(String(name));
    book->setAbbrevName(String(abbrev));
    return book;
}

} // namespace

// The order matters here: the has... questions come before getWritingSystem, because that getter
// creates the writing system and would turn hasWritingSystem true.
TEST(BookCollectionTest, NewCollectionDefaults) {
    auto collection = makeTestCollection();
    EXPECT_EQ(collection->getPageCount(), 0);
    EXPECT_EQ(collection->getYouVersionBibleId(), 0);
    EXPECT_FALSE(collection->hasYouVersionBibleId());
    EXPECT_FALSE(collection->hasCanon());
    EXPECT_FALSE(collection->hasWritingSystem());
    EXPECT_FALSE(collection->hasChanges());
    EXPECT_FALSE(collection->hasBooks());
    EXPECT_FALSE(collection->hasFooter());
    EXPECT_FALSE(collection->hasImage());
    EXPECT_TRUE(collection->isDefaultBookshelf());
    EXPECT_EQ(collection->getFontChoice().getType(), rizezivor::FontChoiceType::ALL_FONTS);
    // With no books the first and last book are null pointers, so callers must check before they
    // use them.
    EXPECT_EQ(collection->getFirstBook(), nullptr);
    EXPECT_EQ(collection->getLastBook(), nullptr);
    // An empty collection answers false, although "all of no books" could also be read as true.
    EXPECT_FALSE(collection->hasAllAudioOnlyBooks());
    // Made on first use, and only then.
    collection->getWritingSystem();
    EXPECT_TRUE(collection->hasWritingSystem());
    collection->getChanges();
    EXPECT_FALSE(collection->hasChanges()); // exists but empty
}

// A null id, an empty one and one of spaces only are all read back as an empty string that is not
// null. Callers of getId can thus skip a null check, and hasId tells whether there is a real id.
TEST(BookCollectionTest, BlankIdsReadAsEmpty) {
    for (const String& id : {String(), String(u""), String(u"  ")}) {
        auto collection = makeTestCollection(id);
        EXPECT_EQ(collection->getId(), u"");
        EXPECT_FALSE(collection->getId().isNull());
        EXPECT_FALSE(collection->hasId());
    }
    EXPECT_TRUE(makeTestCollection(String(u"C02"))->hasId());
}

// getFirstAbbrevOrName prefers the abbreviation, then the name, then an empty string. Setting "HB"
// changes its answer from "Holy Book" to "HB" but must leave the name itself alone, which the read
// of the default translation confirms.
TEST(BookCollectionTest, NamesGoToTheDefaultEntry) {
    auto collection = makeTestCollection();
    EXPECT_EQ(collection->getFirstAbbrevOrName(), u"");
    collection->setName(String(u"Holy Book"));
    EXPECT_EQ(collection->getFirstAbbrevOrName(), u"Holy Book");
    collection->setAbbrev(String(u"HB"));
    EXPECT_EQ(collection->getFirstAbbrevOrName(), u"HB");
    EXPECT_EQ(collection->getName().getString(common::Translations::DEFAULT()), u"Holy Book");
    EXPECT_FALSE(collection->hasDescription());
    collection->setDescription(String(u"A text"));
    EXPECT_TRUE(collection->hasDescription());
}

// The code is matched with its case: "GLO" makes a glossary book, while "glo" is added as a book
// with no glossary type and a blank group. Lookup by id ignores case, so the two rules must not be
// mixed up.
TEST(BookCollectionTest, NewBooksTakeTypeGroupAndSubGroupFromTheCode) {
    auto collection = makeTestCollection();
    auto glo = collection->addBook(String(u"GLO"));
    auto lower = collection->addBook(String(u"glo"));
    auto gen = collection->addBook(String(u"GEN"));
    EXPECT_EQ(glo->getBookType(), BookType::GLOSSARY);
    EXPECT_FALSE(lower->getBookType() == BookType::GLOSSARY);
    // Two books differ only in the case of their id, and the one with the glossary type must be
    // returned.
    EXPECT_EQ(collection->getGlossaryBook(), glo);
    EXPECT_TRUE(collection->hasGlossaryBook());
    EXPECT_EQ(gen->getGroup(), u"OT");
    EXPECT_EQ(lower->getGroup(), u"");
    EXPECT_FALSE(gen->isBookTab());
}

// Each insert places one book among those already there: GEN goes in front of EXO, and MAT behind
// both.
TEST(BookCollectionTest, InsertBookFindsTheStandardPlace) {
    auto collection = makeTestCollection();
    collection->insertBook(String(u"EXO"));
    auto firstGen = collection->insertBook(String(u"GEN"));
    collection->insertBook(String(u"MAT"));
    EXPECT_EQ(idsOf(*collection), (std::vector<String>{u"GEN", u"EXO", u"MAT"}));
    // XYZ has no place in the standard order and goes to the end. LEV, inserted after it, must
    // still land between EXO and MAT.
    collection->insertBook(String(u"XYZ"));
    collection->insertBook(String(u"LEV"));
    EXPECT_EQ(idsOf(*collection), (std::vector<String>{u"GEN", u"EXO", u"LEV", u"MAT", u"XYZ"}));
    // A second book with the same id is accepted. Only books that come before GEN in the standard
    // order are passed over, and an equal one is not, so the new GEN takes index 0 and the older
    // one moves to index 1.
    auto secondGen = collection->insertBook(String(u"GEN"), String(u"01GEN.SFM"));
    EXPECT_EQ(collection->getBooks().get(0), secondGen);
    EXPECT_EQ(collection->getBooks().get(1), firstGen);
    EXPECT_EQ(secondGen->getFilename(), u"01GEN.SFM");
}

// In a list that is out of order the new book still follows every book that comes before it
// in the standard order, instead of stopping at the first book that is not lower.
TEST(BookCollectionTest, InsertBookInUnsortedListFollowsAllLowerBooks) {
    auto collection = makeTestCollection();
    // addBook appends without sorting, which is how the list gets out of order.
    collection->addBook(String(u"MAT"));
    collection->addBook(String(u"GEN"));
    // MAT at index 0 is not lower than EXO but GEN at index 1 is, so EXO goes to index 2. Stopping
    // at the first book that is not lower would give index 0.
    collection->insertBook(String(u"EXO"));
    EXPECT_EQ(idsOf(*collection), (std::vector<String>{u"MAT", u"GEN", u"EXO"}));
}

// Lookup by id ignores case and gives null for an empty or unknown id, while the index methods
// give -1. Neighbour lookups give null at both ends of the list and do not wrap round.
TEST(BookCollectionTest, LookupAndNeighbours) {
    auto collection = makeTestCollection();
    auto gen = collection->addBook(String(u"GEN"));
    auto exo = collection->addBook(String(u"EXO"));
    auto other = makeTestCollection(String(u"C02"));
    // LEV belongs to the second collection only. Since "not found" is -1, a next book taken simply
    // as index + 1 would be index 0, that is GEN, so the neighbour methods have to handle an
    // absent book on its own.
    auto foreign = other->addBook(String(u"LEV"));

    EXPECT_EQ(collection->getBook(String(u"gen")), gen);
    EXPECT_EQ(collection->getBook(String(u"")), nullptr);
    EXPECT_TRUE(collection->hasBook(String(u"exo")));
    EXPECT_EQ(collection->getBookIndex(String(u"EXO")), 1);
    EXPECT_EQ(collection->getBookIndex(String(u"LEV")), -1);
    // The cast selects the overload that takes a book, as getBookIndex also accepts an id.
    EXPECT_EQ(collection->getBookIndex(static_cast<const Book*>(nullptr)), -1);

    EXPECT_EQ(collection->getNextBook(gen.get()), exo);
    EXPECT_EQ(collection->getNextBook(exo.get()), nullptr);
    EXPECT_EQ(collection->getPreviousBook(exo.get()), gen);
    EXPECT_EQ(collection->getPreviousBook(gen.get()), nullptr);
    // A book of another collection has no neighbours here.
    EXPECT_EQ(collection->getNextBook(foreign.get()), nullptr);
    EXPECT_EQ(collection->getPreviousBook(foreign.get()), nullptr);
    EXPECT_FALSE(collection->hasBook(foreign.get()));

    // The local pointer keeps the removed book alive, so gen.get() stays valid. After the removal
    // both the lookup by id and the list itself must have forgotten the book.
    collection->removeBook(gen.get());
    EXPECT_EQ(collection->getBook(String(u"GEN")), nullptr);
    EXPECT_EQ(collection->getFirstBook(), exo);
}

// Looking up one id by name ignores case, accepts a trailing full stop as in "gen.", and also
// searches the additional names.
TEST(BookCollectionTest, BookNameLookups) {
    auto collection = makeTestCollection();
    auto gen = addNamedBook(*collection, u"GEN", u"Genesis", u"Gen");
    auto exo = addNamedBook(*collection, u"EXO", u"Exodus", u"Ex");
    exo->getAdditionalNames().push_back(String(u"Second Book"));
    exo->getAdditionalNames().push_back(String(u"Book of Exit"));

    EXPECT_EQ(collection->getBookIdFromBookName(String(u"gEN")), u"GEN");
    EXPECT_EQ(collection->getBookIdFromBookName(String(u"gen.")), u"GEN");
    EXPECT_EQ(collection->getBookIdFromBookName(String(u"EXODUS")), u"EXO");
    EXPECT_EQ(collection->getBookIdFromBookName(String(u"second book")), u"EXO");
    // No match gives a null string and not an empty one, so callers test with isNull.
    EXPECT_TRUE(collection->getBookIdFromBookName(String(u"Leviticus")).isNull());

    // One entry per matching additional name.
    EXPECT_EQ(collection->getBookIdsFromBookNameContainingString(String(u"BOOK")),
              (StringList{u"EXO", u"EXO"}));
    // "Second Book" and "Book of Exit" hold an "e" as well, yet EXO is listed once. A hit on the
    // book's main names gives one entry, and the additional names add entries only when those do
    // not match.
    EXPECT_EQ(collection->getBookIdsFromBookNameContainingString(String(u"e")), (StringList{u"GEN", u"EXO"}));
    // "Genesis" and "Exodus" end in "s", "Gen" and "Ex" do not, so the count is 2.
    EXPECT_EQ(collection->getBookNamesEndingWithCount(String(u"s")), 2);
    EXPECT_EQ(collection->getBookNamesEndingWithCount(String(u"Book")), 0); // additional names not counted
}

// Each distinct name once, in book order, the same on every call.
TEST(BookCollectionTest, BookNamesEndingWithKeepBookOrder) {
    auto collection = makeTestCollection();
    auto first = addNamedBook(*collection, u"1JN", u"First John", u"1 John");
    auto second = addNamedBook(*collection, u"JHN", u"John", u"Jn");
    auto third = addNamedBook(*collection, u"2JN", u"Second John", u"2 John");
    // Repeats the name of the JHN book, so a result that kept duplicates from additional names
    // would list "John" twice.
    third->getAdditionalNames().push_back(String(u"John"));
    EXPECT_EQ(collection->getBookNamesEndingWith(String(u"John")),
              (StringList{u"First John", u"1 John", u"John", u"Second John", u"2 John"}));
    // The ending is matched with its case, unlike the lookup by whole name above.
    EXPECT_EQ(collection->getBookNamesEndingWith(String(u"john")), StringList{});
}

// FRT stays first and GLO last under each of the three sorts. Without a canon TOB stands between
// the Old and New Testament books.
TEST(BookCollectionTest, SortByCanonThenStandardOrder) {
    auto collection = makeTestCollection();
    for (const char16_t* id : {u"GLO", u"TOB", u"MAT", u"GEN", u"FRT"}) collection->addBook(String(id));
    collection->sort();
    EXPECT_EQ(idsOf(*collection), (std::vector<String>{u"FRT", u"GEN", u"TOB", u"MAT", u"GLO"}));

    auto canon = std::make_shared<rizezivor::Canon>();
    // The canon names two of the five books. They come in canon order, MAT before GEN, and TOB,
    // which the canon leaves out, follows them.
    canon->getBooks() = {String(u"MAT"), String(u"GEN")};
    collection->setCanon(canon);
    collection->sort();
    EXPECT_EQ(idsOf(*collection), (std::vector<String>{u"FRT", u"MAT", u"GEN", u"TOB", u"GLO"}));
    // Sorting must not disturb lookup by id.
    EXPECT_NE(collection->getBook(String(u"mat")), nullptr);

    // A name-only canon gives the standard order.
    collection->setCanon(std::make_shared<rizezivor::Canon>());
    collection->sort();
    EXPECT_EQ(idsOf(*collection), (std::vector<String>{u"FRT", u"GEN", u"TOB", u"MAT", u"GLO"}));
}

// The checks build on one another as books are added, so moving an addBook call changes which
// answers are right.
TEST(BookCollectionTest, BookQuestions) {
    auto collection = makeTestCollection();
    auto frt = addNamedBook(*collection, u"FRT", u"PREFACE", u"Pre");
    // FRT is front matter and does not count as a Bible book, so the collection has none yet.
    EXPECT_FALSE(collection->hasBibleBook());
    // One all-capitals name is enough, even though its abbreviation "Pre" is mixed case.
    EXPECT_TRUE(collection->hasAnyAllCapsBookNames());
    EXPECT_EQ(collection->getFirstBibleBook(), nullptr);
    // TOB is deuterocanonical: it counts as a Bible book but not as an Old Testament one.
    auto tob = collection->addBook(String(u"TOB"));
    EXPECT_TRUE(collection->hasDeuterocanonicalBook());
    EXPECT_FALSE(collection->hasOldTestamentBook());
    collection->addBook(String(u"MAT"));
    EXPECT_TRUE(collection->hasNewTestamentBook());
    // Goes by list order and skips FRT, so TOB is found before MAT.
    EXPECT_EQ(collection->getFirstBibleBook(), tob);
    EXPECT_TRUE(collection->hasNonPetalPlayerBooks());
    EXPECT_FALSE(collection->hasEncryptedBooks());
    frt->setPetalId(String(u"p1"));
    EXPECT_EQ(collection->getBookFromPetalId(String(u"p1")), frt);
    // Petal ids are matched with their case, unlike book ids.
    EXPECT_EQ(collection->getBookFromPetalId(String(u"P1")), nullptr);
    EXPECT_FALSE(collection->isFromUserAddedYouVersion());
}

TEST(BookCollectionTest, UsedGroupsInOrderOfFirstAppearance) {
    auto collection = makeTestCollection();
    for (const char16_t* id : {u"FRT", u"MAT", u"GEN", u"TOB", u"EXO", u"XYZ"}) collection->addBook(String(id));
    // The list passed in already holds OT, so GEN and EXO add nothing to it and only NT and DC are
    // appended. Started from an empty list, the same books give NT, OT, DC, since MAT comes before
    // GEN.
    StringList groups{String(u"OT")};
    collection->addUsedBookGroups(groups); // blank groups (FRT, XYZ) are left out
    EXPECT_EQ(groups, (StringList{u"OT", u"NT", u"DC"}));
    EXPECT_EQ(collection->getUsedBookGroups(), (StringList{u"NT", u"OT", u"DC"}));
}

// Addresses are compared because the getters return references: a change made through the result
// must reach the real settings of the book or collection.
TEST(BookCollectionTest, TextSettingsComeFromBookOrCollection) {
    auto collection = makeTestCollection();
    auto book = collection->addBook(String(u"GEN"));
    EXPECT_EQ(&collection->getStylesInfo(nullptr), &collection->getStylesInfo());
    EXPECT_EQ(&collection->getFontChoice(nullptr), &collection->getFontChoice());
    // A new book defers to the collection for both.
    EXPECT_EQ(&collection->getStylesInfo(book.get()), &collection->getStylesInfo());
    EXPECT_EQ(&collection->getFontChoice(book.get()), &collection->getFontChoice());

    collection->getStylesInfo().setTextFontFamily(String(u"Collection Font"));
    EXPECT_EQ(collection->getSelectedTextFontFamily(book.get()), u"Collection Font");

    // Styles and fonts have separate switches. Turning off the defaults brings in the book's own
    // styles, and its fonts count only once its font choice has a type of its own.
    book->getStylesInfo().setUseDefaults(false);
    book->getStylesInfo().setTextFontFamily(String(u"Book Font"));
    book->getFontChoice().setType(rizezivor::FontChoiceType::SELECTED_FONTS);
    EXPECT_EQ(&collection->getStylesInfo(book.get()), &book->getStylesInfo());
    EXPECT_EQ(&collection->getFontChoice(book.get()), &book->getFontChoice());
    EXPECT_EQ(collection->getSelectedTextFontFamily(book.get()), u"Book Font");
}

// Feature values are stored under string names, and the collection's questions translate them into
// typed answers.
TEST(BookCollectionTest, FeatureQuestions) {
    auto collection = makeTestCollection();
    auto& features = collection->getFeatures();
    features.addOrModify(String(u"bc-layout-allow-single-pane"), true);
    features.addOrModify(String(u"bc-layout-allow-two-pane"), false);
    features.addOrModify(String(u"bc-layout-allow-verse-by-verse"), true);
    EXPECT_TRUE(collection->isLayoutModeAllowed(rizezivor::LayoutMode::SINGLE_PANE));
    EXPECT_FALSE(collection->isLayoutModeAllowed(rizezivor::LayoutMode::TWO_PANE));
    EXPECT_TRUE(collection->isLayoutModeAllowed(rizezivor::LayoutMode::VERSE_BY_VERSE));

    features.addOrModify(String(u"footnote-caller-type"), String(u"abc"));
    // The caller type text is matched with its case, so "ABC" is not recognised and the result
    // holds no value, where "abc" gives a caller type.
    features.addOrModify(String(u"crossref-caller-type"), String(u"ABC"));
    EXPECT_EQ(collection->getFootnoteCallerType(), rizezivor::CallerType::ABC);
    EXPECT_FALSE(collection->getCrossRefCallerType().has_value());
}

// A collection without a bookshelf id is on the default shelf, which both an empty and a null id
// match. Once it has an id, only exactly that text matches.
TEST(BookCollectionTest, Bookshelves) {
    auto collection = makeTestCollection();
    EXPECT_TRUE(collection->isMatchingBookshelf(String(u"")));
    EXPECT_TRUE(collection->isMatchingBookshelf(String()));
    EXPECT_FALSE(collection->isMatchingBookshelf(String(u"A")));
    collection->setBookshelfId(String(u"A"));
    EXPECT_FALSE(collection->isDefaultBookshelf());
    EXPECT_FALSE(collection->isMatchingBookshelf(String(u"")));
    EXPECT_TRUE(collection->isMatchingBookshelf(String(u"A")));
    EXPECT_FALSE(collection->isMatchingBookshelf(String(u"a")));
}

TEST(BookCollectionTest, TabBooksAndTheirMainBooks) {
    auto collection = makeTestCollection();
    auto gen = collection->addBook(String(u"GEN"));
    auto mat = collection->addBook(String(u"MAT"));
    auto matTabs = collection->getOrAddBookTabs(String(u"MAT"));
    auto tab = matTabs->add(String(u"notes"));
    // A tab group can be made for an id with no main book. This one serves as the orphan in the
    // checks below.
    auto orphan = collection->getOrAddBookTabs(String(u"REV"))->add(String(u"notes"));

    EXPECT_TRUE(collection->hasBook(tab.get()));
    EXPECT_TRUE(collection->hasBookTabs(String(u"MAT")));
    // Tab groups are found by exact id, while getBook ignores case.
    EXPECT_FALSE(collection->hasBookTabs(String(u"mat")));
    EXPECT_EQ(collection->getBookTabs(mat.get()), matTabs);
    EXPECT_EQ(collection->getBookTabs(static_cast<const Book*>(nullptr)), nullptr);
    EXPECT_EQ(collection->getBooks().size(), 2); // tab books stay out of the main list
    // The way back goes through the id of the tab group, MAT. A main book is not a tab book and
    // has no counterpart, so it gives null, as does the orphan.
    EXPECT_EQ(collection->getCorrespondingMainTabBook(tab.get()), mat);
    EXPECT_EQ(collection->getCorrespondingMainTabBook(mat.get()), nullptr);
    EXPECT_EQ(collection->getCorrespondingMainTabBook(orphan.get()), nullptr);
    // A tab book reports the index of its main book: MAT is at 1 in the main list. Without a main
    // book the index is -1.
    EXPECT_EQ(collection->getBookIndex(tab.get()), 1);
    EXPECT_EQ(collection->getBookIndex(orphan.get()), -1);
    // The first tab book added has tab index 1, not 0, and a book without tabs has -1.
    EXPECT_EQ(collection->getTabIndexFromBookTab(tab.get()), 1);
    EXPECT_EQ(collection->getTabIndexFromBookTab(gen.get()), -1);
}

// Chapters are paired by number within the paired books, and an introduction is paired with the
// main book's introduction.
TEST(BookCollectionTest, TabChapterLeadsToMainChapterOrIntroduction) {
    auto collection = makeTestCollection();
    auto mat = collection->addBook(String(u"MAT"));
    auto mainChapter = mat->getOrAddChapter(2);
    auto mainIntro = mat->getIntroduction();
    auto tab = collection->getOrAddBookTabs(String(u"MAT"))->add(String(u"notes"));
    auto tabChapter = tab->getOrAddChapter(2);
    // Chapter 5 exists only in the tab book. The lookup must give null and not fall back to
    // another chapter.
    auto tabOnly = tab->getOrAddChapter(5);
    auto tabIntro = tab->getIntroduction();
    auto orphanChapter = collection->getOrAddBookTabs(String(u"REV"))->add(String(u"notes"))->getOrAddChapter(1);

    EXPECT_EQ(collection->getCorrespondingMainTabChapter(tabChapter.get()), mainChapter);
    EXPECT_EQ(collection->getCorrespondingMainTabChapter(tabOnly.get()), nullptr);
    EXPECT_EQ(collection->getCorrespondingMainTabChapter(tabIntro.get()), mainIntro);
    EXPECT_EQ(collection->getCorrespondingMainTabChapter(orphanChapter.get()), nullptr);
    EXPECT_EQ(collection->getCorrespondingMainTabChapter(mainChapter.get()), nullptr);
}
