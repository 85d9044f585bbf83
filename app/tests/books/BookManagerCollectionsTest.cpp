/*
 * Exercises the book manager's register of collections and its ordered list of current collection
 * ids, whose first entry belongs to pane 1 and whose second belongs to pane 2. That list is held
 * as text, while the library keeps a parallel list of collection objects, and the saved settings
 * and the layout configuration hold further copies. The tests follow a change through these
 * places: choosing and restoring go from the manager outwards, whereas syncing takes the library's
 * list as the source. The last tests cover collections picked by a feature and the font choices
 * gathered from the current collections by position.
 */
#include "ManagerTestSupport.h"

#include "../support/LogLines.h"
#include "books/Book.h"
#include "context/Constants.h"
#include "ApplicationCommon/Views/TextAppearanceFont.h"
#include "common/config/font/Fonts.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/config/LayoutItems.h"
#include "rizezivor/config/LayoutsConfig.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/config/LayoutMode.h"

namespace {

using managertest::ThreeCollectionsFixture;
using common::String;

class CollectionsTest : public ThreeCollectionsFixture {
protected:
    // The layout settings are one shared object, so they are set up anew from this test's
    // configuration. The base fixture has to run first because it supplies the library and the
    // context.
    void SetUp() override {
        ThreeCollectionsFixture::SetUp();
        app::LayoutSettings::sharedInstance()->initSettings_rizezivor(library->getConfig(), *context);
    }

