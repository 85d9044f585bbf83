// The digest manager with a recording uploader, a test clock and a switchable network: when a
// digest goes, what it holds, what stays queued (across launches too) and the settings it keeps.
#include "../support/ScopedDefaults.h"
#include "../support/TempDataHome.h"

#include "analytics/AnalyticsQueueFileImpl.h"
#include "analytics/S3DigestEventManager.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace app {
namespace {

using common::String;

// Runs the digest manager against an uploader that stores each digest with its completion and
// answers when a case tells it to, so a case can hold an upload open, fail it or store it.
// launch() builds a manager over the data folder and settings that earlier launches of the same
// case used, which is how the queue, the device id and the period's start pass from one manager to
// the next. Time moves through mClock, in seconds, and mConnected switches the network. The cases
// queue screen views and compare the digests sent with what the queue still holds.
struct Upload {
    String digest;
    S3Wrapper::SendCompletion completion;
};

class RecordingUploader : public S3Wrapper {
public:
    void registerS3Provider(const String& region, const String& poolId, const String& providerId) override {
        registered.push_back(region + u"|" + poolId + u"|" + providerId);
    }
    void sendDigest(const String& digest, SendCompletion completion) override {
        // The completion is kept and not called: the upload counts as running until the case calls
        // it, with true for stored or false for failed.
        uploads.push_back({digest, std::move(completion)});
    }
    std::vector<String> registered;
    std::vector<Upload> uploads;
};

const double kStart = 1'750'000'000;  // 2025-06-15 15:06:40 UTC

class S3DigestEventManagerTest : public ::testing::Test {
protected:
    /// One launch of the app: a manager started as the plug-in starts it.
    std::unique_ptr<S3DigestEventManager> launch(const String& provider = u"digest-1", const String& period = u"1440") {
        auto manager = std::make_unique<S3DigestEventManager>();
        // The clock goes in first because the launch itself reads it for the start of the period:
        // a digest sent 60 seconds later still carries the minute of the launch.
        manager->now = [this] { return Date(mClock); };
        manager->isConnected = [this] { return mConnected; };
        manager->onInitialize(provider, u"bucket-1", period, u"eu-west-1:pool-1");
        // Set before registerProvider(), so that the registration reaches the recording uploader.
        manager->setS3Wrapper(&mUploader);
        manager->registerProvider();
        return manager;
    }
    static void screenView(S3DigestEventManager& manager, const String& book) {
        manager.handleEvent(u"wk_screen_view", {{u"screenName", platform::Value(book)},
                                                {u"bookCol", platform::Value(String(u"C01"))},
                                                {u"bookId", platform::Value(book)},
                                                {u"chapter", platform::Value(String(u"3"))}});
    }
    /// The books of the screen views the queue holds, in order.
    static std::vector<String> queuedBooks(S3DigestEventManager& manager) {
        std::vector<String> books;
        // Peeking leaves the entries in place, and asking for MaxEntries covers even a full queue.
        // The first-run mark and other kinds of event are passed over.
        for (const auto& event : manager.getQueue().peekFirst(AnalyticsQueueFileImpl::MaxEntries))
            if (event.getEventName() == u"wk_screen_view") books.push_back(event.getProperty(u"bookId"));
        return books;
    }
    static bool names(const Upload& upload, const char* book) {
        return upload.digest.toUtf8().find(book) != std::string::npos;
    }
    static std::shared_ptr<common::JsonObject> parse(const String& text) {
        common::JsonParser parser;
        return parser.parse(text);
    }

