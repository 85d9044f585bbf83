/*
 * Drives the one shared DownloadManager through real transfers from a local server and checks the
 * files, item states and events that come of them. A test hands the manager an item, the transfer
 * runs in the background, and its events reach the test's list only when the test runs the manual
 * main queue; hence the waiting loops. Because the manager outlives each test, SetUp attaches a
 * queue, a subscriber and a pending list, and TearDown must end the transfers before it detaches
 * them. Smaller tests check the queue, status, address, list and text helpers directly, and the
 * last fixture runs a publication switch through the same manager.
 */
#include "Downloads/AppDownloadItem.h"
#include "Downloads/AudioDownloadItem.h"
#include "Downloads/DownloadManager.h"
#include "Downloads/DownloadFailureText.h"
#include "Downloads/FIFOQueue.h"
#include "Downloads/ManagerArchiveFetcher.h"
#include "Downloads/PendingListFile.h"
#include "Downloads/VideoDownloadItem.h"
#include "common/build/TomewrightProgram.h"
#include "common/io/FileLock.h"
#include "common/lang/Create.h"
#include "common/media/MediaAccessMethod.h"
#include "common/media/Video.h"
#include "ios/AppLibraryIOS.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSourceType.h"
#include "common/media/DownloadFailure.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/tests/support/DownloadServer.h"
#include "ApplicationCommon/SupportFolders.h"
#include "context/Constants.h"
#include "container/PublicationSwitch.h"
#include "tests/support/TempDataHome.h"
#include "../container/ZipBuilder.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using app::DownloadEvent;
using app::DownloadManager;
using Type = DownloadEvent::DownloadEventType;

