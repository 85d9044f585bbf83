// The analytics queue file: order across runs, the closed state, hostile file names, entries that
// no longer decode, the cap, and a writer killed (SIGKILL) in the middle of a burst of adds.
#include "../support/TempDataHome.h"

#include "ApplicationCommon/SupportFolders.h"
#include "analytics/AnalyticsQueueFileImpl.h"
#include "common/lang/Log.h"
#include "platform/testing/ChildProcess.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

namespace app {
namespace {

using common::String;
// The switch between the two halves of the kill test: the parent sets it for its child process,
// and ChildAddsUntilKilled skips itself when it is absent.
constexpr const char* kChildVariable = "KAV_QUEUE_KILL_CHILD";

// The event depends on n alone, so a test can rebuild the expected entry instead of keeping it.
// The note holds a line break, a non-ASCII letter, digits and colons, which would upset a storage
// format that splits carelessly, and n is stored as a number beside the text "s" plus n.
AnalyticsEvent event(int n) {
    return AnalyticsEvent(u"wk_screen_view", {{u"screen", String::fromUtf8("s" + std::to_string(n))},
                                              {u"n", std::int64_t(n)}, {u"note", String(u"a\nb\u00e9:7:")}});
}

class AnalyticsQueueFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        common::Log::setSink([this](common::LogLevel, const std::string& line) { mLines.push_back(line); });
    }
    // The sink holds a pointer to the fixture, so it must be taken out before mLines is destroyed.
    void TearDown() override { common::Log::setSink({}); }
    TempDataHome mHome;
    std::vector<std::string> mLines;
};

TEST_F(AnalyticsQueueFileTest, EventsComeBackInOrderAtTheNextRun) {
    {
        // The inner block destroys this queue before the same file is opened again, which stands
        // in for the end of one run and the start of the next.
        AnalyticsQueueFileImpl queue;
        queue.init_queue(u"provider-1.s3evt");
        for (int n = 0; n < 5; ++n) queue.add(event(n));
        // Opening writes one line and the five adds write none.
        ASSERT_EQ(mLines.size(), 1u);
        EXPECT_NE(mLines[0].find(": WK_ANALYTICS AnalyticsQueueFile: queue file = " + queue.fileUrl()->string()),
                  std::string::npos)
            << mLines[0];
    }
    AnalyticsQueueFileImpl queue;
    queue.init_queue(u"provider-1.s3evt");
    EXPECT_EQ(queue.size(), 5u);
    EXPECT_EQ(queue.peek(), queue.peek()) << "a peek does not take the head";
    for (int n = 0; n < 5; ++n) {
        auto head = queue.peek();
        ASSERT_TRUE(head);
        EXPECT_EQ(*head, event(n)) << "kinds and texts kept: " << n;
        // getMetric gives 0 for a missing number too, so for n = 0 it is the comparison above that
        // proves the value was kept.
        EXPECT_EQ(head->getMetric(u"n"), n);
        queue.remove();
    }
    EXPECT_FALSE(queue.peek());
    queue.remove();  // on an empty queue: nothing
    EXPECT_EQ(queue.size(), 0u);
    queue.add(event(9));
    queue.reset();
    EXPECT_EQ(queue.size(), 0u);
}

TEST_F(AnalyticsQueueFileTest, AClosedQueueDoesNothingAndSaysNothing) {
    // With both variables gone there is no data home to put the file in, so init_queue leaves the
    // queue closed. Every later call must cope with that state.
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The text is copied before unsetenv, since the pointer from getenv need not stay valid.
    // Afterwards the pointer is only tested for null.
    std::string savedHome = home ? home : "";
    unsetenv("HOME");
    AnalyticsQueueFileImpl queue;
    queue.init_queue(u"p.s3evt");
    queue.add(event(1));
    queue.remove();
    queue.reset();
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_FALSE(queue.peek());
    EXPECT_FALSE(queue.fileUrl());
    if (home) setenv("HOME", savedHome.c_str(), 1);
    setenv("XDG_DATA_HOME", mHome.path.c_str(), 1);
    // Only lines with the queue's own tag count, so messages from other code about the absent home
    // do not fail the test.
    EXPECT_TRUE(std::none_of(mLines.begin(), mLines.end(),
                             [](const std::string& l) { return l.find("AnalyticsQueueFile") != std::string::npos; }));
}

TEST_F(AnalyticsQueueFileTest, AFileThatIsNoQueueLogsOnceAndStaysClosed) {
    // The folder has to exist first, because an ofstream creates a file but no folders.
    auto folder = getCreateSupportDirectory(u"Analytics", true);
    ASSERT_TRUE(folder);
    // A run of x lacks the header that SQLite expects, so the file cannot be used as a database.
    // The unnamed stream closes at the end of the statement, so the bytes are written before
    // init_queue opens the file.
    std::ofstream(*folder / "broken.s3evt") << std::string(4096, 'x');
    AnalyticsQueueFileImpl queue;
    queue.init_queue(u"broken.s3evt");
    queue.add(event(1));
    EXPECT_EQ(queue.size(), 0u);
    ASSERT_EQ(mLines.size(), 1u);
    EXPECT_NE(mLines[0].find("WK_ANALYTICS AnalyticsQueueFile: Error thrown on creating Analytics File Queue"),
              std::string::npos);
}

