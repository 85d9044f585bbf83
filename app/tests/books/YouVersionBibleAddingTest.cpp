// Adding a platform Bible through the book model against the platform stand-in: the collection
// registered on the main thread and its file written; one add per Bible at a time; the stored
// Bibles read again at the next start, a damaged one skipped and told without hiding the
// others; removal with the folder; a failed chapter fetch shown in the reading screen's banner.
#include "ManagerTestSupport.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/YouVersionBookChapters.h"
#include "common/io/InputLimits.h"
#include "context/Constants.h"
#include "platform/core/NotificationCenter.h"
#include "tests/YouVersion/PlatformStandIn.h"

#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/config/YouVersionConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using common::String;
using managertest::ManagerFixture;
using nlohmann::json;
using Outcome = app::YouVersionManager::AddOutcome;
namespace fs = std::filesystem;

class YouVersionBibleAddingTest : public ManagerFixture {
protected:
    static void SetUpTestSuite() { sStandIn = new PlatformStandIn(); }
    static void TearDownTestSuite() {
        delete sStandIn;
        sStandIn = nullptr;
    }
    void SetUp() override {
        ManagerFixture::SetUp();
        mStore = folder / "YouVersion";
        library->getYouVersionConfig().setAppKey(u"pub-key");
    }

    std::unique_ptr<app::YouVersionBookChapters> client(bool withAdmin = true) {
        auto http = std::make_shared<app::CurlYouVersionHttp>(app::CurlLibrary::shared(),
                                                              app::CurlYouVersionHttp::Options{.allowLoopbackHttp = true});
        auto yv = std::make_shared<app::YouVersionClient>(
            http, app::YouVersionClient::Settings{sStandIn->base(), [] { return String(u"pub-key"); }});
        app::YouVersionBookChapters::Settings settings{yv, mStore};
        if (withAdmin) {
            settings.admin = [] {
                return std::optional<app::YouVersionClient::AdminCredentials>({u"admin-key", u"dev", u"secret"});
            };
        }
        settings.packageName = u"org.example.reader";
        return std::make_unique<app::YouVersionBookChapters>(settings);
    }

    /// Every step of adding Bible id answered, the Bible's abbreviation as given.
    static json answers(int id, const std::string& abbreviation) {
        std::string bible = "/v1/bibles/" + std::to_string(id);
        return {
            {bible, {{{"status", 200}, {"json", {{"id", id}, {"abbreviation", abbreviation}}}}}},
            {"/auth/token", {{{"status", 200}, {"json", {{"access_token", "t"}, {"expires_in", 3600}}}}}},
            {"/admin/developers/dev/apps:connect", {{{"status", 204}, {"body", ""}}}},
            {bible + "/books",
             {{{"status", 200},
               {"json", {{"data",
                          {{{"id", "JON"},
                            {"title", "Jonah"},
                            {"chapters", {{{"id", "1"}, {"passage_id", "JON.1"}}, {{"id", "2"}, {"passage_id", "JON.2"}}}}},
                           {{"id", "RUT"}, {"title", "Ruth"}, {"chapters", {{{"id", "1"}, {"passage_id", "RUT.1"}}}}}}}}}}}},
        };
    }
    static app::YVBibleItem chosen(int id, const std::string& abbreviation) {
        app::YVBibleItem bible;
        bible.id = id;
        bible.abbreviation = String::fromUtf8(abbreviation);
        bible.title = u"A \"Tale\" <of> & more";
        return bible;
    }
    /// Runs the main queue until each add has answered.
    std::vector<Outcome> add(app::YouVersionBookChapters& yv, const std::vector<app::YVBibleItem>& bibles) {
        std::vector<Outcome> outcomes;
        for (const auto& bible : bibles) yv.addBookCollection(bible, [&](const Outcome& o) { outcomes.push_back(o); });
        while (outcomes.size() < bibles.size() && queue.waitAndRun(std::chrono::seconds(20))) {
        }
        return outcomes;
    }
    /// As after a restart: the added collections leave memory, the store stays.
    void forgetAddedCollections() {
        for (const auto& collection : manager().getBookCollections()) {
            if (collection->hasYouVersionBibleId()) {
                manager().removeBookCollection(collection);
                return forgetAddedCollections();
            }
        }
    }

