// Chapters of an added Bible through the book model: fetched from the platform stand-in on
// first use and read like the publication's own, then read from the cache by a fresh client
// (as after a restart) without a request; a failure leaves the chapter unloaded and says why.
#include "ManagerTestSupport.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/YouVersionBookChapters.h"
#include "context/Constants.h"
#include "tests/YouVersion/PlatformStandIn.h"
#include "platform/core/NotificationCenter.h"

#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/config/YouVersionConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

using common::String;
using managertest::ManagerFixture;
using nlohmann::json;
namespace fs = std::filesystem;

class YouVersionBookChaptersTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        mStore = folder / "YouVersion";
        library->getYouVersionConfig().setAppKey(u"pub-key");
        app::YVBibleItem bible;
        bible.id = 206;
        bible.abbreviation = u"WEB";
        app::YVBookItem jonah{u"JON", u"Jonah", u"The Book of Jonah", u"Jon",
                              app::YVChapterItems({app::YVChapterItem{u"JON.1", u"JON.1", String(), std::nullopt},
                                                   app::YVChapterItem{u"JON.2", u"JON.2", String(), std::nullopt}}),
                              app::YVChapterItem{u"JON.INTRO", u"JON.INTRO", String(), std::nullopt}, String(),
                              String()};
        mCollection = manager().addBookCollection_bibleItem_booksItem(bible, app::YVBookItems({jonah}));
        ASSERT_NE(mCollection, nullptr);
        mBook = mCollection->getBookById(u"JON");
        ASSERT_NE(mBook, nullptr);
    }

    std::unique_ptr<app::YouVersionBookChapters> chapters(const PlatformStandIn& standIn) {
        auto http = std::make_shared<app::CurlYouVersionHttp>(app::CurlLibrary::shared(),
                                                              app::CurlYouVersionHttp::Options{.allowLoopbackHttp = true});
        auto client = std::make_shared<app::YouVersionClient>(
            http, app::YouVersionClient::Settings{standIn.base(), [] { return String(u"pub-key"); }});
        return std::make_unique<app::YouVersionBookChapters>(app::YouVersionBookChapters::Settings{client, mStore});
    }
    std::shared_ptr<rizezivor::Chapter> chapter(int number) { return mBook->getLibBook()->getChapter(number); }

    fs::path mStore;
    std::shared_ptr<app::BookCollection> mCollection;
    std::shared_ptr<app::Book> mBook;
};

const char* kJonah1 =
    "<div><div class=\"p\"><span class=\"yv-v\" v=\"1\"></span><span class=\"yv-vlbl\">1</span>Now the word "
    "came to Jonah.<span class=\"yv-v\" v=\"2\"></span><span class=\"yv-vlbl\">2</span>Arise, go.</div></div>";

TEST_F(YouVersionBookChaptersTest, AChapterIsFetchedOnceAndComesFromTheCacheAfterARestart) {
    PlatformStandIn standIn;
    standIn.script({{"/v1/bibles/206/passages/JON.1", {{{"status", 200}, {"json", {{"content", kJonah1}}}}}}});
    auto first = chapters(standIn);
    auto one = chapter(1);
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(first->shouldLoadChapterFromYouVersion(mCollection, mBook, one));
    EXPECT_FALSE(first->loadYouVersionChapterIfNeeded(mCollection, mBook, one)) << "nothing cached yet";
    ASSERT_TRUE(first->requestChapterForReferenceIfNeeded_bc_book_chapter(*mCollection, *mBook, one))
        << first->lastError().toUtf8();
    EXPECT_TRUE(one->isLoaded());
    EXPECT_EQ(standIn.log().size(), 1u);
    EXPECT_TRUE(fs::exists(mStore / "bible-206" / "JON-1.yvr"));
    EXPECT_FALSE(first->requestChapterForReferenceIfNeeded_bc_book_chapter(*mCollection, *mBook, one))
        << "a loaded chapter is not asked again";

    // After a restart: the chapter is empty again and a new client reads it from the file.
    one->clear();
    one->setLoaded(false);
    standIn.script({{"/v1/bibles/206/passages/JON.1", {{{"status", 500}}}}});
    auto restarted = chapters(standIn);
    EXPECT_TRUE(restarted->loadYouVersionChapterIfNeeded(mCollection, mBook, one));
    EXPECT_TRUE(one->isLoaded());
    EXPECT_TRUE(standIn.log().empty());
}