    // Both last for the whole case, so managers launched one after another find the same queue
    // files and settings. The managers are locals of the cases and go away before the uploader
    // they point to.
    TempDataHome mHome;
    ScopedDefaults mDefaults;
    RecordingUploader mUploader;
    double mClock = kStart;
    bool mConnected = true;
};

TEST_F(S3DigestEventManagerTest, TheFirstLaunchSendsAtOnceWithTheFirstRunAndTheAppsIdentityFirst) {
    auto manager = launch();
    // The region is the part of the pool id before the colon, while the pool id itself is passed
    // on whole.
    EXPECT_EQ(mUploader.registered, std::vector<String>{u"eu-west-1|eu-west-1:pool-1|digest-1"});
    auto deviceId = mDefaults.store.getText(u"S3_ANALYTICS_digest-1_DEVICE_ID");
    ASSERT_TRUE(deviceId);
    EXPECT_EQ(deviceId->length(), 36);
    mClock += 60;
    screenView(*manager, u"JHN");
    ASSERT_EQ(mUploader.uploads.size(), 1u);
    const String& text = mUploader.uploads[0].digest;
    auto digest = parse(text);
    ASSERT_TRUE(digest);
    // Compared as text because the order of the members matters, which looking them up in the
    // parsed object would not show.
    EXPECT_TRUE(text.toUtf8().starts_with("{\"startTime\":\"20250615T1506Z\",\"period\":1440,\"id\":\"" +
                                          deviceId->toUtf8() + "\"")) << text.toUtf8();
    EXPECT_NE(text.toUtf8().find("\"firstRun\""), std::string::npos) << text.toUtf8();
    EXPECT_TRUE(manager->isUploading());
    // While the upload runs nothing else is sent, and its entries stay until it is stored.
    screenView(*manager, u"ROM");
    EXPECT_EQ(mUploader.uploads.size(), 1u);
    EXPECT_EQ(manager->getQueue().size(), 3u) << "first run and the two views";
    // The digest covered the queue up to JHN, so the first-run mark and JHN leave and ROM remains:
    // 3 - 2 = 1.
    mUploader.uploads[0].completion(true);
    EXPECT_EQ(manager->getQueue().size(), 1u) << "the view that came during the upload stays";
    // The next period starts at 15:07:40, the launch plus 60 seconds, and is written without its
    // seconds.
    EXPECT_EQ(mDefaults.store.getText(u"S3_ANALYTICS_digest-1_START_DATE"), String(u"20250615T1507Z"));
}

TEST_F(S3DigestEventManagerTest, AFailedUploadKeepsItsEventsForTheNextDigest) {
    auto manager = launch();
    screenView(*manager, u"JHN");
    ASSERT_EQ(mUploader.uploads.size(), 1u);
    const std::size_t queued = manager->getQueue().size();
    mUploader.uploads[0].completion(false);
    EXPECT_EQ(manager->getQueue().size(), queued) << "nothing is lost";
    EXPECT_FALSE(manager->isUploading());
    // One minute more than the period of 1440, so the next view is due a digest.
    mClock += 1441 * 60;
    screenView(*manager, u"ROM");
    ASSERT_EQ(mUploader.uploads.size(), 2u);
    const std::string second = mUploader.uploads[1].digest.toUtf8();
    EXPECT_NE(second.find("firstRun"), std::string::npos) << "the earlier digest's events came again: " << second;
    mUploader.uploads[1].completion(true);
    // The second digest covered the two entries of the failed one as well as ROM, so storing it
    // empties the queue.
    EXPECT_EQ(manager->getQueue().size(), 0u);
}

TEST_F(S3DigestEventManagerTest, ThePeriodSpansLaunchesAndAShortFirstLaunchKeepsItsFirstRun) {
    // The launch alone puts the first-run mark into the queue and keeps the start of the period,
    // so both outlive this manager.
    launch().reset();  // a first launch that ends before any event
    mClock += 600 * 60;
    auto second = launch();
    EXPECT_FALSE(second->getFirstRun());
    screenView(*second, u"JHN");
    EXPECT_TRUE(mUploader.uploads.empty()) << "the period of the first launch runs on";
    second.reset();
    mClock += 900 * 60;  // 1,500 minutes after the first launch, each launch shorter than a day
    auto third = launch();
    screenView(*third, u"ROM");
    ASSERT_EQ(mUploader.uploads.size(), 1u);
    const std::string digest = mUploader.uploads[0].digest.toUtf8();
    EXPECT_NE(digest.find("firstRun"), std::string::npos) << digest;
    // The digest starts at the first launch, not at the third one 25 hours later.
    EXPECT_NE(digest.find("\"startTime\":\"20250615T1506Z\""), std::string::npos) << digest;
}

TEST_F(S3DigestEventManagerTest, WithoutANetworkEverythingWaitsInTheQueue) {
    mConnected = false;
    auto manager = launch();
    screenView(*manager, u"JHN");
    manager->pauseResumeHandler(u"Resume");
    EXPECT_TRUE(mUploader.uploads.empty());
    EXPECT_FALSE(manager->getFirstRun()) << "consumed by the first attempt";
    // A first run sends without waiting for the period, but that chance was used up while offline.
    // Back online, JHN and ROM have to wait until the 1440 minutes are over.
    mConnected = true;
    screenView(*manager, u"ROM");
    EXPECT_TRUE(mUploader.uploads.empty()) << "now the period decides";
    manager.reset();
    mClock += 1441 * 60;
    auto next = launch();
    screenView(*next, u"GEN");
    ASSERT_EQ(mUploader.uploads.size(), 1u);
    const std::string digest = mUploader.uploads[0].digest.toUtf8();
    EXPECT_NE(digest.find("firstRun"), std::string::npos) << digest;
}

TEST_F(S3DigestEventManagerTest, SessionsRunFromResumeToPauseRoundedToSeconds) {
    // Offline, nothing leaves the queue, so after each pause its last entry is the session just
    // ended.
    mConnected = false;
    auto manager = launch();
    // Halves round up, and a session that rounds to 0 seconds is still queued. 1.5 is exact in
    // binary and adds to the clock without loss, so the last case tests the half itself.
    const std::vector<std::pair<double, std::int64_t>> cases = {{0.499, 0}, {1.499, 1}, {1.5, 2}};
    for (auto [length, seconds] : cases) {
        manager->pauseResumeHandler(u"Resume");
        mClock += length;
        manager->pauseResumeHandler(u"Pause");
        auto events = manager->getQueue().peekFirst(100);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().getEventName(), u"wk_session");
        EXPECT_EQ(events.back().getMetric(u"sessionDuration"), seconds) << length;
        EXPECT_FALSE(manager->getSessionStartTime());
    }
    const std::size_t before = manager->getQueue().size();
    manager->pauseResumeHandler(u"Resume");
    manager->pauseResumeHandler(u"Resume");
    // A state that is neither of the two names used above adds no event either.
    manager->pauseResumeHandler(u"Other");
    EXPECT_EQ(manager->getQueue().size(), before) << "a second resume drops the first session without an event";
    // Kinds the digest does not take are not queued.
    manager->handleEvent(u"wk_share_content", {{u"contentType", platform::Value(String(u"text"))}});
    manager->handleEvent(u"", {});
    EXPECT_EQ(manager->getQueue().size(), before);
}