    fs::path mStore;
    static PlatformStandIn* sStandIn;
};

PlatformStandIn* YouVersionBibleAddingTest::sStandIn = nullptr;

TEST_F(YouVersionBibleAddingTest, AnAddedBibleIsStoredAndComesBackAtTheNextStart) {
    sStandIn->script(answers(206, "W\"E<B&"));
    auto yv = client();
    // The second request for the same Bible waits for the first: one set of requests.
    auto outcomes = add(*yv, {chosen(206, "W\"E<B&"), chosen(206, "W\"E<B&")});
    ASSERT_EQ(outcomes.size(), 2u);
    ASSERT_TRUE(outcomes[0].error.isNull()) << outcomes[0].error.toUtf8();
    EXPECT_EQ(outcomes[1].collectionId, outcomes[0].collectionId);
    EXPECT_EQ(sStandIn->log().size(), 4u);
    const String id = outcomes[0].collectionId;
    auto added = manager().getBookCollectionById_id(id);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getYouVersionBibleId(), 206);
    EXPECT_EQ(added->getLibBookCollection()->getAbbrev().getFirstText(), String(u"W\"E<B&")) << "the abbreviation stays the name";

    fs::path file = mStore / "bible-206" / "book-collection.xml";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(std::system(("xmllint --noout '" + file.string() + "'").c_str()), 0);

    // A chapter read now comes from the cache after the restart.
    json passage = answers(206, "WEB");
    passage["/v1/bibles/206/passages/JON.1"] = {
        {{"status", 200},
         {"json", {{"content", "<div><div class=\"p\"><span class=\"yv-v\" v=\"1\"></span><span class=\"yv-vlbl\">"
                               "1</span>Now the word came to Jonah.</div></div>"}}}}};
    sStandIn->script(passage);
    auto addedJonah = added->getBookById(u"JON");
    ASSERT_TRUE(yv->requestChapterForReferenceIfNeeded_bc_book_chapter(*added, *addedJonah,
                                                                        addedJonah->getLibBook()->getChapter(1)));

    // Adding it again asks nothing.
    sStandIn->script(answers(206, "WEB"));
    EXPECT_EQ(add(*yv, {chosen(206, "WEB")})[0].collectionId, id);
    EXPECT_TRUE(sStandIn->log().empty());

    forgetAddedCollections();
    ASSERT_FALSE(library->hasBookCollectionWithYouVersionBibleId(206));
    auto restarted = client();
    EXPECT_EQ(restarted->loadUserAddedBookCollections(), 1);
    auto loaded = library->getBookCollectionFromYouVersionBibleId(206);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getId(), id);
    auto jonah = loaded->getBook(u"JON");
    ASSERT_NE(jonah, nullptr);
    EXPECT_EQ(jonah->getFilename(), String(u"JON.yvr"));
    ASSERT_NE(jonah->getChapter(2), nullptr) << "the chapters are made, their text comes later";
    EXPECT_FALSE(jonah->getChapter(2)->isLoaded());
    EXPECT_EQ(restarted->loadUserAddedBookCollections(), 0) << "a loaded Bible is not loaded twice";

    // Its app collection, as the context makes it at start; the chapter is read without a request.
    auto again = std::make_shared<app::BookCollection>(id, context);
    app::BookCollection::loadBookCollection_bc_writer(*again, context->getDisplayWriter());
    manager().addBookCollection(again);
    sStandIn->script({{"/v1/bibles/206/passages/JON.1", {{{"status", 500}}}}});
    auto chapterOne = jonah->getChapter(1);
    auto appJonah = again->getBookById(u"JON");
    ASSERT_NE(appJonah, nullptr);
    EXPECT_TRUE(restarted->requestChapterForReferenceIfNeeded_bc_book_chapter(*again, *appJonah, chapterOne));
    EXPECT_TRUE(chapterOne->isLoaded());
    EXPECT_TRUE(sStandIn->log().empty()) << "from the cache";
}