namespace {

TEST(FIFOQueueTest, HandsOutInOrderCompactsAfterFiftyAndPrependsIntoTheFreedPlace) {
    app::FIFOQueue<int> queue;
    EXPECT_FALSE(queue.dequeue());
    for (int i = 0; i < 3; ++i) queue.enqueue(i);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(queue.dequeue(), i);
    EXPECT_FALSE(queue.dequeue());
    EXPECT_TRUE(queue.isEmpty());
    // Handing out an element only moves the front on; the three spent places stay in storage until
    // a later dequeue compacts it.
    EXPECT_EQ(queue.storedCount(), 3u);

    app::FIFOQueue<int> sixty;
    for (int i = 0; i < 60; ++i) sixty.enqueue(i);
    for (int i = 0; i < 50; ++i) sixty.dequeue();
    // 50 places are spent when this call comes. It hands out the 51st and drops all spent places
    // at once, which leaves 60 - 51 = 9 in storage.
    EXPECT_EQ(sixty.dequeue(), 50);  // the 51st
    EXPECT_EQ(sixty.storedCount(), 9u);
    // A copy owns its elements: clearing the queue afterwards must not empty it.
    const auto snapshot = sixty;
    sixty.clear();
    EXPECT_EQ(snapshot.count(), 9);
    // Index 0 means the next waiting element, not the first place in storage, and an index equal
    // to the count gives nothing.
    EXPECT_EQ(snapshot.itemAt(0), snapshot.peek());
    EXPECT_FALSE(snapshot.itemAt(snapshot.count()));

    app::FIFOQueue<char> letters;
    letters.enqueue('a');
    letters.enqueue('b');
    letters.dequeue();
    // The place freed by 'a' takes the 'x', so storage stays at 2 instead of growing to 3.
    letters.prepend('x');
    EXPECT_EQ(letters.storedCount(), 2u);
    EXPECT_EQ(letters.dequeue(), 'x');
    EXPECT_EQ(letters.dequeue(), 'b');

    // A removal takes a waiting element only, never one handed out before it.
    app::FIFOQueue<char> waiting;
    for (char c : {'a', 'b', 'a', 'c'}) waiting.enqueue(c);
    // The first 'a' is handed out here but still lies in storage, since far fewer than fifty
    // places are spent. A removal that searched from the start of storage would find that one and
    // leave the waiting 'a' in the queue.
    waiting.dequeue();
    EXPECT_TRUE(waiting.removeFirst([](char c) { return c == 'a'; }));
    EXPECT_FALSE(waiting.removeFirst([](char c) { return c == 'x'; }));
    EXPECT_EQ(waiting.count(), 2);
    EXPECT_EQ(waiting.dequeue(), 'b');
    EXPECT_EQ(waiting.dequeue(), 'c');
}

TEST(DownloadStatusCheckTest, ReadsStatusAndSmallErrorTexts) {
    TempDataHome home;
    const auto file = home.path / "body";
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the check reads it. Each call replaces the former content.
    const auto write = [&](const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; };
    struct Case {
        const char* what;
        long status;
        std::string preview;
        std::string stored;
        bool success;
        // Only the start of the message is compared; an empty text matches whatever comes, so the
        // successful cases leave the message open.
        std::string starts;
    };
    const std::string html(300, 'h');
    // A 200 fails just when the stored file is small, is text and speaks of an error, in any case
    // of letters. The 494 bytes with "NOT found" are refused, while 500 bytes that are not text
    // pass, and so do 1996 bytes of text ending in "error". An empty file passes as well.
    const std::vector<Case> cases = {
        {"404 with 300 characters", 404, "<html>" + html, "", false, "HTTP error 404 while downloading x.mp3"},
        {"206 is not 200", 206, "", "", false, "HTTP error 206"},
        {"500 bytes saying Not Found", 200, "", std::string(480, ' ') + "page NOT found", false,
         "Server returned small/text payload instead of expected file for x.mp3"},
        {"500 bytes that are not text", 200, "", std::string(500, '\xff'), true, ""},
        {"2000 bytes of text with error", 200, "", std::string(1990, 'a') + " error", true, ""},
        {"empty file", 200, "", "", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.stored);
        const auto check = DownloadManager::validateDownloadStatus(c.status, c.preview, file, u"x.mp3");
        EXPECT_EQ(check.success, c.success);
        // rfind with position 0 can only match at the very start, which makes it a test for a
        // prefix.
        EXPECT_EQ(check.message.toUtf8().rfind(c.starts, 0), 0u) << check.message.toUtf8();
    }
    const auto quoted = DownloadManager::validateDownloadStatus(404, "<html>" + html, file, u"x.mp3");
    EXPECT_TRUE(quoted.message.endsWith(u"..."));
    // The preview has 306 characters, "<html>" and 300 letters. The first 200 are quoted and three
    // dots follow, hence 203.
    EXPECT_EQ(quoted.message.toUtf8().size(), std::string("HTTP error 404 while downloading x.mp3 - response body: ").size() + 203);
    // The last of the 150 letters joins "rror" to form the word the check looks for. At 154 bytes
    // the text is below the 200 quoted at most, so it is shown whole and without dots.
    write(std::string(150, 'e') + "rror");
    const auto whole = DownloadManager::validateDownloadStatus(200, "", file, u"x.mp3");
    EXPECT_FALSE(whole.message.endsWith(u"..."));
}

TEST(DownloadAddressTest, StrictCheckWantsHttpsWithADottedHost) {
    // As with the service's base, http is accepted for the loopback address, port included, and
    // needs no dotted name there.
    for (const char16_t* good : {u"https://audio.example.org/a/b", u"http://127.0.0.1:8080/x"}) {
        EXPECT_TRUE(DownloadManager::isValidURLStrict(good)) << common::String(good).toUtf8();
    }
    // The scheme is compared letter by letter, so even HTTPS in capitals is refused. The others
    // fail on the scheme, an empty host, a host without a dot or user info.
    for (const char16_t* bad : {u"HTTPS://audio.example.org/", u"ftp://audio.example.org/", u"https:///x",
                                u"https://machine/x", u"http://audio.example.org/", u"file:///etc/passwd",
                                u"https://user@audio.example.org/"}) {
        EXPECT_FALSE(DownloadManager::isValidURLStrict(bad)) << common::String(bad).toUtf8();
    }
}

// Two programs over one data folder keep one list: each write carries that program's own changes.
TEST(PendingListFileTest, TwoProgramsListsKeepEachOthersChaptersAndDropOnlyTheirOwn) {
    TempDataHome home;
    const auto path = home.path / "pending.txt";
    // Two objects over one path act as two programs. Each must know which chapters it listed
    // itself, because a chapter absent from its next write is dropped only if it was its own.
    app::PendingListFile first(path);
    app::PendingListFile second(path);
    const app::PendingChapter jonah{u"bc", u"JON", 1};
    const app::PendingChapter ruth{u"bc", u"RUT", 2};
    const app::PendingChapter mark{u"bc", u"MRK", 3};
    ASSERT_TRUE(first.write({jonah, ruth}));
    ASSERT_TRUE(second.write({mark}));
    // The file holds Jonah, Ruth and Mark at this point. This list names neither Jonah nor Mark,
    // but only Jonah goes, since Mark was written by the second object.
    ASSERT_TRUE(first.write({ruth}));  // Jonah's chapter is done
    // The second object does not name Ruth and must leave her in the file. Its other chapter has a
    // tab in the first field, and tabs separate the fields of a line.
    ASSERT_TRUE(second.write({mark, {u"b\tc", u"JON", 4}}));  // a tab would break the line: not kept
    std::vector<std::string> kept;
    for (const auto& chapter : first.read()) kept.push_back(chapter.bookId.toUtf8() + std::to_string(chapter.chapter));
    EXPECT_EQ(kept, (std::vector<std::string>{"RUT2", "MRK3"}));
    // An empty list takes back what this object wrote, here Mark, and does not empty the file.
    ASSERT_TRUE(second.write({}));
    ASSERT_EQ(first.read().size(), 1u);
    EXPECT_EQ(first.read()[0].bookId, u"RUT");
    // Each writes through a temporary file of its own, and leaves none.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(home.path)) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    // The lock file stays beside the list for good; any other name here would be a temporary file
    // left behind.
    EXPECT_EQ(files, (std::vector<std::string>{"pending.txt", "pending.txt.lock"}));
}

/// The manager over the real transfer session, against the download host, with a manual main
/// queue on which every event must arrive.
class DownloadManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.running()) GTEST_SKIP() << "python3 cannot start the download host";
        // The manual queue must be in place before the manager is given work, so that events wait
        // there until a test runs them on its own thread.
        platform::setMainQueue(&queue);
        subscription = manager().downloadPublisher().subscribe([this](const DownloadEvent& event) {
            events.push_back(event);
        });
        manager().setPendingListFile(home.path / "pending.txt");
    }
    void TearDown() override {
        // TearDown runs even when SetUp skipped, and then nothing was attached that could be
        // undone.
        if (!server.running()) return;
        // The first call ends the chapter and those waiting; the second also reaches videos, which
        // run beside the chapter queue.
        manager().cancelAllDownloads();
        manager().cancelForPublicationSwitch();
        // The order matters from here on. Once the transfers are idle nothing new is posted, the
        // events left are delivered while the subscriber still exists, and only then may the
        // subscription and the queue go, since both refer to members of this test object.
        manager().waitUntilIdle(10s);
        queue.runPending();
        manager().downloadPublisher().unsubscribe(subscription);
        manager().setPendingListFile({});
        // A recorder set by a test captures that test's local variables, so it must not outlive
        // the test in the shared manager.
        DownloadManager::setAudioFileRecorder({});
        platform::setMainQueue(nullptr);
    }
    static DownloadManager& manager() { return DownloadManager::sharedInstance(); }

    // The id s1 becomes the prefix of the stored name: c.mp3 of this source ends up as s1_c.mp3.
    std::shared_ptr<common::AudioSource> source(const std::string& path) {
        auto made = std::make_shared<common::AudioSource>(u"s1");
        made->setType(common::AudioSourceType::DOWNLOAD);
        made->setHttpAddress(common::String::fromUtf8(server.url(path)));
        return made;
    }
    // The item gets no address of its own, so the manager has to build one from the source's
    // folder and the file name.
    std::shared_ptr<app::AudioDownloadItem> chapter(const std::string& file, const std::string& folder = "/files/") {
        return std::make_shared<app::AudioDownloadItem>(common::String::fromUtf8(file), u"s1", source(folder), nullptr);
    }
    // With an address set, the query reaches the server as written. Each item made here is named
    // c.mp3, so all of them share the destination s1_c.mp3 and the part .s1_c.mp3.partial.
    std::shared_ptr<app::AudioDownloadItem> served(const std::string& query) {
        auto item = chapter("c.mp3");
        item->setDownloadUrl(common::String::fromUtf8(server.url(query)));
        return item;
    }
    /// Runs the main queue until an event of that type arrives for the item (bounded).
    bool waitFor(Type type, const std::shared_ptr<common::DownloadItem>& item, std::chrono::seconds limit = 30s) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            // The search covers the events since the list was last cleared, so one that came
            // earlier counts at once. Items are compared by pointer: another item for the same
            // chapter does not match.
            for (const auto& event : events) {
                if (event.type == type && event.download == item) return true;
            }
            queue.waitAndRun(50ms);
        }
        return false;
    }
    // The events keep their order of arrival, which lets tests take the last one as the item's
    // final state.
    std::vector<DownloadEvent> eventsOf(const std::shared_ptr<common::DownloadItem>& item) const {
        std::vector<DownloadEvent> found;
        for (const auto& event : events) {
            if (event.download == item) found.push_back(event);
        }
        return found;
    }
    static std::filesystem::path audioFile(const std::string& name) {
        return *app::getCreateSupportDirectory(app::Constants::AudioDirectory, true) / name;
    }
    // sha256sum prints the digest first, and its 64 hexadecimal digits are what is kept. For a
    // file that does not exist the result is empty.
    std::string sha(const std::filesystem::path& file) {
        std::string out;
        if (FILE* pipe = ::popen(("sha256sum '" + file.string() + "'").c_str(), "r")) {
            char buffer[128];
            while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
            ::pclose(pipe);
        }
        return out.substr(0, 64);
    }
    // The server works out the digest of the body it serves for that size, so tests can compare
    // content without holding the bytes themselves.
    std::string servedSha(std::size_t size) { return fetchText(server.url("/_sha256?size=" + std::to_string(size))); }
    static std::string fetchText(const std::string& url) {
        std::string out;
        if (FILE* pipe = ::popen(("curl -s '" + url + "'").c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
            ::pclose(pipe);
        }
        return out;
    }
    /// A publication archive in the served folder: its definition file and a book stored
    /// uncompressed, long enough to be cut in the middle.
    std::filesystem::path servePublication(const std::string& name) {
        const auto folder = home.path / "served";
        std::filesystem::create_directories(folder);
        const std::string zip = buildZip(home.path, {{"Config.xml", "<new/>"},
                                                     {"books/01GEN.usfm", DownloadServer::bodyOf(120000), 0, true}});
        std::ofstream(folder / name, std::ios::binary) << zip;
        return folder / name;
    }

    // One server process serves the whole fixture, so its request log holds what earlier tests
    // asked for too. A test that counts requests has to subtract what was there before.
    static DownloadServer& host() {
        const std::string root = testenv::sourceDir().string();
        static DownloadServer shared(root + "/app/tests/Downloads/audio_service");
        return shared;
    }
    /// A chapter of the audio service (its stand-in's fileset): no book, chapter 0.
    std::shared_ptr<app::AudioDownloadItem> vozo(const char16_t* fileset) {
        auto made = std::make_shared<common::AudioSource>(u"v1");
        made->setType(common::AudioSourceType::VOZO);
        made->setHttpAddress(common::String::fromUtf8(server.url("/service")));
        made->setDbtKey(u"test-key");
        made->setDamId(fileset);
        return std::make_shared<app::AudioDownloadItem>(u"v.mp3", u"v1", made, nullptr);
    }
    TempDataHome home;
    DownloadServer& server = host();
    // This queue belongs to the single test and dies with it, which is why TearDown takes it away
    // from the platform.
    platform::ManualMainQueue queue;
    std::vector<DownloadEvent> events;
    std::uint64_t subscription = 0;
};