TEST_F(S3DigestEventManagerTest, PeriodTextsAndRegionsAreReadStrictly) {
    // A whole number with an optional sign is read; a decimal point or letters give no value.
    // Results below 1 are raised to 1, as for -5 and 0, and 99999999999 is held at 2147483647, the
    // largest signed 32-bit number.
    const std::vector<std::pair<String, std::optional<std::int32_t>>> periods = {
        {u"90", 90},  {u"+90", 90}, {u"", std::nullopt}, {u"letters", std::nullopt}, {u"1440.0", std::nullopt},
        {u"-5", 1},   {u"0", 1},    {u"99999999999", 2147483647}, {u"-", std::nullopt}, {String(), std::nullopt},
    };
    for (const auto& [text, minutes] : periods) {
        EXPECT_EQ(S3DigestEventManager::parsePeriod(text), minutes) << text.toUtf8();
    }
    EXPECT_EQ(launch(u"p90", u"90")->getDigestPeriodMinutes(), 90);
    // When parsePeriod() gives no value, the manager falls back to 1440 minutes.
    EXPECT_EQ(launch(u"pLetters", u"abc")->getDigestPeriodMinutes(), 1440);
    auto manager = std::make_unique<S3DigestEventManager>();
    // A pool id without a colon yields an empty region.
    manager->onInitialize(u"x", u"b", u"", u"no-colon");
    EXPECT_EQ(manager->getRegion(), u"");
    // The shape is right, but there is no month 13.
    EXPECT_FALSE(S3DigestEventManager::parseDate(u"20251315T1506Z"));
    // As long as a valid text, 14 characters, but with the T one place too early, so a check of
    // the length alone would let it through.
    EXPECT_FALSE(S3DigestEventManager::parseDate(u"2025061T15061Z"));
    // The text has no seconds, so it reads back as 15:06:00, 40 seconds before kStart: 1750000000
    // - 40 = 1749999960.
    EXPECT_EQ(S3DigestEventManager::parseDate(u"20250615T1506Z")->timeIntervalSince1970(), 1'749'999'960);
}

TEST_F(S3DigestEventManagerTest, EachProviderHasItsOwnQueueDeviceAndFirstRun) {
    mConnected = false;
    auto first = launch(u"digest-1");
    auto second = launch(u"digest/../2");
    EXPECT_TRUE(second->getFirstRun());
    screenView(*first, u"JHN");
    // Its own first-run mark and JHN; nothing of the second provider's is counted.
    EXPECT_EQ(first->getQueue().size(), 2u);
    EXPECT_EQ(second->getQueue().size(), 1u) << "only its own first run";
    EXPECT_NE(mDefaults.store.getText(u"S3_ANALYTICS_digest-1_DEVICE_ID"),
              mDefaults.store.getText(u"S3_ANALYTICS_digest/../2_DEVICE_ID"));
    auto* file = dynamic_cast<AnalyticsQueueFileImpl*>(&second->getQueue());
    ASSERT_TRUE(file && file->fileUrl());
    // The slashes become underscores and the dots stay, which leaves a single path component. The
    // settings keys above use the id as it was given.
    EXPECT_EQ(file->fileUrl()->filename(), "digest_.._2.s3evt") << "the id cannot leave the folder";
}

TEST_F(S3DigestEventManagerTest, ADigestWithoutEventsIsNotUploadedAndRestartsThePeriod) {
    auto manager = std::make_unique<S3DigestEventManager>();
    manager->now = [this] { return Date(mClock); };
    manager->isConnected = [] { return true; };
    // The manager works with the queue handed to it here. As that one holds no entries, even the
    // first run produces a digest without events.
    manager->setQueue(std::make_unique<AnalyticsQueueFileImpl>());  // never opened: a closed queue
    manager->onInitialize(u"closed", u"b", u"1", u"eu-west-1:p");
    manager->setS3Wrapper(&mUploader);
    // Two minutes, past the period of one minute given above.
    mClock += 120;
    screenView(*manager, u"JHN");
    EXPECT_TRUE(mUploader.uploads.empty());
    EXPECT_EQ(manager->getDigestStartTime().timeIntervalSince1970(), mClock);
}

// A full queue drops its oldest entry for each new one, including entries of the digest being
// uploaded: once it is stored, the entries up to its last leave, and the views that came during
// the upload stay for the next digest.
TEST_F(S3DigestEventManagerTest, ViewsQueuedDuringAnUploadOfAFullQueueStayForTheNextDigest) {
    auto manager = launch();
    auto* file = dynamic_cast<AnalyticsQueueFileImpl*>(&manager->getQueue());
    ASSERT_TRUE(file && file->fileUrl());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file->fileUrl()->c_str(), &db), SQLITE_OK);
    // Counts from 2 to MaxEntries and inserts a copy of the one entry the launch queued for each
    // number. With a limit of 5 that would be 2, 3, 4 and 5: four copies beside the original, so
    // exactly full. Writing straight into the file starts no digest.
    const std::string fill = "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                             std::to_string(AnalyticsQueueFileImpl::MaxEntries) +
                             ") INSERT INTO queue (entry) SELECT (SELECT entry FROM queue LIMIT 1) FROM n";
    ASSERT_EQ(sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_EQ(manager->getQueue().size(), AnalyticsQueueFileImpl::MaxEntries);
    screenView(*manager, u"JHN");
    ASSERT_EQ(mUploader.uploads.size(), 1u);
    // Each of these pushes out an entry the running digest covers, so by the end the queue holds
    // three entries fewer of that digest and three views that are not in it.
    for (const char16_t* book : {u"ROM", u"GEN", u"EXO"}) screenView(*manager, book);
    EXPECT_EQ(manager->getQueue().size(), AnalyticsQueueFileImpl::MaxEntries) << "the cap holds during the upload";
    // Removing as many entries as the digest covered would be wrong here: the queue is back at
    // MaxEntries, so that count would take the three new views too.
    mUploader.uploads[0].completion(true);
    EXPECT_EQ(queuedBooks(*manager), (std::vector<String>{u"ROM", u"GEN", u"EXO"}));
}