TEST_F(YouVersionBibleAddingTest, ADamagedStoredBibleIsSkippedAndHidesNoOther) {
    sStandIn->script(answers(300, "GOOD"));
    auto yv = client();
    ASSERT_TRUE(add(*yv, {chosen(300, "GOOD")})[0].error.isNull());
    fs::path good = mStore / "bible-300" / "book-collection.xml";
    std::string text;
    {
        std::ifstream in(good, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    forgetAddedCollections();
    const int before = library->getBookCollections().size();
    // Cut short; another Bible's file in this folder; not XML at all; a collection with more
    // after it; over the size a definition may have. Each with what the reader is told of it.
    struct Damaged {
        std::string name;
        std::string content;
        const char* told;
    };
    const std::vector<Damaged> damaged{
        {"bible-301", text.substr(0, text.size() / 2), "is damaged"},
        {"bible-302", text, "is damaged"},
        {"bible-303", "\x1f\x8b not a collection", "is damaged"},
        // Read whole into the library before the parser fails on what follows it.
        {"bible-304", text + text, "is damaged"},
        {"bible-306", std::string(common::InputLimits::MaxDefinitionBytes + 1, ' '), "is too large"},
    };
    for (const auto& bible : damaged) {
        fs::create_directories(mStore / bible.name);
        std::ofstream(mStore / bible.name / "book-collection.xml", std::ios::binary) << bible.content;
    }
    // A chapter cached after its Bible was removed: a folder without a Bible, nothing to tell.
    fs::create_directories(mStore / "bible-305");
    std::ofstream(mStore / "bible-305" / "JON-1.yvr", std::ios::binary) << "cached";
    const std::size_t problemsBefore = context->getLoadProblems().size();
    EXPECT_EQ(client()->loadUserAddedBookCollections(), 1);
    EXPECT_EQ(library->getBookCollections().size(), before + 1) << "no part of a damaged file stays";
    EXPECT_NE(library->getBookCollectionFromYouVersionBibleId(300), nullptr);
    for (const auto& bible : damaged) EXPECT_TRUE(fs::exists(mStore / bible.name)) << "left on disk: " << bible.name;
    // The reader is told of each added Bible that is gone from the list, by its number.
    const common::StringList problems = context->getLoadProblems();
    std::vector<std::string> told;
    for (std::size_t i = problemsBefore; i < problems.size(); ++i) told.push_back(problems[i].toUtf8());
    std::vector<std::string> expected;
    for (const auto& bible : damaged) {
        expected.push_back("A Bible you added (number " + bible.name.substr(6) +
                           " of the Bible platform) is not shown: its stored file " + bible.told + ".");
    }
    EXPECT_EQ(told, expected);
}

TEST_F(YouVersionBibleAddingTest, FailuresKeepNothingAndSayWhy) {
    auto yv = client();
    // A store that cannot be written: the collection is not kept for this run either.
    std::ofstream(mStore.string(), std::ios::binary) << "a file where the folder goes";
    sStandIn->script(answers(400, "NOPE"));
    Outcome unsaved = add(*yv, {chosen(400, "NOPE")})[0];
    EXPECT_EQ(unsaved.code, 7);
    EXPECT_EQ(unsaved.error, String(u"Error Unable to save Book Collection XML to file"));
    EXPECT_FALSE(library->hasBookCollectionWithYouVersionBibleId(400));
    EXPECT_EQ(manager().getBookCollectionById_id(u"NOPE"), nullptr);
    fs::remove(mStore);

    // Without admin credentials nothing is sent.
    sStandIn->script(answers(401, "NOKEY"));
    Outcome noAdmin = add(*client(false), {chosen(401, "NOKEY")})[0];
    EXPECT_FALSE(noAdmin.error.isNull());
    EXPECT_TRUE(sStandIn->log().empty());

    // Ids outside the stored range are refused before anything is sent.
    for (int id : {0, -3, 1'000'000}) {
        Outcome refused = add(*yv, {chosen(id, "X")})[0];
        EXPECT_EQ(refused.code, 5) << id;
        EXPECT_EQ(refused.error, String(u"Error YouVersion Bible ID is not valid: ").appendNumber(id) + u" ");
    }
    EXPECT_TRUE(sStandIn->log().empty());

    // A platform failure reaches the caller with the platform's message.
    json notFound = answers(402, "GONE");
    notFound["/v1/bibles/402/books"] = {{{"status", 404}, {"json", {{"message", "No such Bible"}}}}};
    sStandIn->script(notFound);
    Outcome gone = add(*yv, {chosen(402, "GONE")})[0];
    EXPECT_EQ(gone.code, 404);
    EXPECT_EQ(gone.error, String(u"No such Bible"));
    EXPECT_FALSE(fs::exists(mStore / "bible-402"));
}

/// A publication switch while a Bible is on its way (the next publication's context shared
/// before the platform's answer is taken): the Bible chosen in the previous publication is
/// neither shown nor stored for the next one, whose start would read it back, and the wait
/// ends with a failure said to the reader.
TEST_F(YouVersionBibleAddingTest, AnAddThatOutlivesItsPublicationKeepsNothing) {
    sStandIn->script(answers(207, "NEXT"));
    auto yv = client();
    std::vector<Outcome> outcomes;
    yv->addBookCollection(chosen(207, "NEXT"), [&](const Outcome& o) { outcomes.push_back(o); });
    auto nextLibrary = common::create<ios::AppLibraryIOS>(common::TomewrightProgram::QELMO);
    auto next = app::Vedodurod::create(nextLibrary, fileManager, factory);
    app::Vedodurod::setSharedInstance(next);
    while (outcomes.empty() && queue.waitAndRun(std::chrono::seconds(20))) {
    }
    app::Vedodurod::setSharedInstance(context);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].code, 7);
    EXPECT_FALSE(outcomes[0].error.isNull());
    EXPECT_FALSE(nextLibrary->hasBookCollectionWithYouVersionBibleId(207));
    EXPECT_EQ(next->getBookManager().getBookCollectionById_id(u"NEXT"), nullptr);
    EXPECT_FALSE(library->hasBookCollectionWithYouVersionBibleId(207));
    EXPECT_FALSE(fs::exists(mStore / "bible-207"));
}