TEST_F(DownloadManagerTest, AChapterIsStoredUnderItsNameAndAnnouncedComplete) {
    const auto item = served("/blob?size=250000");
    manager().downloadAudioItem(item);
    // The status changes inside the call itself, before the main queue has run once.
    EXPECT_EQ(item->getStatus(), common::DownloadStatus::DOWNLOADING);
    EXPECT_TRUE(manager().isDownloading());
    ASSERT_TRUE(waitFor(Type::complete, item));
    EXPECT_EQ(item->getStatus(), common::DownloadStatus::DOWNLOAD_SUCCESSFUL);
    EXPECT_EQ(item->getProgress(), 100);
    const auto stored = audioFile("s1_c.mp3");
    EXPECT_EQ(sha(stored), servedSha(250000));
    const auto mine = eventsOf(item);
    // The tag is the server's ETag for this body, quotes included, and the item's last event must
    // carry it.
    EXPECT_EQ(mine.back().eTag, u"\"v1-250000\"");
    int progress = 0;
    for (const auto& event : mine) progress += event.type == Type::progress ? 1 : 0;
    EXPECT_GE(progress, 1);
    // The percentages 0 to 100 make 101 values. 250000 bytes may arrive in many more pieces than
    // that, so progress must be held back while the percentage is unchanged.
    EXPECT_LE(progress, 101);  // at most one per percent
    // What is still queued behind the completion is run first, and then the manager must no longer
    // count the chapter as running.
    queue.runPending();
    EXPECT_FALSE(manager().isDownloading());
}

TEST_F(DownloadManagerTest, ASourceBaseGetsTheEncodedFileNameAsOneSegment) {
    // "41 MAT 01.mp3" at the source's folder: the space travels encoded, the file keeps it.
    auto item = chapter("41 MAT 01.mp3", "/redirect?to=/blob%3Fsize%3D5000&x=");
    manager().downloadAudioItem(item);
    // The guard is needed because calling back() on an empty vector is undefined, and the list is
    // empty if no event ever came.
    ASSERT_TRUE(waitFor(Type::complete, item)) << (events.empty() ? "" : events.back().error.toUtf8());
    EXPECT_TRUE(std::filesystem::exists(audioFile("s1_41 MAT 01.mp3")));
}

TEST_F(DownloadManagerTest, FailuresStoreNothingGiveOneErrorWithItsTextAndTheQueueGoesOn) {
    // A broken transfer is told in a sentence, never in the transport's words; a disk that fills
    // (the chapter's part on /dev/full, which answers every write with ENOSPC) is told as such,
    // with the room the download needs (the file and the 16 MiB kept spare) when the server said
    // the file's length, never as a network failure.
    const std::string kUnreachable = "The server could not be reached, or the connection to it was lost. Check the "
                                     "internet connection and try again.";
    struct Case {
        std::string query;
        DownloadEvent::ErrorKind kind;
        std::string text;
        /// What a screen shows; empty: the description itself.
        std::string reader;
        bool fullDisk = false;
    };
    // 19.1 MB is the file and the spare room together: 2300000 + 16777216 = 19077216 bytes, in
    // units of a million. The chunked answer names no length, so its text has no amount. The two
    // redirects lead to schemes that a download must not follow, and they fail as transfers.
    const std::vector<Case> cases = {
        {"/status/404?len=300", DownloadEvent::ErrorKind::http, "HTTP error 404 while downloading c.mp3",
         "The server does not have this file (404 Not Found)."},
        {"/status/500?len=30&kind=text", DownloadEvent::ErrorKind::http, "HTTP error 500",
         "The server could not send this file (500 Internal Server Error)."},
        {"/text?body=Error%3A%20no%20such%20file", DownloadEvent::ErrorKind::payload, "Server returned small/text",
         "The server sent something other than the file."},
        {"/redirect?to=file:///etc/passwd", DownloadEvent::ErrorKind::transfer, "", kUnreachable},
        {"/redirect?to=ftp://127.0.0.1/a", DownloadEvent::ErrorKind::transfer, "", kUnreachable},
        {"/blob?size=2300000", DownloadEvent::ErrorKind::diskFull, "the disk is full",
         "There is not enough free space on this computer's disk for the download: it needs 19.1 MB. Free some space "
         "and try again.",
         true},
        {"/chunked?size=2300000", DownloadEvent::ErrorKind::diskFull, "the disk is full",
         "There is not enough free space on this computer's disk for the download. Free some space and try again.", true},
    };
    const auto stored = audioFile("s1_c.mp3");
    std::filesystem::create_directories(stored.parent_path());
    // Each case tries to replace this file, and the check at the end of the loop proves that none
    // did.
    std::ofstream(stored) << "the old file";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        events.clear();
        const auto item = served(c.query);
        // The transfer writes its part through this link and so into the full device.
        // create_symlink throws if the path exists, so the second such case also needs the first
        // one's part to have been removed.
        if (c.fullDisk) std::filesystem::create_symlink("/dev/full", platform::TransferSession::stagingPath(stored));
        const auto waiting = chapter("later.mp3");
        waiting->setDownloadUrl(common::String::fromUtf8(server.url("/blob?size=2000")));
        // Both go in with one call, so the second is already waiting when the first fails.
        manager().downloadAudioItems({item, waiting});
        ASSERT_TRUE(waitFor(Type::error, item));
        // A second error for the same failure could still be in the queue, so it is run empty
        // before errors are counted.
        queue.runPending();
        const auto mine = eventsOf(item);
        int errors = 0;
        for (const auto& event : mine) {
            if (event.type != Type::error) continue;
            ++errors;
            EXPECT_EQ(event.errorKind, c.kind);
            // The redirect cases expect no particular start, so for them this is the check that
            // the event has a description at all.
            EXPECT_FALSE(event.error.isEmpty());
            EXPECT_EQ(event.error.toUtf8().rfind(c.text, 0), 0u) << event.error.toUtf8();
            EXPECT_EQ(app::DownloadFailureText::forReader(event).toUtf8(), c.reader.empty() ? event.error.toUtf8() : c.reader);
        }
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(item->getStatus(), common::DownloadStatus::DOWNLOAD_FAILED);
        // The item's own code is the same for each of these failures; what went wrong can be told
        // only from the event's errorKind.
        EXPECT_EQ(item->getDownloadFailureCode(), common::DownloadFailure::DOWNLOAD_FAILURE_UNKNOWN);
        // One failure fails one item: the chapter waiting after it is downloaded still.
        ASSERT_TRUE(waitFor(Type::complete, waiting));
        for (const auto& event : eventsOf(waiting)) {
            EXPECT_NE(event.type, Type::cancelled);
            EXPECT_NE(event.type, Type::error);
        }
        EXPECT_EQ(DownloadServer::readFile(stored), "the old file");
        EXPECT_FALSE(manager().isDownloading());
    }
}

