// The scheduling centre under the main queue's virtual clock: requests shown at their time,
// replaced by identifier, kept across a restart, missed ones shown within the grace window only,
// removals by category and prefix, a store written again only when it changed, a damaged
// store that starts empty, a turn after a suspend that shows the latest of each kind only, and
// two centres (two processes too) over one store that keep each other's requests.
#include "platform/core/ManualMainQueue.h"
#include "platform/ui/FakeLocalNotifications.h"
#include "platform/ui/ScheduledNotifications.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace platform {
namespace {

using namespace std::chrono_literals;
using common::String;

const Date kEpoch{std::chrono::milliseconds(1'750'000'000'000)};

class ScheduledNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setMainQueue(&mQueue);
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-scheduled-XXXXXX").string();
        mFolder = mkdtemp(pattern.data());
    }
    void TearDown() override {
        setMainQueue(nullptr);
        std::filesystem::remove_all(mFolder);
    }
    std::unique_ptr<ScheduledNotifications> centre(std::chrono::minutes grace = 60min) {
        return std::make_unique<ScheduledNotifications>(mShown, mFolder / "pending.data", grace,
                                                        [this] { return kEpoch + mQueue.now() + mOffset; });
    }
    static PendingNotification request(const char16_t* id, const char16_t* category, std::chrono::minutes after) {
        return {{id, category, String(u"Title ") + id, u"Body <b>&</b>"}, kEpoch + after};
    }
    std::vector<String> shownIds() const {
        std::vector<String> ids;
        for (const auto& n : mShown.shown()) ids.push_back(n.identifier);
        return ids;
    }

    /// The identifiers the store file holds.
    std::set<std::string> storedIds() const {
        std::set<std::string> ids;
        for (const auto& request : stored()) ids.insert(request.notification.identifier.toUtf8());
        return ids;
    }

    std::vector<PendingNotification> stored() const {
        std::ifstream in(mFolder / "pending.data", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A missing or damaged file reads as one empty request, so it never matches.
        return ScheduledNotifications::decode(text.str()).value_or(std::vector<PendingNotification>(1));
    }
    /// The store file's inode and change time: a replacement gives the path a new file.
    std::pair<ino_t, std::int64_t> storeStamp() const {
        struct stat info {};
        if (stat((mFolder / "pending.data").c_str(), &info) != 0) return {0, 0};
        return {info.st_ino, std::int64_t(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec};
    }

    ManualMainQueue mQueue;
    FakeLocalNotifications mShown;
    std::filesystem::path mFolder;
    std::chrono::milliseconds mOffset{0};
};

TEST_F(ScheduledNotificationsTest, RequestsShowAtTheirTimeInOrderAndReplaceByIdentifier) {
    auto scheduled = centre();
    scheduled->start();
    scheduled->add(request(u"b", u"daily", 10min));
    scheduled->add(request(u"a", u"vod", 5min));
    scheduled->add(request(u"a", u"vod", 7min));  // replaces the first "a"
    mQueue.runPending();
    mQueue.advance(6min);
    EXPECT_TRUE(mShown.shown().empty());
    mQueue.advance(1min);
    EXPECT_EQ(shownIds(), std::vector<String>{u"a"});
    mQueue.advance(3min);
    EXPECT_EQ(shownIds(), (std::vector<String>{u"a", u"b"}));
    EXPECT_EQ(mShown.shown()[1].body, u"Body <b>&</b>") << "texts travel unchanged to the centre";
    EXPECT_TRUE(scheduled->pending().empty());
}

TEST_F(ScheduledNotificationsTest, TheScheduleHoldsAcrossARestartAndOneMissedWithinTheGraceShows) {
    {
        auto scheduled = centre();
        scheduled->start();
        scheduled->add(request(u"vod-old", u"vod", 10min));
        scheduled->add(request(u"vod-late", u"vod", 120min));
        scheduled->add(request(u"daily-late", u"daily", 150min));
        scheduled->add(request(u"vod-next", u"vod", 24 * 60min));
    }
    // The app was closed for three hours: only requests at most an hour late show, and of
    // those the latest of each kind.
    mOffset = 180min;
    auto restarted = centre(60min);
    restarted->start();
    EXPECT_EQ(shownIds(), (std::vector<String>{u"daily-late", u"vod-late"}));
    ASSERT_EQ(restarted->pending().size(), 1u);
    EXPECT_EQ(restarted->pending()[0].notification.identifier, u"vod-next");
    mQueue.advance(21h);
    EXPECT_EQ(shownIds().back(), u"vod-next") << "the kept request shows on time";
}

// A second program over the same data, whose centre cannot reach the desktop (the first owns the
// application id): a missed reminder is neither shown nor taken out of the schedule, so that the
// program that can show it still does.
TEST_F(ScheduledNotificationsTest, ACentreThatCannotDeliverShowsNoneAndCountsNoneAsShown) {
    {
        auto scheduled = centre();
        scheduled->start();
        scheduled->add(request(u"plan-late", u"plan", 30min));
        scheduled->add(request(u"plan-next", u"plan", 24 * 60min));
    }
    mOffset = 60min;
    mShown.setDeliverable(false);
    {
        auto second = centre();
        second->start();
        mQueue.advance(25h);
        EXPECT_TRUE(mShown.shown().empty());
        EXPECT_EQ(second->pending().size(), 2u);
    }
    EXPECT_EQ(stored().size(), 2u) << "the store keeps both for the program that shows them";
}

TEST_F(ScheduledNotificationsTest, RemovalsByCategoryAndPrefixAndADamagedStore) {
    auto scheduled = centre();
    scheduled->start();
    scheduled->add(request(u"App VOD 6 16", u"vod", 5min));
    scheduled->add(request(u"plan-1 PLAN 6 16", u"plan", 5min));
    scheduled->add(request(u"plan-2 PLAN 6 17", u"plan", 6min));
    scheduled->removePendingInCategory(u"plan");
    ASSERT_EQ(scheduled->pending().size(), 1u);
    scheduled->removePending(u"App VOD");
    EXPECT_TRUE(scheduled->pending().empty());
    scheduled->add(request(u"x", u"daily", 5min));
    scheduled->removeAllPending();
    mQueue.advance(10min);
    EXPECT_TRUE(mShown.shown().empty());
    scheduled.reset();
    std::ofstream(mFolder / "pending.data") << "not a store";
    auto damaged = centre();
    damaged->start();
    EXPECT_TRUE(damaged->pending().empty());
    const std::vector<PendingNotification> one = {request(u"é\n\"x\"", u"vod", 1min)};
    EXPECT_EQ(ScheduledNotifications::decode(ScheduledNotifications::encode(one)), one);
    EXPECT_FALSE(ScheduledNotifications::decode(""));
}

TEST_F(ScheduledNotificationsTest, TheStoreIsWrittenAgainOnlyWhenAStartOrARemovalChangesIt) {
    std::unique_ptr<ScheduledNotifications> scheduled = centre();
    scheduled->start();
    scheduled->add(request(u"soon", u"vod", 5min));
    scheduled->add(request(u"later", u"plan", 120min));
    mQueue.runPending();
    auto restart = [&] {
        scheduled.reset();
        scheduled = centre();
        scheduled->start();
    };
    const struct {
        const char* step;
        std::function<void()> run;
        bool writes;
    } steps[] = {
        {"a removal by a prefix that matches nothing", [&] { scheduled->removePending(u"none"); }, false},
        {"a removal of a category that has no request", [&] { scheduled->removePendingInCategory(u"daily"); }, false},
        {"a restart with nothing due", restart, false},
        {"a restart after one fell due while closed", [&] { mOffset = 10min; restart(); }, true},
        {"a removal of the category left", [&] { scheduled->removePendingInCategory(u"plan"); }, true},
        {"a removal of all when none is left", [&] { scheduled->removeAllPending(); }, false},
    };
    for (const auto& step : steps) {
        const auto before = storeStamp();
        ASSERT_NE(before.first, 0u) << step.step;
        step.run();
        mQueue.runPending();
        EXPECT_EQ(storeStamp() != before, step.writes) << step.step;
        EXPECT_EQ(stored(), scheduled->pending()) << step.step << ": the file holds what is pending";
    }
    EXPECT_EQ(shownIds(), std::vector<String>{u"soon"});
}

// The timer's turn after a suspend of two days, or a clock set forward as far, finds many requests
// due: as at a start, only the latest of each kind shows, the others leave the schedule unshown,
// so that the reader gets one reminder, not one for every day missed.
TEST_F(ScheduledNotificationsTest, ATurnThatFindsManyDueShowsOnlyTheLatestOfEachKind) {
    auto scheduled = centre();
    scheduled->start();
    scheduled->add(request(u"daily-1", u"daily", 60min));
    scheduled->add(request(u"vod-1", u"vod", 120min));
    scheduled->add(request(u"daily-2", u"daily", 25 * 60min));
    scheduled->add(request(u"vod-2", u"vod", 26 * 60min));
    scheduled->add(request(u"plan-1", u"plan", 30 * 60min));
    scheduled->add(request(u"daily-3", u"daily", 49 * 60min));
    scheduled->add(request(u"vod-next", u"vod", 72 * 60min));
    mQueue.runPending();
    mOffset = 50h;
    mQueue.advance(ScheduledNotifications::kLongestWait);
    EXPECT_EQ(shownIds(), (std::vector<String>{u"vod-2", u"plan-1", u"daily-3"})) << "in their order of time";
    EXPECT_EQ(storedIds(), std::set<std::string>{"vod-next"});
    mQueue.advance(22h);
    EXPECT_EQ(shownIds().back(), u"vod-next") << "a request on time still shows at its time";
}

// Two programs over one data folder each keep a centre over the store, one of them showing (the
// other's centre cannot reach the desktop): what each adds stays, a removal of a category takes
// the other's request of it too (a plan's reminder moved by the second), the shown one leaves the
// store and nothing else does, and the showing program's timer shows what the other added.
TEST_F(ScheduledNotificationsTest, TwoCentresOverOneStoreKeepEachOthersRequests) {
    FakeLocalNotifications apart;
    apart.setDeliverable(false);
    auto showing = centre();
    ScheduledNotifications second(apart, mFolder / "pending.data", 60min, [this] { return kEpoch + mQueue.now(); });
    showing->start();
    second.start();
    showing->add(request(u"vod-1", u"vod", 5min));
    second.add(request(u"plan-old", u"plan", 30min));
    mQueue.runPending();
    EXPECT_EQ(storedIds(), (std::set<std::string>{"plan-old", "vod-1"}));
    showing->removePendingInCategory(u"plan");
    showing->add(request(u"plan-new", u"plan", 40min));
    second.add(request(u"daily-1", u"daily", 20min));
    mQueue.runPending();
    EXPECT_EQ(storedIds(), (std::set<std::string>{"daily-1", "plan-new", "vod-1"}));
    mQueue.advance(5min);
    EXPECT_EQ(shownIds(), std::vector<String>{u"vod-1"});
    EXPECT_EQ(storedIds(), (std::set<std::string>{"daily-1", "plan-new"})) << "only the one shown leaves the store";
    mQueue.advance(15min);
    EXPECT_EQ(shownIds(), (std::vector<String>{u"vod-1", u"daily-1"})) << "the other program's request is shown on time";
    EXPECT_TRUE(apart.shown().empty());
    EXPECT_EQ(storedIds(), std::set<std::string>{"plan-new"});
}

// Two processes adding requests to one store at once take turns through its lock: none of either
// is lost between one's read of the store and its rename.
TEST_F(ScheduledNotificationsTest, TwoProcessesAddingAtOnceLoseNoRequest) {
    constexpr int Requests = 40;
    const auto addAll = [this](const std::string& prefix) {
        ManualMainQueue queue;
        setMainQueue(&queue);
        FakeLocalNotifications apart;
        apart.setDeliverable(false);
        {
            ScheduledNotifications scheduled(apart, mFolder / "pending.data", 60min, [] { return kEpoch; });
            scheduled.start();
            for (int i = 0; i < Requests; ++i) {
                const String id = String::fromUtf8(std::string(prefix).append(std::to_string(i)));
                scheduled.add({{id, u"plan", u"Title", u"Body"}, kEpoch + 60min});
                queue.runPending();
            }
        }
        setMainQueue(&mQueue);
    };
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char go = 0;
        if (::read(ready[0], &go, 1) != 1) ::_exit(1);
        addAll("child-");
        ::_exit(0);
    }
    ASSERT_EQ(::write(ready[1], "g", 1), 1);
    addAll("parent-");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto ids = storedIds();
    std::vector<std::string> missing;
    for (const char* prefix : {"child-", "parent-"}) {
        for (int i = 0; i < Requests; ++i) {
            const std::string id = std::string(prefix).append(std::to_string(i));
            if (!ids.count(id)) missing.push_back(id);
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
}  // namespace platform