// Two programs over one data folder (two managers of one provider) queue into one file: while one
// uploads the queued events, the other sends none of them; once the upload ends, failed or
// stored, the other sends what is still queued, and each event leaves the queue once.
TEST_F(S3DigestEventManagerTest, OfTwoProgramsOverOneFolderOnlyOneSendsTheQueuedEvents) {
    // Not the first run, whose digest says only that.
    mDefaults.store.set(u"S3_ANALYTICS_digest-1_DEVICE_ID", platform::Value(String(u"device-1")));
    // Offline, both managers can queue a view without either sending a digest.
    mConnected = false;
    auto first = launch();
    auto second = launch();
    screenView(*first, u"JHN");
    screenView(*second, u"ROM");
    mConnected = true;
    mClock += 1441 * 60;  // both periods have run out
    screenView(*first, u"GEN");
    ASSERT_EQ(mUploader.uploads.size(), 1u);
    // The second manager is online and its period is over, yet it must hold back while the first
    // one's upload covers the head of the queue. EXO is queued all the same.
    screenView(*second, u"EXO");
    ASSERT_EQ(mUploader.uploads.size(), 1u) << "the other program's digest sent the same events again: "
                                            << mUploader.uploads.back().digest.toUtf8();
    mUploader.uploads[0].completion(false);
    // The clock has not moved, so this digest shows that the attempt held back at EXO did not
    // restart the second manager's period.
    screenView(*second, u"LUK");
    ASSERT_EQ(mUploader.uploads.size(), 2u) << "a failed upload leaves the head to the other program";
    for (const char* book : {"JHN", "ROM", "GEN", "EXO", "LUK"})
        EXPECT_TRUE(names(mUploader.uploads[1], book)) << book << " in " << mUploader.uploads[1].digest.toUtf8();
    // Queued behind the five entries the second manager is uploading, so it is not part of that
    // digest.
    screenView(*first, u"ACT");
    mUploader.uploads[1].completion(true);
    EXPECT_EQ(queuedBooks(*first), std::vector<String>{u"ACT"}) << "what came during the upload stays";
    mClock += 1441 * 60;
    screenView(*first, u"MRK");
    ASSERT_EQ(mUploader.uploads.size(), 3u);
    // LUK was the last entry of the stored digest; finding it again would mean that the first
    // manager resends what the second one stored.
    EXPECT_FALSE(names(mUploader.uploads[2], "LUK")) << mUploader.uploads[2].digest.toUtf8();
    EXPECT_TRUE(names(mUploader.uploads[2], "ACT") && names(mUploader.uploads[2], "MRK"));
}

}  // namespace
}  // namespace app