TEST(DownloadFailureTextTest, AStatusIsToldInWordsWithItsNumberAndPhrase) {
    // Some statuses have a sentence of their own or share one, such as 404 with 410 and 429 with
    // 503. Others from 500 up, here 502, say the server could not send the file, and the rest,
    // that it did not. A number without a registered phrase, like 299, stands alone in the
    // brackets.
    const std::vector<std::pair<long, std::string>> cases = {
        {404, "The server does not have this file (404 Not Found)."},
        {410, "The server does not have this file (410 Gone)."},
        {403, "The server does not allow this file to be downloaded (403 Forbidden)."},
        {503, "The server is busy; try again later (503 Service Unavailable)."},
        // Registered after libsoup's table was made: the phrase all the same.
        {429, "The server is busy; try again later (429 Too Many Requests)."},
        {451, "The server did not send this file (451 Unavailable For Legal Reasons)."},
        {504, "The server took too long to answer (504 Gateway Timeout)."},
        {502, "The server could not send this file (502 Bad Gateway)."},
        {206, "The server did not send this file (206 Partial Content)."},
        {299, "The server did not send this file (299)."},
        {-1, "The server did not send this file (-1)."},
    };
    for (const auto& [status, words] : cases) {
        EXPECT_EQ(app::DownloadFailureText::ofStatus(status).toUtf8(), words) << status;
    }
}

TEST_F(DownloadManagerTest, AFileThatCannotBePutInPlaceFailsAndKeepsWhatWasThere) {
    // A folder holds the chapter's name: the rename over it fails.
    const auto stored = audioFile("s1_c.mp3");
    // The body arrives whole here and only the last step, the move to the final name, fails. A
    // file cannot be renamed over a folder, and the file inside shows that the folder was not
    // cleared to make room.
    std::filesystem::create_directories(stored);
    std::ofstream(stored / "keep") << "kept";
    const auto item = served("/blob?size=5000");
    manager().downloadAudioItem(item);
    ASSERT_TRUE(waitFor(Type::error, item));
    const auto mine = eventsOf(item);
    EXPECT_EQ(mine.back().errorKind, DownloadEvent::ErrorKind::move);
    EXPECT_NE(mine.back().error.toUtf8().find("cannot store the downloaded file"), std::string::npos);
    EXPECT_EQ(item->getStatus(), common::DownloadStatus::DOWNLOAD_FAILED);
    EXPECT_EQ(DownloadServer::readFile(stored / "keep"), "kept");
    // Unlike the part of a cut transfer, which is kept so that it can be resumed, a complete part
    // that cannot be stored is removed.
    EXPECT_FALSE(std::filesystem::exists(audioFile(".s1_c.mp3.partial")));
    std::filesystem::remove_all(stored);
}

TEST_F(DownloadManagerTest, ANewerChapterSupersedesTheRunningOneWhichEndsCancelled) {
    // 200 pieces sent 20 ms apart take about 4 seconds, long enough for the newer item to arrive
    // while this one runs.
    const auto old = served("/drip?size=200000&piece=1000&ms=20");
    manager().downloadAudioItem(old);
    ASSERT_TRUE(waitFor(Type::progress, old));
    // It has the name of the running item but another address. A repeated request with the same
    // address would leave the running transfer alone.
    const auto newer = served("/blob?size=3000");
    manager().downloadAudioItem(newer);
    ASSERT_TRUE(waitFor(Type::complete, newer));
    // The old transfer may end after the newer one has completed. Waiting for it and then running
    // the queue makes sure that a late, wrong error would be seen below.
    manager().waitUntilIdle(10s);
    queue.runPending();
    // The old transfer's end fails nothing: the newer item completed, the old one was cancelled.
    EXPECT_EQ(newer->getStatus(), common::DownloadStatus::DOWNLOAD_SUCCESSFUL);
    EXPECT_EQ(old->getStatus(), common::DownloadStatus::DOWNLOAD_CANCELLED);
    // Both items write to one destination, so an end credited by file name instead of by item
    // would show up here as an error of the newer one.
    for (const auto& event : eventsOf(newer)) EXPECT_NE(event.type, Type::error);
    const auto oldEvents = eventsOf(old);
    EXPECT_EQ(oldEvents.back().type, Type::cancelled);
    for (const auto& event : oldEvents) EXPECT_NE(event.type, Type::error);
}

TEST_F(DownloadManagerTest, CancelAllShowsCancelsNotFailures) {
    const auto running = served("/drip?size=200000&piece=1000&ms=20");
    const auto first = chapter("a.mp3");
    const auto second = chapter("b.mp3");
    manager().downloadAudioItems({running, first, second});
    // Progress proves that bytes are flowing, so the cancel hits a live transfer and two chapters
    // that have not begun.
    ASSERT_TRUE(waitFor(Type::progress, running));
    manager().cancelAllDownloads();
    // Waiting chapters have no transfer whose end could be awaited; their status must be right as
    // soon as the call returns.
    EXPECT_EQ(first->getStatus(), common::DownloadStatus::DOWNLOAD_CANCELLED);
    EXPECT_EQ(second->getStatus(), common::DownloadStatus::DOWNLOAD_CANCELLED);
    manager().waitUntilIdle(10s);
    queue.runPending();
    for (const auto& event : events) EXPECT_NE(event.type, Type::error) << event.error.toUtf8();
    // For the running chapter the cancel is told by an event as well, and it must be the last one.
    EXPECT_EQ(eventsOf(running).back().type, Type::cancelled);
    EXPECT_FALSE(std::filesystem::exists(audioFile("s1_c.mp3")));
    EXPECT_FALSE(manager().isDownloading());
}

TEST_F(DownloadManagerTest, AnUnknownLengthGivesAnIndeterminateBarAndNoPercentage) {
    const auto item = served("/chunked?size=300000");
    // A chunked answer has no Content-Length, so there is nothing to divide by. Events then carry
    // lengthKnown as false and a progress of 0, and a bar must not read that as 0 percent.
    manager().downloadAudioItem(item);
    ASSERT_TRUE(waitFor(Type::complete, item));
    for (const auto& event : eventsOf(item)) {
        if (event.type != Type::progress) continue;
        EXPECT_FALSE(event.lengthKnown);
        EXPECT_EQ(event.progress, 0.0f);
    }
    EXPECT_EQ(sha(audioFile("s1_c.mp3")), servedSha(300000));
}

TEST_F(DownloadManagerTest, AStartThatCannotHappenFailsOnceAndSaysSo) {
    auto item = std::make_shared<app::AudioDownloadItem>(u"a.mp3", u"s1", nullptr, nullptr);  // no source
    auto unsafe = chapter("../../escape.mp3");  // a name that would leave the audio folder
    for (const auto& bad : {item, unsafe}) {
        events.clear();
        manager().downloadAudioItem(bad);
        // No wait is needed: both failures are found before any transfer begins, so the event is
        // already in the queue.
        queue.runPending();
        EXPECT_EQ(bad->getStatus(), common::DownloadStatus::DOWNLOAD_FAILED);
        EXPECT_EQ(bad->getDownloadFailureCode(), common::DownloadFailure::DOWNLOAD_FAILURE_FETCHING_DOWNLOAD_PATH);
        const auto mine = eventsOf(bad);
        // There is a single event: no progress, and no second error from another path through the
        // code.
        ASSERT_EQ(mine.size(), 1u);
        EXPECT_EQ(mine[0].type, Type::error);
        EXPECT_EQ(mine[0].error, u"Download failed for " + bad->getFilename());
        EXPECT_FALSE(manager().isDownloading());
    }
}

