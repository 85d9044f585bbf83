#include "ManagerTestSupport.h"

#include "common/appdef/Metadata.h"
#include "YouVersion/YVBibleItem.h"
#include "YouVersion/YVBookItem.h"
#include "YouVersion/YouVersionManager.h"

#include <thread>

namespace {

using managertest::ManagerFixture;
using common::String;

class YouVersionTest : public ManagerFixture {};

// Null leaves a default String, which stands for a record without that field.
app::YVChapterItem chapter(const char16_t* id, const char16_t* passageId = nullptr) {
    return app::YVChapterItem{id ? String(id) : String(), passageId ? String(passageId) : String(), String(), std::nullopt};
}

/// Genesis with chapters 1, 2 and 4 and an introduction; Exodus named only by its full title,
/// with no chapter records; a record without id; one whose id could leave a folder.
app::YVBookItems books() {
    // The gap at chapter 3 is deliberate: it makes the range text split into "1-2 4" and lets a
    // test see that no chapter is invented.
    app::YVBookItem genesis{u"GEN", u"Genesis", u"The First Book of Moses", u"Gn",
                            app::YVChapterItems({chapter(u"GEN.1"), chapter(u"GEN.2"), chapter(u"GEN.4")}),
                            chapter(u"GEN.INTRO"), String(), String()};
    // The title holds only spaces, so it must count as missing for the full title to be used.
    app::YVBookItem exodus{u"EXO", u"  ", u"Exodus", String(), std::nullopt, std::nullopt, String(), String()};
    app::YVBookItem noId{String(), u"Nothing", String(), String(), std::nullopt, std::nullopt, String(), String()};
    app::YVBookItem unsafe{u"../EXO", u"Bad", String(), String(), std::nullopt, std::nullopt, String(), String()};
    app::YVBookItems items;
    for (auto& item : {genesis, exodus, noId, unsafe}) items.add(item);
    return items;
}

app::YVBibleItem bible(std::int64_t id, const char16_t* abbreviation) {
    app::YVBibleItem item;
    item.id = id;
    item.abbreviation = abbreviation;
    item.title = u"A Bible";
    item.copyright = u"© Someone";
    return item;
}

TEST_F(YouVersionTest, ChapterNumberText) {
    struct Case {
        std::vector<std::int32_t> numbers;
        const char* expected;
    };
    // A run grows only while the next number is exactly one higher, so {3, 2} and {2, 2} stay
    // separate numbers. Numbers below 1 are dropped before they can start a run: {0, 1, 2} gives
    // "1-2". In {1, 2, 10, 11, 12} the jump from 2 to 10 closes the first run.
    const std::vector<Case> cases = {
        {{1, 2, 3, 5, 7, 8}, "1-3 5 7-8"}, {{4}, "4"}, {{3, 2}, "3 2"}, {{2, 2}, "2 2"},
        {{0, 1, 2}, "1-2"},                {{}, ""},   {{-3, 0}, ""},  {{1, 2, 10, 11, 12}, "1-2 10-12"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(manager().getChapterNumbersAsString_chapterNumbers(test.numbers).toUtf8(), test.expected);
    }
    String text(u"5");
    // Start 0 adds nothing, not even a space. 7 to 7 adds one number, and 9 to 8, which ends
    // before it starts, adds its start alone.
    manager().appendChapterRange_to_from_to(text, 0, 3);
    manager().appendChapterRange_to_from_to(text, 7, 7);
    manager().appendChapterRange_to_from_to(text, 9, 8);
    EXPECT_EQ(text, String(u"5 7 9"));
}

TEST_F(YouVersionTest, ChapterNumberFromTheRecordElseItsPosition) {
    struct Case {
        app::YVChapterItem item;
        std::int32_t position;
        std::int32_t expected;
    };
    // The last run of digits counts: "2JN.3" gives 3, not the 2 of the book code, and "12a34b"
    // gives 34. An id without digits passes the question on to the passage id, so INTRO takes 7
    // from "GEN.7". Zero is not accepted, so "GEN.0" with passage "x" ends at the position, 4.
    const std::vector<Case> cases = {
        {chapter(u"GEN.5"), 1, 5},          {chapter(u"2JN.3"), 1, 3},         {chapter(u"INTRO", u"GEN.7"), 2, 7},
        {chapter(u"GEN.0", u"x"), 4, 4},    {chapter(nullptr, nullptr), 6, 6}, {chapter(u"12a34b"), 1, 34},
    };
    for (const auto& test : cases) {
        // The fallback is returned as given, with nothing added, so callers have to count
        // positions from 1.
        EXPECT_EQ(manager().getChapterNumber_chapterItem_chapterIndex(test.item, test.position), test.expected)
            << test.item.id.toUtf8();
    }
}

TEST_F(YouVersionTest, NamesFallBackToTheBibleId) {
    struct Case {
        const char* name;
        app::YVBibleItem item;
        const char* abbreviation;
        const char* description;
    };
    // Has only an id, so each name has to be built from it.
    app::YVBibleItem none;
    none.id = 12;
    app::YVBibleItem localized = none;
    localized.localizedTitle = u"Localized";
    localized.title = u"Plain";
    localized.localizedAbbreviation = u"LOC";
    localized.abbreviation = u"PLN";
    // Both forms of blank, white space and an empty string, must fall through to the plain fields.
    app::YVBibleItem blankLocalized = localized;
    blankLocalized.localizedTitle = u" \n";
    blankLocalized.localizedAbbreviation = u"";
    const std::vector<Case> cases = {
        {"no names", none, "YV 12", "YouVersion 12"},
        {"localized first", localized, "LOC", "Localized"},
        {"blank localized", blankLocalized, "PLN", "Plain"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto collection = library->addBookCollection();
        manager().setBookCollectionNameAndAbbreviation_bc_bibleId_bibleItem(*collection, 12, test.item);
        // The abbreviation becomes the collection's id as well, so the library's lookup by id must
        // follow the change.
        EXPECT_EQ(collection->getId().toUtf8(), test.abbreviation);
        EXPECT_EQ(collection->getAbbrev().getFirstText().toUtf8(), test.abbreviation);
        // The name takes the abbreviation, not the title; the title goes to the description.
        EXPECT_EQ(collection->getName().getFirstText().toUtf8(), test.abbreviation);
        EXPECT_EQ(collection->getDescription().getFirstText().toUtf8(), test.description);
        EXPECT_EQ(library->getBookCollectionFromId(collection->getId()), collection) << "lookup rebuilt";
        // Removed so that the next case starts without it.
        library->removeBookCollection(collection);
    }
}

TEST_F(YouVersionTest, CopyrightNoticeTakesOneTextUntrimmed) {
    app::YVBibleItem item;
    item.promotionalContent = u" Promoted ";
    item.copyright = u"Copyright";
    EXPECT_EQ(manager().getBibleCopyrightInfo_bibleItem(item), String(u" Promoted "));
    item.promotionalContent = u"\n \t";
    EXPECT_EQ(manager().getBibleCopyrightInfo_bibleItem(item), String(u"Copyright"));
    // The Unicode line separator counts as white space too, so this text is blank and the notice
    // ends up empty.
    item.copyright = u" \n\u2028";
    EXPECT_EQ(manager().getBibleCopyrightInfo_bibleItem(item), String(u""));

    String text(u"");
    // The blank line goes only between two texts: the first piece gets none before it, and the
    // empty and blank pieces add neither text nor separator. "second " keeps its trailing space.
    manager().addMetadataText_to_text(text, u"first");
    manager().addMetadataText_to_text(text, String());
    manager().addMetadataText_to_text(text, u"\r\n ");
    manager().addMetadataText_to_text(text, u"second ");
    EXPECT_EQ(text, String(u"first\n\nsecond "));
}

TEST_F(YouVersionTest, AddingABibleMakesMarkedBooksAndRegistersTheCollectionLast) {
    auto existing = addCollection("AAA", {"GEN"});
    auto item = bible(111, u"WEBUS");
    item.promotionalContent = u"Promo";
    auto added = manager().addBookCollection_bibleItem_booksItem(item, books());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getBCId(), String(u"WEBUS"));
    // The new collection goes behind the existing one, so the first collection stays the default.
    EXPECT_EQ(manager().getBookCollections(), (std::vector<std::shared_ptr<app::BookCollection>>{existing, added}));
    EXPECT_TRUE(manager().getCurrentBookCollectionIds().empty()) << "not made current";

    auto libCollection = library->getBookCollectionFromId(u"WEBUS");
    ASSERT_NE(libCollection, nullptr);
    EXPECT_EQ(libCollection->getYouVersionBibleId(), 111);
    EXPECT_EQ(libCollection->getDescription().getFirstText(), String(u"A Bible"));
    EXPECT_EQ(libCollection->getMetadata().getItemContent(common::Metadata::COPYRIGHT_TEXT), String(u"Promo"));
    // Of the four records, the one with an empty id and "../EXO" are left out, and the addition
    // still succeeds with the other two.
    ASSERT_EQ(libCollection->getBooks().size(), 2) << "records without a safe id are skipped";

    auto genesis = libCollection->getBook(u"GEN");
    ASSERT_NE(genesis, nullptr);
    // The file name is made from the record's id, which is why an id with path parts must not
    // become a book.
    EXPECT_EQ(genesis->getFilename(), String(u"GEN.yvr"));
    EXPECT_EQ(genesis->getName(), String(u"Genesis"));
    EXPECT_EQ(genesis->getAbbrevName(), String(u"Gn"));
    EXPECT_EQ(genesis->getChapterNumbersAsString(), String(u"1-2 4"));
    EXPECT_NE(genesis->getChapter(4), nullptr);
    EXPECT_EQ(genesis->getChapter(3), nullptr);
    // The introduction record is counted apart from the chapters and does not show up in the range
    // text.
    EXPECT_EQ(genesis->getIntroCount(), 1);

    auto exodus = libCollection->getBook(u"EXO");
    ASSERT_NE(exodus, nullptr);
    EXPECT_EQ(exodus->getName(), String(u"Exodus")) << "a blank title falls back to the full title";
    EXPECT_NE(exodus->getIntroCount(), 1) << "left as the library set it";
    // A book without chapter records is still added, with no chapter list.
    EXPECT_TRUE(exodus->getChapterNumbersAsString().isEmpty());
    EXPECT_EQ(added->getBookById(u"GEN") != nullptr, true);
}

TEST_F(YouVersionTest, ClashingOrUnsafeAbbreviationsGiveUniqueSafeIdsAndKeepTheirNames) {
    auto existing = addCollection("AAA", {"GEN"});
    struct Case {
        const char16_t* abbreviation;
        const char* expectedId;
    };
    // The collections pile up over the loop, so order matters. "aaa" clashes with AAA and gets
    // suffix 2; then "AAA" finds both AAA and aaa_2 taken, ignoring case, and moves on to 3.
    // Unsuitable characters are replaced one for one, so "../x" becomes three underscores and x.
    const std::vector<Case> cases = {
        {u"aaa", "aaa_2"},       // clashes with AAA ignoring case
        {u"AAA", "AAA_3"},       // and with the one just added
        {u"NIV-UK", "NIV_UK"},   // "-" would make font keys collide
        {u"../x", "___x"},       // never a path
        {u"---", "___"},
        {u"Ñandú 1", "Ñandú 1"},  // letters, digits and space stay
    };
    std::int64_t id = 1;
    for (const auto& test : cases) {
        auto added = manager().addBookCollection_bibleItem_booksItem(bible(id++, test.abbreviation), books());
        ASSERT_NE(added, nullptr) << test.expectedId;
        EXPECT_EQ(added->getBCId().toUtf8(), test.expectedId);
        EXPECT_EQ(manager().getBookCollectionById_id(added->getBCId()), added);
        // Only the id is altered. The abbreviation shown to readers stays as the catalogue gave
        // it, so "NIV-UK" keeps its hyphen.
        EXPECT_EQ(added->getLibBookCollection()->getAbbrev().getFirstText(), String(test.abbreviation));
    }
    EXPECT_EQ(manager().getBookCollectionById_id(u"aaa"), existing) << "the earlier collection keeps its id";
}

TEST_F(YouVersionTest, BibleIdOutOfRangeAddsNothing) {
    const int before = library->getBookCollections().size();
    // The cast has to come before the shift, since shifting a plain int by 40 bits is undefined.
    // The result does not fit in 32 bits.
    EXPECT_EQ(manager().addBookCollection_bibleItem_booksItem(bible(std::int64_t(1) << 40, u"BIG"), books()), nullptr);
    // An unchanged count shows that a refused id leaves no half-built collection in the library.
    EXPECT_EQ(library->getBookCollections().size(), before);
    EXPECT_TRUE(manager().getBookCollections().empty());
}

TEST_F(YouVersionTest, MarkingKeepsAnExistingFileName) {
    auto collection = library->addBookCollection(u"X");
    auto named = collection->addBook(u"GEN");
    named->setFilename(u"genesis.sfm");
    auto bare = collection->addBook(u"EXO");
    // Marking fills in a file name only where there is none, so genesis.sfm survives while the
    // bare book gets its id plus the extension.
    app::BookManager::markBookAsFromYouVersion_book(named);
    app::BookManager::markBookAsFromYouVersion_book(bare);
    // Null is accepted and ignored.
    app::BookManager::markBookAsFromYouVersion_book(nullptr);
    EXPECT_EQ(named->getFilename(), String(u"genesis.sfm"));
    EXPECT_EQ(bare->getFilename(), String(u"EXO.yvr"));
    EXPECT_EQ(app::BookManager::YOUVERSION_RUNTIME_FILENAME_EXT, String(u".yvr"));
}

TEST_F(YouVersionTest, AdditionFromAnotherThreadRunsWholeOnTheMainThread) {
    std::shared_ptr<app::BookCollection> answered;
    bool completed = false;
    // Starts as a real object, so the null expected later can only come from the call itself.
    std::shared_ptr<app::BookCollection> returned = std::make_shared<app::BookCollection>(String(u"sentinel"), context);
    const int before = library->getBookCollections().size();
    // Capturing locals by reference works because the thread is joined before any of them is read
    // or goes out of scope.
    std::thread worker([&] {
        returned = manager().addBookCollection_bibleItem_booksItem(bible(7, u"BG"), books(),
                                                                   [&](std::shared_ptr<app::BookCollection> collection) {
                                                                       answered = std::move(collection);
                                                                       completed = true;
                                                                   });
    });
    worker.join();
    // Off the main thread the return value is always null and says nothing about success; the
    // completion alone delivers the collection.
    EXPECT_EQ(returned, nullptr);
    EXPECT_EQ(library->getBookCollections().size(), before) << "nothing touched off the main thread";
    EXPECT_TRUE(manager().getBookCollections().empty());
    // One queued piece means that no other main-thread work can run between creating the books and
    // registering the collection, and so see half an addition.
    EXPECT_EQ(queue.runPending(), 1u) << "one piece";
    ASSERT_TRUE(completed);
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(answered->getBCId(), String(u"BG"));
    EXPECT_EQ(manager().getBookCollections(), std::vector<std::shared_ptr<app::BookCollection>>{answered});
}

TEST_F(YouVersionTest, AdditionPostedForAGoneContextAnswersNone) {
    bool completed = false;
    std::shared_ptr<app::BookCollection> answered = std::make_shared<app::BookCollection>(String(u"sentinel"), context);
    std::thread worker([&] {
        manager().addBookCollection_bibleItem_booksItem(bible(7, u"BG"), books(),
                                                        [&](std::shared_ptr<app::BookCollection> collection) {
                                                            answered = std::move(collection);
                                                            completed = true;
                                                        });
    });
    worker.join();
    // The sentinel was built with the context, so it is let go before the context is.
    answered.reset();
    // The shared instance and the fixture each hold the context, so both have to drop it before
    // the queue runs.
    app::Vedodurod::setSharedInstance(nullptr);
    context.reset();
    // The posted piece now runs after its manager is gone. It must notice that and still call the
    // completion, or a waiting caller would never get an answer.
    queue.runPending();
    EXPECT_TRUE(completed);
    EXPECT_EQ(answered, nullptr);
}

}  // namespace

namespace {

// Only a collection made from a catalogue Bible goes, from the book manager and the library
// alike; a publisher's collection, or an id no app collection has, changes nothing.
TEST_F(YouVersionTest, RemovingAnAddedBibleRemovesOnlyCatalogueCollections) {
    // Has no YouVersion id, which makes it a publisher's collection for the removal.
    auto own = addCollection("AAA", {"GEN"});
    auto added = addCollection("YV1", {"GEN"});
    // The Bible id on the library collection is what marks it as coming from the catalogue; the
    // app collection carries no mark of its own here.
    added->getLibBookCollection()->setYouVersionBibleId(59);
    // Has a Bible id but was never registered, so the refusal here comes from the unknown id, not
    // from a missing mark.
    auto stray = std::make_shared<rizezivor::BookCollection>(String(u"NOPE"), common::TomewrightProgram::QELMO);
    stray->setYouVersionBibleId(3);
    auto& client = app::YouVersionManager::shared();
    EXPECT_EQ(client.removeUserAddedYouVersionBookCollection(*own->getLibBookCollection()), nullptr);
    EXPECT_EQ(client.removeUserAddedYouVersionBookCollection(*stray), nullptr);
    ASSERT_EQ(manager().getBookCollections().size(), 2u);

    // A removal answers with the app collection it took out, while a refusal answers null, so a
    // caller can tell the two apart.
    EXPECT_EQ(client.removeUserAddedYouVersionBookCollection(*added->getLibBookCollection()), added);
    ASSERT_EQ(manager().getBookCollections().size(), 1u);
    EXPECT_EQ(manager().getBookCollections().front(), own);
    // Checked in the library as well, since a collection left there would still be found by its id
    // after the manager had dropped it.
    EXPECT_EQ(library->getBookCollectionFromId(u"YV1"), nullptr);
}

}  // namespace