TEST_F(YouVersionBibleAddingTest, RemovalDeletesTheFolderWithItsCache) {
    sStandIn->script(answers(500, "GONE"));
    auto yv = client();
    Outcome added = add(*yv, {chosen(500, "GONE")})[0];
    ASSERT_TRUE(added.error.isNull());
    std::ofstream(mStore / "bible-500" / "JON-1.yvr") << "cached";
    auto collection = library->getBookCollectionFromYouVersionBibleId(500);
    ASSERT_NE(collection, nullptr);
    ASSERT_NE(yv->removeUserAddedYouVersionBookCollection(*collection), nullptr);
    EXPECT_FALSE(fs::exists(mStore / "bible-500"));
    EXPECT_FALSE(library->hasBookCollectionWithYouVersionBibleId(500));
    EXPECT_EQ(yv->loadUserAddedBookCollections(), 0);
}

TEST_F(YouVersionBibleAddingTest, AFailedChapterFetchIsShownInTheBanner) {
    sStandIn->script(answers(600, "BANNER"));
    auto yv = client();
    ASSERT_TRUE(add(*yv, {chosen(600, "BANNER")})[0].error.isNull());
    sStandIn->script({{"/v1/bibles/600/passages/JON.1", {{{"status", 403}, {"json", {{"message", "Key revoked"}}}}}}});
    std::vector<String> shown;
    auto& center = platform::NotificationCenter::defaultCenter();
    auto token = center.addObserver(app::Constants::ErrorBannerNotification, [&](const platform::Notification& n) {
        auto text = n.userInfo.count(app::Constants::ErrorBannerTextKey)
                        ? n.userInfo.at(app::Constants::ErrorBannerTextKey).text()
                        : std::nullopt;
        shown.push_back(text.value_or(String(u"(none)")));
    });
    auto collection = manager().getBookCollectionById_id(u"BANNER");
    ASSERT_NE(collection, nullptr);
    auto book = collection->getBookById(u"JON");
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(yv->requestChapterForReferenceIfNeeded_bc_book_chapter(*collection, *book,
                                                                         book->getLibBook()->getChapter(1)));
    center.removeObserver(token);
    EXPECT_EQ(shown, std::vector<String>{String(u"Key revoked")});
}

}  // namespace