// A chapter asked for again while it runs or waits is fetched once: its running transfer goes on
// (a new one would start from nothing), a copy that waits gives its place to the single chapter at
// the front, and a list leaves out what is under way and waits behind the running chapter.
TEST_F(DownloadManagerTest, AChapterAskedForAgainIsFetchedOnceAndTheRunningOneGoesOn) {
    // Each call makes a new object with equal content, so the manager can recognise a repeated
    // chapter only by comparing what it holds, not by pointer.
    const auto at = [&](const char* name, const std::string& query) {
        auto item = chapter(name);
        item->setDownloadUrl(common::String::fromUtf8(server.url(query)));
        return item;
    };
    // Each chapter has a size of its own, which makes its path unique in the server's log.
    const std::string a = "/blob?size=4101";
    const std::string b = "/blob?size=4102";
    const std::string c = "/blob?size=4103";
    const auto requestsOf = [&](const std::string& query) {
        const std::string log = fetchText(server.url("/_requests"));
        // The closing quote keeps a longer path with the same beginning from being counted.
        const std::string line = "\"path\": \"" + query + "\"";
        int count = 0;
        for (auto found = log.find(line); found != std::string::npos; found = log.find(line, found + 1)) ++count;
        return count;
    };
    // The log is shared with earlier tests, so only the growth from these numbers counts.
    const int before[] = {requestsOf(a), requestsOf(b), requestsOf(c)};
    const auto first = at("a.mp3", a);
    struct Step {
        const char* what;
        std::function<void()> ask;
        std::vector<std::string> waiting;
    };
    // Traced from the third step, while a.mp3 runs: the list b, a, b adds one b. The list c, b
    // finds b waiting already and puts c behind it, giving b, c. Asking for c alone moves it to
    // the front, giving c, b. Asking for the running a again changes nothing.
    const std::vector<Step> steps = {
        {"the chapter alone", [&] { manager().downloadAudioItem(first); }, {}},
        {"the running chapter again, nothing waiting", [&] { manager().downloadAudioItem(at("a.mp3", a)); }, {}},
        {"a list holding the running chapter and another twice",
         [&] { manager().downloadAudioItems({at("b.mp3", b), at("a.mp3", a), at("b.mp3", b)}); },
         {"b.mp3"}},
        {"a list after it", [&] { manager().downloadAudioItems({at("c.mp3", c), at("b.mp3", b)}); }, {"b.mp3", "c.mp3"}},
        {"a waiting chapter alone", [&] { manager().downloadAudioItem(at("c.mp3", c)); }, {"c.mp3", "b.mp3"}},
        {"the running chapter again, chapters waiting", [&] { manager().downloadAudioItem(at("a.mp3", a)); },
         {"c.mp3", "b.mp3"}},
    };
    // The main queue is not run between the steps. The end of a.mp3 waits there, however fast its
    // transfer is, and cannot move the next chapter up before all steps are checked.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.ask();
        const auto items = manager().getDownloadItems();
        // The pointers must be equal: a copy with the same name would mean that the running
        // transfer had been replaced.
        EXPECT_EQ(items.current.get(), first.get());
        std::vector<std::string> waiting;
        for (const auto& item : items.queue) waiting.push_back(item->getFilename().toUtf8());
        EXPECT_EQ(waiting, step.waiting);
    }
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (manager().isDownloading() && std::chrono::steady_clock::now() < until) queue.waitAndRun(50ms);
    ASSERT_FALSE(manager().isDownloading());
    manager().waitUntilIdle(10s);
    queue.runPending();
    std::vector<std::string> completed;
    for (const auto& event : events) {
        // The copies that were dropped must vanish silently. A cancel event for one of them would
        // show a listener that the chapter had stopped.
        EXPECT_NE(event.type, Type::cancelled) << event.download->getFilename().toUtf8();
        EXPECT_NE(event.type, Type::error) << event.error.toUtf8();
        if (event.type == Type::complete) completed.push_back(event.download->getFilename().toUtf8());
    }
    // The order is that of the last step: the running chapter, then c, which was moved to the
    // front, then b.
    EXPECT_EQ(completed, (std::vector<std::string>{"a.mp3", "c.mp3", "b.mp3"}));
    EXPECT_EQ(requestsOf(a) - before[0], 1);
    EXPECT_EQ(requestsOf(b) - before[1], 1);
    EXPECT_EQ(requestsOf(c) - before[2], 1);
    EXPECT_EQ(sha(audioFile("s1_a.mp3")), servedSha(4101));
}