TEST_F(YouVersionBookChaptersTest, AFailureLeavesTheChapterUnloadedAndSaysWhy) {
    PlatformStandIn standIn;
    standIn.script({{"/v1/bibles/206/passages/JON.2", {{{"status", 403}, {"json", {{"message", "Key revoked"}}}}}}});
    auto source = chapters(standIn);
    auto two = chapter(2);
    ASSERT_NE(two, nullptr);
    EXPECT_FALSE(source->requestChapterForReferenceIfNeeded_bc_book_chapter(*mCollection, *mBook, two));
    EXPECT_FALSE(two->isLoaded());
    EXPECT_EQ(source->lastError(), String(u"Key revoked"));
    EXPECT_FALSE(fs::exists(mStore / "bible-206" / "JON-2.yvr"));

    // Without an app key nothing is asked.
    library->getYouVersionConfig().setAppKey(u"");
    EXPECT_FALSE(source->shouldLoadChapterFromYouVersion(mCollection, mBook, two));
    EXPECT_FALSE(source->requestChapterForReferenceIfNeeded_bc_book_chapter(*mCollection, *mBook, two));
    EXPECT_EQ(standIn.log().size(), 1u);
}

TEST_F(YouVersionBookChaptersTest, AnIntroductionIsMarkedLoadedOnce) {
    PlatformStandIn standIn;
    standIn.script({{"/v1/bibles/206/passages/JON.INTRO",
                     {{{"status", 200}, {"json", {{"content", "<div><div class=\"ip\">About Jonah.</div></div>"}}}}}}});
    auto source = chapters(standIn);
    std::shared_ptr<rizezivor::Chapter> intro = mBook->getLibBook()->getIntroduction();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(source->requestChapterForReferenceIfNeeded_bc_book_chapter(*mCollection, *mBook, intro))
        << source->lastError().toUtf8();
    // It has no chapter line, yet counts as loaded: later uses neither read nor fetch it again.
    EXPECT_TRUE(intro->isLoaded());
    EXPECT_FALSE(source->loadYouVersionChapterIfNeeded(mCollection, mBook, intro));
    EXPECT_EQ(standIn.log().size(), 1u);
}

// The compare-versions page and the reference popups ask the book manager for chapters of added
// Bibles on the main thread: a platform that never answers must leave the main queue running,
// the page showing what it has, and its failure reach the reader once the connection ends.
TEST_F(YouVersionBookChaptersTest, TheScreensEntriesLeaveTheMainQueueRunningWhileThePlatformIsSilent) {
    using Fetched = app::BookManager::ChaptersFetched;
    struct Case {
        const char* name;
        bool answers;  // false: the platform holds the request until it is stopped
        // Asks for chapter 1 of Jonah; answers whether a fetch is under way.
        std::function<bool(app::BookManager&, Fetched)> ask;
    };
    auto popup = [this](app::BookManager& books, Fetched done) {
        rizezivor::Links links;
        return books
            .getHtmlForRizezivorReference_reference_links_currentBc(
                rizezivor::Reference(mCollection->getBCId(), u"JON", 1, u"1"), links, mCollection, std::move(done))
            .isEmpty();
    };
    const std::vector<Case> cases = {
        {"compare versions, silent", false,
         [](app::BookManager& books, Fetched done) {
             return books.loadChaptersIfNeeded_bookId_chapterNumber(u"JON", 1, std::move(done));
         }},
        {"reference popup, silent", false, popup},
        {"reference popup, answered", true, popup},
    };
    int banners = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto token = center.addObserver(app::Constants::ErrorBannerNotification,
                                          [&banners](const platform::Notification&) { ++banners; });
    const std::shared_ptr<void> unobserve(nullptr, [&center, token](void*) { center.removeObserver(token); });
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        banners = 0;
        auto one = chapter(1);
        ASSERT_NE(one, nullptr);
        one->clear();
        one->setLoaded(false);
        fs::remove_all(mStore);
        auto standIn = std::make_unique<PlatformStandIn>();
        json answer = test.answers ? json{{"status", 200}, {"json", {{"content", kJonah1}}}}
                                   : json{{"status", 200}, {"delay", 600}, {"json", {{"content", kJonah1}}}};
        standIn->script({{"/v1/bibles/206/passages/JON.1", {answer}}});
        auto client = chapters(*standIn);
        app::YouVersionManager::setShared(client.get());
        const std::shared_ptr<void> unshare(nullptr, [](void*) { app::YouVersionManager::setShared(nullptr); });

        std::optional<bool> fetched;
        bool freeMeanwhile = false;
        queue.post([&] { freeMeanwhile = !fetched && banners == 0; });
        EXPECT_TRUE(test.ask(manager(), [&fetched](bool any) { fetched = any; }));
        queue.runPending();
        EXPECT_TRUE(freeMeanwhile) << "the main thread waited for the platform";

        // A silent platform ends when it stops: the failure comes back and is shown.
        if (!test.answers) standIn.reset();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fetched && std::chrono::steady_clock::now() < deadline) queue.waitAndRun(std::chrono::seconds(1));
        ASSERT_TRUE(fetched.has_value()) << "the fetch never answered";
        EXPECT_EQ(*fetched, test.answers);
        EXPECT_EQ(one->isLoaded(), test.answers);
        EXPECT_EQ(banners, test.answers ? 0 : 1);
        if (test.answers) {
            EXPECT_FALSE(test.ask(manager(), {})) << "the page is built from the fetched chapter";
        }
    }
}

}  // namespace