TEST_F(AnalyticsQueueFileTest, ProviderIdsCannotLeaveTheFolder) {
    // Slashes, blanks and other unusual characters become underscores, and a name that is empty or
    // starts with a dot gets one in front. Thus ".." turns into "_..". The accented letter takes
    // two bytes in UTF-8 and so leaves two underscores.
    struct Case {
        const char16_t* name;
        const char* stored;
    } cases[] = {{u"../../escape.s3evt", "_.._.._escape.s3evt"}, {u"a/b.s3evt", "a_b.s3evt"}, {u"..", "_.."},
                 {u"", "_"}, {u"id with blank\u00e9.s3evt", "id_with_blank__.s3evt"}, {u"ok-id_1.s3evt", "ok-id_1.s3evt"}};
    for (const auto& c : cases) EXPECT_EQ(AnalyticsQueueFileImpl::safeFileName(c.name), c.stored);
    AnalyticsQueueFileImpl queue;
    queue.init_queue(u"../../escape.s3evt");
    ASSERT_TRUE(queue.fileUrl());
    EXPECT_EQ(queue.fileUrl()->parent_path(), *getCreateSupportDirectory(u"Analytics"));
}

TEST_F(AnalyticsQueueFileTest, AnEntryThatNoLongerDecodesIsDroppedAtTheHead) {
    AnalyticsQueueFileImpl queue;
    queue.init_queue(u"p.s3evt");
    queue.add(event(1));
    queue.add(event(2));
    sqlite3* db = nullptr;
    // A second connection changes the file behind the open queue. It is closed again before the
    // queue is used, so it holds no lock.
    ASSERT_EQ(sqlite3_open(queue.fileUrl()->c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "UPDATE queue SET entry = 'text:not an event' WHERE id = (SELECT min(id) FROM queue)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    // The peek itself deletes the unreadable head and moves on to the next entry: the size falls
    // from 2 to 1 without a call to remove.
    EXPECT_EQ(queue.peek(), event(2));
    EXPECT_EQ(queue.size(), 1u);
}

TEST_F(AnalyticsQueueFileTest, AFullQueueDropsItsOldestEntry) {
    AnalyticsQueueFileImpl queue;
    queue.init_queue(u"p.s3evt");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(queue.fileUrl()->c_str(), &db), SQLITE_OK);
    // The recursion starts at 1 and goes on while i is below MaxEntries, so it inserts exactly
    // MaxEntries rows in one statement, far faster than that many adds. The next add would make
    // one too many.
    std::string fill = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                       std::to_string(AnalyticsQueueFileImpl::MaxEntries) + ") INSERT INTO queue (entry) SELECT 'x' FROM n";
    ASSERT_EQ(sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    queue.add(event(7));
    EXPECT_EQ(queue.size(), AnalyticsQueueFileImpl::MaxEntries);
}

// The child: adds events until it is killed, reporting each added one on descriptor 3.
TEST(AnalyticsQueueKill, ChildAddsUntilKilled) {
    if (!std::getenv(kChildVariable)) GTEST_SKIP() << "the writer of AnalyticsQueueKill.EveryEntryLeftDecodesInOrder";
    AnalyticsQueueFileImpl queue;
    queue.init_queue(u"kill.s3evt");
    for (int n = 0; n < 10000000; ++n) {
        // The number is written only after add returns, and dprintf does not buffer it. A number
        // the parent reads therefore stands for a finished add.
        queue.add(event(n));
        dprintf(3, "%d\n", n);
    }
}

TEST(AnalyticsQueueKill, EveryEntryLeftDecodesInOrder) {
    TempDataHome home;
    platform::testsupport::ChildProcess child;
    platform::testsupport::ChildProcess::Options options;
    // The child is this same test program, narrowed to the one test that writes.
    options.argv = {"/proc/self/exe", "--gtest_filter=AnalyticsQueueKill.ChildAddsUntilKilled"};
    // The shard settings override any inherited from the parent. Otherwise the child's only test
    // could fall to another shard and never run.
    options.environment = {std::string(kChildVariable) + "=1", "XDG_DATA_HOME=" + home.path.string(),
                           "GTEST_TOTAL_SHARDS=1", "GTEST_SHARD_INDEX=0"};
    options.statusDescriptor = 3;
    ASSERT_TRUE(child.start(options));
    int reported = -1;
    // A read can end in the middle of a number, so an unfinished line waits here. After "298\n29"
    // the result is 298, and "29" stays until "9\n" arrives and makes it 299.
    std::string pending;
    auto take = [&](const std::string& bytes) {
        pending += bytes;
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            reported = std::stoi(pending.substr(0, end));
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (reported < 300 && child.pipeOpen() && std::chrono::steady_clock::now() < deadline)
        take(child.readAvailable(std::chrono::milliseconds(200)));
    ASSERT_GE(reported, 300) << "the writer did not get going";
    // SIGKILL cannot be caught, so the writer gets no chance to tidy up. The pipe is then read to
    // its end, because numbers still in it would leave reported too low for the upper bound below.
    ASSERT_EQ(kill(child.pid(), SIGKILL), 0);
    while (child.pipeOpen()) take(child.readAvailable(std::chrono::milliseconds(2000)));
    child.stop(std::chrono::milliseconds(2000));

    AnalyticsQueueFileImpl queue;
    queue.init_queue(u"kill.s3evt");
    // Numbers start at 0: if 300 was the last one reported, 301 entries must be there, and 302 if
    // the kill came between the add and its report.
    std::size_t count = queue.size();
    EXPECT_GE(count, static_cast<std::size_t>(reported + 1)) << "every reported add is kept";
    EXPECT_LE(count, static_cast<std::size_t>(reported + 2)) << "at most the add the kill cut off after its commit";
    // The entries must run from 0 without a gap, so the event at position n is event(n).
    for (std::size_t n = 0; n < count; ++n) {
        auto head = queue.peek();
        ASSERT_TRUE(head) << n;
        ASSERT_EQ(*head, event(static_cast<int>(n)));
        queue.remove();
    }
}

}  // namespace
}  // namespace app