// A chapter streamed from a file the player cannot stream is fetched whole into a temporary file:
// one of this program's own (another program over the data folder streams a chapter of its own
// under the plain name, which neither this fetch nor this program's clean-up touches), and never
// recorded as the chapter's download, as a downloaded chapter is.
TEST_F(DownloadManagerTest, AStreamedChaptersFileIsThisProgramsAndNeverRecordedAsItsDownload) {
    const auto folder = *app::getCreateSupportDirectory(app::Constants::AudioDirectory, true);
    // The other program holds the first number of the folder and plays its chapter from there.
    const auto other = common::FileLock::tryTake((folder / ".program-1").string());
    ASSERT_TRUE(other);
    const auto othersFile = folder / "streamingChapter.m4a";
    std::ofstream(othersFile) << "the other program's chapter";
    std::vector<std::string> recorded;
    // The recorder is called with the stored file's full path; only its name is kept for
    // comparison.
    DownloadManager::setAudioFileRecorder([&](const std::shared_ptr<app::AudioDownloadItem>&, const common::String& file) {
        recorded.push_back(std::filesystem::path(file.toUtf8()).filename().string());
    });
    const auto library = common::create<ios::AppLibraryIOS>(common::TomewrightProgram::QELMO);
    // The access method decides the case. With STREAM alone and an .m4a, a kind that cannot be
    // streamed, the chapter goes to a temporary file; with DOWNLOAD it gets its usual name.
    const auto item = [&](common::MediaAccessMethods methods, const std::string& query) {
        auto offered = source("/files/");
        offered->setAccessMethods(methods);
        auto made = std::make_shared<app::AudioDownloadItem>(u"c.m4a", u"s1", offered, library.get());
        made->setDownloadUrl(common::String::fromUtf8(server.url(query)));
        return made;
    };
    struct Case {
        const char* what;
        std::shared_ptr<app::AudioDownloadItem> item;
        std::string stored;
        std::vector<std::string> recorded;
    };
    const std::vector<Case> cases = {
        {"a streamed chapter", item({common::MediaAccessMethod::STREAM}, "/blob?size=5001"), "streamingChapter-2.m4a", {}},
        {"a downloaded chapter", item({common::MediaAccessMethod::DOWNLOAD}, "/blob?size=5002"), "s1_c.m4a",
         {"s1_c.m4a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorded.clear();
        // The name is fixed before the download begins, so it can be checked on the item alone.
        EXPECT_EQ(c.item->getDownloadFilename().toUtf8(), c.stored);
        manager().downloadAudioItem(c.item);
        ASSERT_TRUE(waitFor(Type::complete, c.item));
        EXPECT_TRUE(std::filesystem::exists(folder / c.stored));
        EXPECT_EQ(recorded, c.recorded);
        EXPECT_TRUE(DownloadServer::readFile(othersFile) == "the other program's chapter") << "overwritten";
    }
    // The clean-up has three files in front of it and may remove one: this program's temporary
    // file. The other program's chapter and the downloaded one must stay.
    app::AudioDownloadItem::deleteTempFiles_audioType(app::AudioType::chapter);
    EXPECT_FALSE(std::filesystem::exists(folder / "streamingChapter-2.m4a"));
    EXPECT_TRUE(std::filesystem::exists(othersFile)) << "removed by the clean-up";
    EXPECT_TRUE(std::filesystem::exists(folder / "s1_c.m4a"));
}

TEST_F(DownloadManagerTest, ACutTransferResumesAtTheNextStartFromItsPart) {
    // The first run is cut short and its chapter stays on the list kept on disk.
    const auto item = served("/cut?size=400000&at=150000");
    manager().downloadAudioItem(item);
    ASSERT_TRUE(waitFor(Type::error, item));
    const auto part = audioFile(".s1_c.mp3.partial");
    EXPECT_EQ(std::filesystem::file_size(part), 150000u);
    // No chapter on the kept list leads to this part, so the next start has to remove it.
    std::ofstream(audioFile(".stale.mp3.partial")) << "left by a crash";
    // The next start: the kept list names the chapters to take up again.
    std::ofstream(home.path / "pending.txt") << "bc\tJON\t1\n";
    ASSERT_EQ(manager().readPendingList().size(), 1u);
    events.clear();
    const auto again = served("/cut?size=400000&at=150000");
    // The list stores only which chapters were wanted. The callback turns each into an item, and
    // the item's file name leads back to the part on disk.
    manager().resumePendingDownloads([&](const DownloadManager::PendingChapter& chapter) {
        EXPECT_EQ(chapter.bookId, u"JON");
        EXPECT_EQ(chapter.chapter, 1);
        return again;
    });
    EXPECT_FALSE(std::filesystem::exists(audioFile(".stale.mp3.partial")));
    ASSERT_TRUE(waitFor(Type::complete, again));
    // The digest covers all 400000 bytes, so a gap or an overlap where the second run took over at
    // 150000 would show.
    EXPECT_EQ(sha(audioFile("s1_c.mp3")), servedSha(400000));
}

// A second program over the data folder starts while the first runs: the first may be fetching the
// kept chapters into their parts, so the second takes up neither; once the first has ended, a
// start takes them up.
TEST_F(DownloadManagerTest, AStartBesideAProgramThatRunsLeavesTheKeptDownloadsAndPartsToIt) {
    std::ofstream(home.path / "pending.txt") << "bc\tJON\t1\n";
    const auto part = audioFile(".s1_c.mp3.partial");
    std::ofstream(part) << "a part the other program is writing";
    const std::string lock = (home.path / "pending.txt.resume.lock").string();
    // Two pipes keep the processes in step: over the first the child says that it holds the lock,
    // over the second the parent tells it to end.
    int held[2];
    int done[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The program that runs: it took the list up at its start and holds it.
        const int descriptor = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // The child cannot report through the test framework, so it sends 'y' or 'n' and the
        // parent does the checking. It then blocks on its read, which keeps the lock held.
        char byte = descriptor >= 0 && ::flock(descriptor, LOCK_EX) == 0 ? 'y' : 'n';
        // _exit skips exit handlers and static destructors. With a normal exit the child would
        // tear down its copies of objects the parent still uses, the server among them.
        if (::write(held[1], &byte, 1) != 1 || ::read(done[0], &byte, 1) != 1) ::_exit(1);
        ::_exit(0);
    }
    char byte = 0;
    // This read blocks until the child has tried the lock. Without it the parent could go first
    // and find the list free.
    ASSERT_EQ(::read(held[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    int asked = 0;
    manager().resumePendingDownloads([&](const DownloadManager::PendingChapter&) {
        ++asked;
        return nullptr;
    });
    // The callback was not called even once: the lock stops the whole resume before any chapter is
    // looked at, and the clean-up of parts with it.
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(std::filesystem::exists(part)) << "the running program's part stays";
    ASSERT_EQ(::write(done[1], "x", 1), 1);
    int status = 0;
    // The lock is released when the child's descriptor closes, at the latest on its exit, so the
    // second attempt must wait for that.
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    for (int descriptor : {held[0], held[1], done[0], done[1]}) ::close(descriptor);
    manager().resumePendingDownloads([&](const DownloadManager::PendingChapter&) {
        ++asked;
        // Returning null means that no item can be made for the chapter. It therefore claims no
        // part, and the one on disk becomes a leftover.
        return nullptr;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(std::filesystem::exists(part)) << "a part no kept chapter claims goes";
}

TEST_F(DownloadManagerTest, TheKeptListDropsDamagedLinesAndChaptersTheLibraryCannotNumber) {
    // 2147483647 is the largest 32-bit int and stays; one more does not fit. 4294967299 is 2^32 +
    // 3 and would turn into 3 if it were cut to 32 bits. The other bad lines have a negative
    // number, trailing letters, an empty number or no third field. One bad line does not end the
    // reading: the last line is kept.
    std::ofstream(home.path / "pending.txt") << "bc\tJON\t1\n"
                                                "bc\tJON\t-1\n"
                                                "bc\tJON\t2147483647\n"
                                                "bc\tJON\t2147483648\n"
                                                "bc\tJON\t4294967299\n"  // not chapter 3
                                                "bc\tJON\t2x\n"
                                                "bc\tJON\t\n"
                                                "bc\tJON\n"
                                                "bc\tRUT\t4\n";
    std::vector<std::pair<std::string, int>> kept;
    for (const auto& chapter : manager().readPendingList()) kept.emplace_back(chapter.bookId.toUtf8(), chapter.chapter);
    const std::vector<std::pair<std::string, int>> expected{{"JON", 1}, {"JON", 2147483647}, {"RUT", 4}};
    EXPECT_EQ(kept, expected);
}

TEST_F(DownloadManagerTest, AServiceChapterIsLookedUpOffTheMainThreadThenDownloaded) {
    const auto item = vozo(u"VZ");
    manager().downloadAudioItem(item);
    // The address is not known yet, so the item passes through a state of its own before
    // DOWNLOADING. The manager already counts as busy, although no file is being transferred.
    EXPECT_EQ(item->getStatus(), common::DownloadStatus::FETCHING_DOWNLOAD_LOCATION);
    EXPECT_TRUE(manager().isDownloading());
    ASSERT_TRUE(waitFor(Type::complete, item));
    EXPECT_EQ(sha(audioFile("v1_v.mp3")), servedSha(64000));
}

TEST_F(DownloadManagerTest, AFailedLookupIsReportedOnceWithItsText) {
    const auto item = vozo(u"VZMISSING");
    manager().downloadAudioItem(item);
    ASSERT_TRUE(waitFor(Type::error, item));
    manager().waitUntilIdle(10s);
    // Running the queue empty after the manager is idle gives a second report the chance to appear
    // before the events are counted.
    queue.runPending();
    const auto mine = eventsOf(item);
    ASSERT_EQ(mine.size(), 1u);
    // The gap before the 0 is the empty book id: the text is put together as fileset, colon, book,
    // space, chapter.
    EXPECT_EQ(mine[0].error, u"Error retrieving url for VZMISSING: 0 from Bible Brain");
    EXPECT_EQ(mine[0].errorKind, DownloadEvent::ErrorKind::lookup);
    EXPECT_EQ(item->getDownloadFailureCode(), common::DownloadFailure::DOWNLOAD_FAILURE_FETCHING_DOWNLOAD_PATH);
}

TEST_F(DownloadManagerTest, AStreamLookupLeavesTheRunningDownloadAlone) {
    const auto running = served("/drip?size=20000&piece=1000&ms=20");
    manager().downloadAudioItem(running);
    const auto streamed = vozo(u"VZ");
    common::String address;
    // The lookup blocks until the service has answered, so it is run away from the main thread.
    // The result is read straight after join(), so the completion has to be called before the
    // function returns.
    std::thread([&] {
        manager().fetchDownloadURL_audioDownloadItem_completion(
            streamed, [&](const common::String& found, const common::String&) { address = found; });
    }).join();
    EXPECT_EQ(address.toUtf8(), server.url("/blob?size=64000"));
    EXPECT_EQ(manager().getDownloadItems().current, running);
    // Asking for a stream's address must leave no mark on the item: it has no status, is not in
    // the queue and, as checked below, causes no event.
    EXPECT_FALSE(streamed->getStatus().has_value());
    ASSERT_TRUE(waitFor(Type::complete, running));
    for (const auto& event : events) EXPECT_NE(event.download, streamed);
}

TEST_F(DownloadManagerTest, AVideoStartsAtOnceBesideTheChapterAndAPublicationSwitchEndsIt) {
    const auto video = [&](const std::string& query, const char16_t* name) {
        auto made = std::make_shared<common::Video>();
        made->setSourceId(u"s1");
        made->setVideoFilename(name);
        made->setOnlineVideoUrl(common::String::fromUtf8(server.url(query)));
        return std::make_shared<app::VideoDownloadItem>(made, nullptr);
    };
    // At 500 bytes every 20 ms this chapter needs about 8 seconds, so it is still running when the
    // video has finished.
    const auto chapterItem = served("/drip?size=200000&piece=500&ms=20");
    manager().downloadAudioItem(chapterItem);
    const auto clip = video("/blob?size=70000", u"clip.mp4");
    ASSERT_TRUE(manager().downloadVideo(clip));
    ASSERT_TRUE(waitFor(Type::complete, clip));
    const auto folder = app::VideoDownloadItem::getApplicationSupportUrl();
    EXPECT_EQ(sha(*folder / "s1_clip.mp4"), servedSha(70000));
    EXPECT_EQ(manager().getDownloadItems().current, chapterItem);  // the chapter went on
    // A name that is not one plain file is never started.
    EXPECT_FALSE(manager().downloadVideo(video("/blob?size=10", u"../../x.mp4")));
    const auto slow = video("/drip?size=100000&piece=500&ms=20", u"slow.mp4");
    ASSERT_TRUE(manager().downloadVideo(slow));
    ASSERT_TRUE(waitFor(Type::progress, slow));
    manager().cancelForPublicationSwitch();
    // Both statuses are already final when the call returns, before the main queue has delivered
    // the events.
    EXPECT_EQ(slow->getStatus(), common::DownloadStatus::DOWNLOAD_CANCELLED);
    EXPECT_EQ(chapterItem->getStatus(), common::DownloadStatus::DOWNLOAD_CANCELLED);
    queue.runPending();
    EXPECT_EQ(eventsOf(slow).back().type, Type::cancelled);
    EXPECT_FALSE(std::filesystem::exists(*folder / "s1_slow.mp4"));
}

TEST(AudioDownloadItemTest, ExtensionsThatCannotStreamAreKnownInAnyCase) {
    // The comparison of extensions ignores the case of letters; the source and library can be null
    // because only the name is looked at.
    for (const char16_t* name : {u"a.m4a", u"a.M4A", u"b.WebM", u"c.webm"}) {
        EXPECT_FALSE(app::AudioDownloadItem(name, u"s", nullptr, nullptr).isFileStreamable()) << common::String(name).toUtf8();
    }
    EXPECT_TRUE(app::AudioDownloadItem(u"a.mp3", u"s", nullptr, nullptr).isFileStreamable());
}

TEST_F(DownloadManagerTest, AnArchiveIsCheckedBeforeItReplacesTheOldOne) {
    // The body is 4000 bytes that are no zip archive. The transfer itself succeeds, and the check
    // afterwards is what must fail. Without a destination of its own the item is stored as
    // assets.zip in the support folder.
    auto item = std::make_shared<app::AppDownloadItem>(common::String::fromUtf8(server.url("/blob?size=4000")));
    const auto folder = app::AppDownloadItem::getApplicationSupportUrl();
    ASSERT_TRUE(folder);
    std::ofstream(*folder / "assets.zip") << "the old archive";
    ASSERT_TRUE(manager().downloadAppAssets(item));
    ASSERT_TRUE(waitFor(Type::error, item));
    const auto mine = eventsOf(item);
    EXPECT_EQ(mine.back().errorKind, DownloadEvent::ErrorKind::payload);
    EXPECT_EQ(DownloadServer::readFile(*folder / "assets.zip"), "the old archive");
    // A publication switch leaves the archive's transfer alone.
    auto slow = std::make_shared<app::AppDownloadItem>(common::String::fromUtf8(server.url("/drip?size=50000&piece=500&ms=20")));
    ASSERT_TRUE(manager().downloadAppAssets(slow));
    ASSERT_TRUE(waitFor(Type::progress, slow));
    manager().cancelForPublicationSwitch();
    EXPECT_NE(slow->getStatus(), common::DownloadStatus::DOWNLOAD_CANCELLED);
    ASSERT_TRUE(waitFor(Type::error, slow));  // finishes, then fails its checksum test
}

TEST_F(DownloadManagerTest, ACutArchiveResumesFromItsPartAndIsStoredAsServed) {
    const auto original = servePublication("pub.zip");
    // This second server hands out files from a folder of the test, while the shared one answers
    // from the fixtures.
    DownloadServer archives("", original.parent_path().string());
    ASSERT_TRUE(archives.running());
    const auto url = common::String::fromUtf8(archives.url("/disk?name=pub.zip&at=50000"));
    // Nothing in this test creates the folder "Elsewhere", so the download has to do it before it
    // can write its part there.
    const auto destination = home.path / "Elsewhere" / "assets.zip";
    const auto item = [&] {
        auto made = std::make_shared<app::AppDownloadItem>(url);
        made->setDestination(destination);
        return made;
    };
    const auto first = item();
    ASSERT_TRUE(manager().downloadAppAssets(first));
    ASSERT_TRUE(waitFor(Type::error, first));
    EXPECT_EQ(eventsOf(first).back().errorKind, DownloadEvent::ErrorKind::transfer);
    EXPECT_FALSE(std::filesystem::exists(destination));
    // The part is found again through the destination, so a new item resumes it only if it is
    // given the same one.
    EXPECT_EQ(std::filesystem::file_size(platform::TransferSession::stagingPath(destination)), 50000u);

    const auto again = item();
    ASSERT_TRUE(manager().downloadAppAssets(again));
    ASSERT_TRUE(waitFor(Type::complete, again));
    EXPECT_EQ(sha(destination), sha(original));
    // The digest alone would also match after a fresh start. The Range header proves that the
    // second run asked only for the bytes from 50000 on.
    EXPECT_NE(fetchText(archives.url("/_requests")).find("\"Range\": \"bytes=50000-\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(platform::TransferSession::stagingPath(destination)));
    // The cap an item asks for holds below the manager's own.
    const auto capped = item();
    // Without the cut the server would send the archive whole, so only the limit of 1000 bytes can
    // end this transfer.
    capped->setDownloadUrl(common::String::fromUtf8(archives.url("/disk?name=pub.zip")));
    capped->setMaxBytes(1000);
    ASSERT_TRUE(manager().downloadAppAssets(capped));
    ASSERT_TRUE(waitFor(Type::error, capped));
    EXPECT_EQ(sha(destination), sha(original));
}

/// A publication switch whose archive is an item of the manager, over the served folder.
class ManagedPublicationSwitchTest : public DownloadManagerTest {
protected:
    void SetUp() override {
        DownloadManagerTest::SetUp();
        // Skipping in the base class returns only from that function, so the rest of this SetUp
        // would run without a server if it did not check.
        if (IsSkipped()) return;
        original = servePublication("pub.zip");
        const std::string damaged = buildZip(home.path, {{"Config.xml", std::string(3000, 'c'), 0, true}});
        std::string broken = damaged;
        // The entry is stored uncompressed, so its letters can be found in the archive. Changing
        // one of them leaves the zip's structure intact but makes the content disagree with its
        // stored checksum.
        broken[broken.find("ccc") + 100] = 'x';
        std::ofstream(original.parent_path() / "damaged.zip", std::ios::binary) << broken;
        archives = std::make_unique<DownloadServer>("", original.parent_path().string());
        std::filesystem::create_directories(appAssets / "assets");
        // This is the publication in use. Tests read it after a failure to see that it is
        // untouched.
        std::ofstream(appAssets / "assets" / "Config.xml") << "<old/>";
        app::PublicationSwitch::Options options;
        // The local server speaks plain http, so that has to be allowed here. ftp is not on the
        // list, and a case below relies on it being refused.
        options.download.protocols = "http,https";
        options.fetcher = std::make_shared<app::ManagerArchiveFetcher>(manager());
        publicationSwitch = std::make_unique<app::PublicationSwitch>(appAssets, options);
    }
    void TearDown() override {
        // The switch goes first because it may still have a transfer in the manager, which the
        // base class then waits for. After a skipped SetUp both pointers are null and resetting
        // them does nothing.
        publicationSwitch.reset();
        archives.reset();
        DownloadManagerTest::TearDown();
    }
    /// Starts the switch and runs the main queue until it completes (bounded).
    std::optional<app::PublicationSwitch::Outcome> run(const std::string& url) {
        // The completion writes to this local variable from the main queue. An empty result means
        // that the switch did not start or did not end within 30 seconds.
        std::optional<app::PublicationSwitch::Outcome> outcome;
        const bool started = publicationSwitch->start(
            url, {}, [this](double fraction, std::uint64_t) { fractions.push_back(fraction); },
            [&](const app::PublicationSwitch::Outcome& ended) { outcome = ended; });
        const auto until = std::chrono::steady_clock::now() + 30s;
        while (started && !outcome && std::chrono::steady_clock::now() < until) queue.waitAndRun(50ms);
        return outcome;
    }
    // The initialiser uses home, which is ready by then because base class members are built
    // first.
    std::filesystem::path appAssets = home.path / "AppAssets";
    std::filesystem::path original;
    std::unique_ptr<DownloadServer> archives;
    std::unique_ptr<app::PublicationSwitch> publicationSwitch;
    std::vector<double> fractions;
};

TEST_F(ManagedPublicationSwitchTest, ACutArchiveFailsTheSwitchAndTheNextLinkResumesIt) {
    const std::string url = archives->url("/disk?name=pub.zip&at=50000");
    const auto cut = run(url);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->failure, app::PublicationSwitch::Failure::Download) << cut->error;
    EXPECT_EQ(DownloadServer::readFile(appAssets / "assets" / "Config.xml"), "<old/>");
    // The part belongs to the archive's destination inside the application folder, so the next run
    // can find it there.
    const auto part = platform::TransferSession::stagingPath(appAssets / "assets.zip");
    EXPECT_EQ(std::filesystem::file_size(part), 50000u);
    // A chapter under way is not the archive's business: it goes on beside it.
    const auto chapterItem = served("/drip?size=200000&piece=500&ms=20");
    manager().downloadAudioItem(chapterItem);

    fractions.clear();
    const auto resumed = run(url);
    // The address and the destination are those of the cut run, which is what lets this one take
    // up the part.
    ASSERT_TRUE(resumed);
    EXPECT_TRUE(resumed->success()) << resumed->error;
    EXPECT_EQ(DownloadServer::readFile(appAssets / "assets" / "Config.xml"), "<new/>");
    EXPECT_EQ(DownloadServer::readFile(appAssets / "assets" / "books" / "01GEN.usfm"), DownloadServer::bodyOf(120000));
    // The archive is only a means to the unpacked folder: after a success neither it nor its part
    // stays on disk.
    EXPECT_FALSE(std::filesystem::exists(appAssets / "assets.zip"));
    EXPECT_FALSE(std::filesystem::exists(part));
    EXPECT_NE(fetchText(archives->url("/_requests")).find("\"Range\": \"bytes=50000-\""), std::string::npos);
    ASSERT_FALSE(fractions.empty());
    // The archive is a little over 120000 bytes, so a resumed run has to report about 0.41 first.
    // Starting from 0 would mean that the kept bytes were not counted. The 0.01 allows for
    // rounding.
    EXPECT_GE(fractions.front(), 50000.0 / static_cast<double>(std::filesystem::file_size(original)) - 0.01);
    EXPECT_EQ(manager().getDownloadItems().current, chapterItem);
}

TEST_F(ManagedPublicationSwitchTest, ABrokenTransferIsADownloadFailureAndABadArchiveAProcessingOne) {
    using Failure = app::PublicationSwitch::Failure;
    struct Case {
        std::string url;
        Failure failure;
    };
    // What separates the two kinds is whether a whole body arrived. A refused status, a cut
    // connection and a scheme not allowed are download failures; a web page in place of the
    // archive and a damaged archive arrive completely and fail only when they are processed.
    const Case cases[] = {
        {archives->url("/status/404"), Failure::Download},
        {archives->url("/cut?size=5000&at=100"), Failure::Download},
        {"ftp://127.0.0.1/pub.zip", Failure::Download},
        {archives->url("/text?body=%3Chtml%3Esorry%3C/html%3E"), Failure::Processing},
        {archives->url("/disk?name=damaged.zip"), Failure::Processing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto outcome = run(c.url);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->failure, c.failure) << outcome->error;
        EXPECT_FALSE(outcome->error.empty());
        EXPECT_EQ(DownloadServer::readFile(appAssets / "assets" / "Config.xml"), "<old/>");
        // After both kinds of failure no archive may be left under its final name, where it could
        // be taken for a good one.
        EXPECT_FALSE(std::filesystem::exists(appAssets / "assets.zip"));
    }
    // Closing the switch while its archive comes ends the manager's transfer, and no word of
    // it arrives afterwards.
    ASSERT_TRUE(publicationSwitch->start(archives->url("/drip?size=50000&piece=500&ms=20"), {}, {},
                                         [](const app::PublicationSwitch::Outcome&) { ADD_FAILURE() << "completed"; }));
    // Destroying the switch must cancel its transfer and drop its callbacks, since they may refer
    // to objects that no longer exist.
    publicationSwitch.reset();
    EXPECT_TRUE(manager().waitUntilIdle(10s));
    // A completion posted before the switch was destroyed would be delivered here and would fail
    // the test through the callback above.
    queue.runPending();
    EXPECT_EQ(DownloadServer::readFile(appAssets / "assets" / "Config.xml"), "<old/>");
}

}  // namespace