    /// The collection ids of the items of that layout in the configuration.
    std::vector<std::string> layoutItems(const rizezivor::LayoutMode& mode) {
        std::vector<std::string> ids;
        auto layout = library->getConfig().getLayoutsConfig().getLayoutConfig(mode);
        // A missing layout gives an empty list, the same answer as a layout without items.
        if (!layout) return ids;
        for (int i = 0; i < layout->getItems().size(); ++i) ids.push_back(layout->getItems().get(i)->getBookCollectionId().toUtf8());
        return ids;
    }
};

// Case is folded beyond ASCII, so "ÉTA" and "éta" meet, but "eta" stays a different id. An empty
// or null id finds nothing and does not fall back to the first collection.
TEST_F(CollectionsTest, LookupsByIdIgnoreCaseWithFullUnicodeMapping) {
    for (const char16_t* id : {u"AAA", u"aaa", u"aAa"}) EXPECT_EQ(manager().getBookCollectionById_id(id), a);
    for (const char16_t* id : {u"éta", u"ÉTA", u"éTa"}) EXPECT_EQ(manager().getBookCollectionById_id(id), b);
    EXPECT_EQ(manager().getBookCollectionById(u"CCC"), c);
    EXPECT_EQ(manager().getBookCollectionById_id(u"eta"), nullptr) << "an accent is not a case";
    EXPECT_EQ(manager().getBookCollectionById_id(u""), nullptr);
    EXPECT_EQ(manager().getBookCollectionById_id(String()), nullptr);
    EXPECT_EQ(manager().getFirstBookCollection(), a);
    EXPECT_EQ(manager().getFirstBookCollectionWithBook_id(u"EXO"), a);
    EXPECT_EQ(manager().getFirstBookCollectionWithBook_id(u"LEV"), nullptr);
}

// Unlike ids, abbreviations are compared with their case. The result is the collection's id and
// has no value when nothing matches.
TEST_F(CollectionsTest, AbbreviationLookupIsExact) {
    library->getBookCollectionFromId(u"ccc")->setAbbrev(u"KJV");
    EXPECT_EQ(manager().getBookCollectionIdByAbbrev_id(u"KJV"), std::optional<String>(u"ccc"));
    EXPECT_EQ(manager().getBookCollectionIdByAbbrev_id(u"kjv"), std::nullopt);
}

TEST_F(CollectionsTest, RegisterIsACopyAndRemovalTakesEveryCaseVariantAndTheLibraryCollection) {
    auto list = manager().getBookCollections();
    list.clear();
    EXPECT_EQ(manager().getBookCollections().size(), 3u);

    // A second object under the same id in other case: both go.
    auto twin = std::make_shared<app::BookCollection>(String(u"CCC"), context);
    manager().addBookCollection(twin);
    ASSERT_EQ(manager().getBookCollections().size(), 4u) << "adding does not test for a present id";
    manager().appendCurrentBookCollection_bcId_update(u"ccc");
    // Removal goes by id and not by object: passing c also takes the twin "CCC". The library's
    // collection goes with them, but the id "ccc" stays in the current list and now names nothing
    // until the caller changes it.
    manager().removeBookCollection(c);
    EXPECT_EQ(manager().getBookCollections(), (std::vector<std::shared_ptr<app::BookCollection>>{a, b}));
    EXPECT_EQ(library->getBookCollectionFromId(u"ccc"), nullptr);
    EXPECT_EQ(currentIds(), std::vector<std::string>{"ccc"}) << "the caller restores the current ids";
}

// Pane 1 is always given a collection here, the first one if need be, while pane 2 is null unless
// a second id is current.
TEST_F(CollectionsTest, PaneCollectionsFallBackToTheFirst) {
    EXPECT_EQ(manager().getCurrentBookCollection(), a) << "no current id";
    manager().appendCurrentBookCollection_bcId_update(u"gone");
    EXPECT_EQ(manager().getCurrentBookCollection(), a) << "an unknown first id";
    EXPECT_EQ(manager().getPane2BookCollection(), nullptr) << "one current id";
    // Appending never replaces, so "gone" would stay in first place and keep pane 1 on the
    // fallback if the list were not cleared.
    manager().clearCurrentBookCollection_update();
    manager().appendCurrentBookCollection_bcId_update(u"ccc");
    manager().appendCurrentBookCollection_bcId_update(u"ÉTA");
    EXPECT_EQ(manager().getCurrentBookCollection(), c);
    EXPECT_EQ(manager().getPane2BookCollection(), b);
}

// "Éta" and "éta" count as one id, and the spelling that came first stays. The library's list ends
// with one entry: "ccc" was appended without update, and "nowhere" has no collection to put there.
TEST_F(CollectionsTest, AppendKeepsEachIdOnceAndMirrorsOnlyWithUpdate) {
    manager().appendCurrentBookCollection_bcId_update(u"Éta");
    manager().appendCurrentBookCollection_bcId_update(u"éta");
    manager().appendCurrentBookCollection_bcId_update(u"ccc", false);
    manager().appendCurrentBookCollection_bcId_update(u"nowhere");
    EXPECT_EQ(currentIds(), (std::vector<std::string>{"Éta", "ccc", "nowhere"})) << "stored ids keep their case";
    EXPECT_EQ(libraryCurrentIds(), std::vector<std::string>{"Éta"}) << "only collections, and only with update";
    EXPECT_TRUE(manager().collectionInCurrentBookCollections_bcId(u"CCC"));

    // Passing false empties the manager's list alone, so the two lists disagree until a later call
    // brings them together.
    manager().clearCurrentBookCollection_update(false);
    EXPECT_TRUE(currentIds().empty());
    EXPECT_EQ(libraryCurrentIds(), std::vector<std::string>{"Éta"});
    manager().clearCurrentBookCollection_update();
    EXPECT_TRUE(libraryCurrentIds().empty());
}

TEST_F(CollectionsTest, ChoosingACollectionMakesItAloneCurrentAndSavesIt) {
    manager().appendCurrentBookCollection_bcId_update(u"AAA");
    manager().appendCurrentBookCollection_bcId_update(u"ccc");
    // The manager and the saved setting take the spelling of the argument, "éta". The library
    // lists the collection object, whose own id reads "Éta", hence the two expectations below.
    manager().setCurrentBookCollection_bcId(u"éta");
    EXPECT_EQ(currentIds(), std::vector<std::string>{"éta"});
    EXPECT_EQ(libraryCurrentIds(), std::vector<std::string>{"Éta"});
    EXPECT_EQ(stored(u"book-collection"), "éta");

    manager().setCurrentBookCollection_bcId(u"nowhere");
    EXPECT_EQ(currentIds(), std::vector<std::string>{"éta"}) << "an unknown id changes nothing";
    EXPECT_EQ(stored(u"book-collection"), "éta");
}

// Neither the id "aaa", which is the current one in other case, nor a reference without a
// collection causes a switch. The unchanged spelling "AAA" is the evidence, because choosing a
// collection stores the id as it was given.
TEST_F(CollectionsTest, FollowingAReferenceSwitchesOnlyToAnotherCollection) {
    manager().setCurrentBookCollection_bcId(u"AAA");
    manager().setCurrentBookCollectionFromReference_reference(rizezivor::Reference(u"aaa", u"GEN", 1));
    manager().setCurrentBookCollectionFromReference_reference(rizezivor::Reference(u"GEN", 1, u"1"));
    EXPECT_EQ(currentIds(), std::vector<std::string>{"AAA"});
    manager().setCurrentBookCollectionFromReference_reference(rizezivor::Reference(u"ccc", u"EXO", 2));
    EXPECT_EQ(currentIds(), std::vector<std::string>{"ccc"});
}

// A usable saved id takes the place of id1, and id2 and id3 are appended after it. With "ccc"
// saved and the ids "AAA" and "Éta", the result is "ccc", "Éta", and "AAA" is dropped.
TEST_F(CollectionsTest, RestoreFollowsTheSavedCollectionAndTheGivenIds) {
    struct Case {
        const char* name;
        // No value means that nothing is stored; a value that is not text, such as 7, has to be
        // treated the same way.
        std::optional<platform::Value> saved;
        std::vector<const char16_t*> ids;  // id1, id2, id3
        std::vector<std::string> expected;
        std::string layoutAfter;  // "lastLayout"
    };
    const std::vector<Case> cases = {
        {"nothing saved, no ids", std::nullopt, {u"", u"", u""}, {"AAA"}, "<none>"},
        {"nothing saved, id1 known", std::nullopt, {u"ccc", u"", u""}, {"ccc"}, "<none>"},
        {"saved wins over id1, id2 still appended", platform::Value(String(u"ccc")), {u"AAA", u"Éta", u""},
         {"ccc", "Éta"}, "<none>"},
        {"saved value not text counts as absent", platform::Value(7), {u"Éta", u"", u""}, {"Éta"}, "<none>"},
        {"unknown id2 makes single pane current", std::nullopt, {u"AAA", u"gone", u""}, {"AAA"}, "single"},
        {"three panes", std::nullopt, {u"AAA", u"Éta", u"ccc"}, {"AAA", "Éta", "ccc"}, "<none>"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Settings and current ids both outlast a row. The row with the unknown id2 stores
        // "single", for instance, and the next one expects no stored layout.
        defaults.removeAll();
        manager().clearCurrentBookCollection_update();
        if (test.saved) defaults.set(app::Constants::BookCollectionKey, *test.saved);
        manager().restoreCurrentBookCollection_id1_id2_id3(test.ids[0], test.ids[1], test.ids[2]);
        EXPECT_EQ(currentIds(), test.expected);
        // Sizes suffice because each expected id belongs to a real collection; an id known only to
        // the manager would make the library's list shorter.
        EXPECT_EQ(libraryCurrentIds().size(), test.expected.size());
        EXPECT_EQ(stored(u"lastLayout"), test.layoutAfter);
    }
}

// The two places end up different: the current list ignores the unknown "gone" and keeps "ccc",
// yet the single-pane layout receives the id as given, without a check.
TEST_F(CollectionsTest, RestoreWithAnUnknownId1KeepsTheCurrentIdsButSavesTheLayoutIds) {
    manager().setCurrentBookCollection_bcId(u"ccc");
    // Choosing "ccc" also saved it. Left in place, the saved id would win over id1 and the case of
    // an unknown id1 would not arise.
    defaults.removeAll();
    manager().restoreCurrentBookCollection_id1_id2_id3(u"gone", u"", u"");
    EXPECT_EQ(currentIds(), std::vector<std::string>{"ccc"});
    EXPECT_EQ(layoutItems(rizezivor::LayoutMode::SINGLE_PANE), std::vector<std::string>{"gone"});
}

// A saved id that no longer exists does not make way for id1: "ccc" is passed over and the first
// collection, "AAA", takes pane 1. The id2 is still appended, so two ids are current although the
// layout falls back to single.
TEST_F(CollectionsTest, StaleSavedCollectionIsRemovedLoggedAndFallsBackToSinglePane) {
    defaults.set(app::Constants::LastLayout, String(u"two"));
    defaults.set(app::Constants::BookCollectionKey, String(u"gone"));
    // Set up before the restore, so that it is there when the message is written.
    LogLines log;
    manager().restoreCurrentBookCollection_id1_id2_id3(u"ccc", u"Éta", u"");
    EXPECT_EQ(stored(u"book-collection"), "<none>");
    EXPECT_EQ(currentIds(), (std::vector<std::string>{"AAA", "Éta"}));
    EXPECT_EQ(stored(u"lastLayout"), "single");
    EXPECT_EQ(library->getConfig().getLayoutMode(), rizezivor::LayoutMode::SINGLE_PANE);
    EXPECT_TRUE(log.anyContains("Book Collection gone not found"));
    // The layout shown is now single: its pane ids are what is saved.
    EXPECT_EQ(layoutItems(rizezivor::LayoutMode::SINGLE_PANE), (std::vector<std::string>{"AAA", "Éta"}));
}

TEST_F(CollectionsTest, SyncTakesTheLibraryListAndStoresByLayout) {
    auto& current = library->getCurrentBookCollections();
    // Changes the library's list only. The manager keeps its old ids until the sync call, so each
    // block below has to set the list first and sync afterwards.
    auto setLibraryList = [&](std::vector<const char16_t*> ids) {
        current.clear();
        for (auto id : ids) current.add(library->getBookCollectionFromId(id));
    };

    setLibraryList({u"ccc"});
    // In the single layout only the collection and the layout name are saved; the keys of the
    // split and verse-by-verse panes stay untouched.
    manager().syncCurrentBookCollections_layoutMode(u"single");
    EXPECT_EQ(currentIds(), std::vector<std::string>{"ccc"});
    EXPECT_EQ(stored(u"book-collection"), "ccc");
    EXPECT_EQ(stored(u"lastLayout"), "single");
    EXPECT_EQ(stored(u"splitID1"), "<none>");
    EXPECT_EQ(stored(u"vvID1"), "<none>");

    manager().syncCurrentBookCollections_layoutMode(u"two");
    EXPECT_EQ(stored(u"splitID1"), "ccc");
    EXPECT_EQ(stored(u"splitID2"), "") << "the second slot is empty with one listed collection";
    EXPECT_EQ(stored(u"lastLayout"), "two");

    setLibraryList({u"Éta", u"AAA", u"ccc"});
    manager().syncCurrentBookCollections_layoutMode(u"verse-by-verse");
    EXPECT_EQ(currentIds(), (std::vector<std::string>{"Éta", "AAA", "ccc"}));
    EXPECT_EQ(libraryCurrentIds(), (std::vector<std::string>{"Éta", "AAA", "ccc"})) << "nothing written back";
    EXPECT_EQ(stored(u"vvID1"), "Éta");
    EXPECT_EQ(stored(u"vvID3"), "ccc");
    EXPECT_EQ(stored(u"book-collection"), "Éta");

    // The settings of the blocks above are wiped so that a key found afterwards could only come
    // from the sync with an empty list.
    defaults.removeAll();
    setLibraryList({});
    manager().syncCurrentBookCollections_layoutMode(u"two");
    EXPECT_TRUE(currentIds().empty());
    EXPECT_TRUE(defaults.keys().empty()) << "nothing is stored for an empty list";
}

// The feature's id is matched without regard to case, so "CCC" finds "ccc". An unset feature and
// an id with no collection both lead to the first collection, not to null.
TEST_F(CollectionsTest, VerseOfTheDayCollectionFollowsTheFeature) {
    EXPECT_EQ(manager().getBookCollectionForVerseOfTheDay(), a) << "unset";
    auto& features = library->getConfig().getFeatures();
    features.addOrModify(rizezivor::RizezivorFeatureName::VERSE_OF_THE_DAY_BOOK_COLLECTION, u"CCC");
    EXPECT_EQ(manager().getBookCollectionForVerseOfTheDay(), c);
    features.addOrModify(rizezivor::RizezivorFeatureName::VERSE_OF_THE_DAY_BOOK_COLLECTION, u"gone");
    EXPECT_EQ(manager().getBookCollectionForVerseOfTheDay(), a);
}

TEST_F(CollectionsTest, UnrestrictedCollectionsLeaveRestrictedOnesOut) {
    // The mark is put on the library's collection and the manager's question is asked afterwards;
    // the remaining two keep their order in the register.
    library->getBookCollectionFromId(u"Éta")->getFeatures().addOrModify(
        rizezivor::RizezivorFeatureName::BC_LAYOUT_RESTRICTED, u"true");
    EXPECT_EQ(manager().getUnrestrictedBookCollections(), (std::vector<std::shared_ptr<app::BookCollection>>{a, c}));
}

/// Answers the font question with the position it was asked for, except at position 1.
class RecordingFonts : public app::BookCollection {
public:
    using app::BookCollection::BookCollection;
    // The family name carries the position, "F0" or "F2", so a record in the result can be traced
    // back to the question that produced it. Position 1 gives no record, to test that the manager
    // leaves it out.
    std::optional<app::TextAppearanceFont> getFontSelectionsForBook_currentBook_bcIndex(const app::Book& book,
                                                                                        int bcIndex) override {
        asked.push_back(bcIndex);
        books.push_back(&book);
        if (bcIndex == 1) return std::nullopt;
        return app::TextAppearanceFont(getBCId(), String(u"F").appendNumber(bcIndex), {}, u"TextColor");
    }
    std::vector<int> asked;
    // Plain addresses, kept only to compare which book was passed; they do not keep a book alive.
    std::vector<const app::Book*> books;
};

TEST_F(CollectionsTest, FontChoicesAskEveryCurrentCollectionByPosition) {
    manager().setCurrentBookCollection_bcId(u"AAA");
    // Loaded through the plain collections, because the register is about to be emptied. The local
    // pointer keeps the book for use with the recorders.
    auto book = manager().loadBook_bookCollection_bookNumber_setAll_reload(nullptr, 0, true, false).first;
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(manager().getBookCollectionFonts().empty()) << "the configuration has fewer than two families";

    library->getConfig().getFonts().add(u"DejaVu Serif");
    library->getConfig().getFonts().add(u"DejaVu Sans");
    // The registered objects answer in place of the plain ones.
    manager().clearForLoad();
    std::vector<std::shared_ptr<RecordingFonts>> recorders;
    for (const char16_t* id : {u"AAA", u"Éta", u"ccc"}) {
        recorders.push_back(std::make_shared<RecordingFonts>(String(id), context));
        manager().addBookCollection(recorders.back());
    }
    // The book came from "AAA" but is handed to "ccc", which leads the list after the sync. The
    // manager has to take the book from pane 1 and not from the collection that loaded it.
    recorders[2]->updateCurrentBook(book);  // "ccc" becomes pane 1
    // The current order is the reverse of the order of registration, so position 0 belongs to
    // recorders[2] and position 2 to recorders[0]. A manager that passed the place in the register
    // instead would be caught.
    auto& current = library->getCurrentBookCollections();
    current.clear();
    for (const char16_t* id : {u"ccc", u"Éta", u"AAA"}) current.add(library->getBookCollectionFromId(id));
    manager().syncCurrentBookCollections_layoutMode(u"verse-by-verse");

    auto fonts = manager().getBookCollectionFonts();
    // Three collections are asked and two records come back. The second one is "F2" and not "F1":
    // skipping an empty answer does not renumber the positions that follow.
    ASSERT_EQ(fonts.size(), 2u) << "position 1 gave no record";
    EXPECT_EQ(fonts[0].id, String(u"ccc"));
    EXPECT_EQ(fonts[0].selectedFontFamily, String(u"F0"));
    EXPECT_EQ(fonts[1].id, String(u"AAA"));
    EXPECT_EQ(fonts[1].selectedFontFamily, String(u"F2"));
    EXPECT_EQ(recorders[2]->asked, std::vector<int>{0});
    EXPECT_EQ(recorders[1]->asked, std::vector<int>{1});
    EXPECT_EQ(recorders[0]->asked, std::vector<int>{2});
    EXPECT_EQ(recorders[2]->books, std::vector<const app::Book*>{book.get()}) << "pane 1's book for every position";
}

}  // namespace
