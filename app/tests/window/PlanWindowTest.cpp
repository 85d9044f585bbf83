// A reading plan in the built program, used with clicks and keys through the display server: the
// drawer's Plans row opens the chooser, the 365-day plan opens its page, its start button the
// setup questions (no dates, no reminder), the continue button starts it and the page comes back
// on its days with a settings tab, another day's readings (a heading with an apostrophe) replace
// the first's, Ctrl+Page Down reaches the settings tab; a reading's check box ticks it, and a
// reading opened from its row and read to its end (End) is ticked too; after a restart a missed
// plan reminder, tapped, opens the next unread day's reading and the plan is still started. Every page reports its pictures that did not load: none may. With
// KAV_SCREENSHOT_DIR set, the chooser, the plan page, a setup question and the days tab are saved
// there (the pictures kept beside this test). Under a clock faked in New York the evening before
// the clocks go forward, a plan set up with a reminder keeps it for its local time the next
// morning.
#include "AccessibleTree.h"
#include "ReaderProgram.h"

#include "../DB/DBTestSupport.h"
#include "../support/NotificationServer.h"
#include "../support/TempDataHome.h"

#include "context/Constants.h"

#include "platform/ui/ScheduledNotifications.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Line = ReaderProgram::Line;

class PlanWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    static std::filesystem::path fixture() {
        return testenv::sourceDir() / "app" / "tests" / "window" / "fixtures" / "plans";
    }

    /// Clicks the point a line gives for the name ("x,y"; names are written in lower case).
    static bool click(ReaderProgram& program, const Line& line, const std::string& name) {
        int x = 0, y = 0;
        if (std::sscanf(line[name].c_str(), "%d,%d", &x, &y) != 2) return false;
        return program.driver().click(x, y);
    }

    /// The next page of that screen on which the element is in view.
    static std::optional<Line> pageWith(ReaderProgram& program, const std::string& screen, const std::string& element) {
        return program.waitFor("plan-page", [&](const Line& line) { return line["screen"] == screen && !line[element].empty(); });
    }

    /// Opens the chooser from the drawer's Plans row.
    static void openChooser(ReaderProgram& program) {
        ASSERT_TRUE(program.driver().key("F9"));
        auto drawer = program.waitFor("drawer");
        ASSERT_TRUE(drawer) << "F9 opens the drawer\n" << program.log();
        std::string row;
        for (int i = 0; i < std::stoi((*drawer)["items"]); ++i) {
            if ((*drawer)["segue-" + std::to_string(i)] == "PlanSegue") row = "item-" + std::to_string(i);
        }
        ASSERT_FALSE(row.empty()) << "the drawer has no Plans row\n" << program.linesOf("drawer");
        ASSERT_TRUE(click(program, *drawer, row));
    }

    /// Presses Tab until the keyboard is on the page's control `id` (its id, its nearest id or its
    /// link's address) on that screen: the line that says so, or none after `most` Tabs.
    static std::optional<Line> tabTo(ReaderProgram& program, const std::string& screen, const std::string& id, int most = 20) {
        for (int i = 0; i < most; ++i) {
            if (!program.driver().key("Tab")) return std::nullopt;
            // The window's line when the keyboard goes to one of its controls or to the page as a
            // whole; the page's when it goes to one of the page's controls.
            auto moved = program.waitForAny({"focus", "plan-page"}, [&screen](const Line& line) {
                return line.event == "focus" || (line["screen"] == screen && !line["focused"].empty());
            });
            if (!moved) return std::nullopt;
            if (moved->event == "plan-page" && (*moved)["focused"] == id) return moved;
        }
        return std::nullopt;
    }

    /// The rows of the reader's database that record readings read.
    std::size_t progressRows() const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path)) {
            if (entry.path().filename() == "database.db") return dbtest::queryRows(entry.path(), "SELECT id FROM plan_progress").size();
        }
        return 0;
    }

    std::filesystem::path picture(const std::string& name) const {
        const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
        return (keep ? std::filesystem::path(keep) : home.path) / name;
    }

    /// A plan reminder with that identifier, due five minutes ago, in the store of waiting
    /// notifications that the earlier run made.
    void leaveMissedPlanReminder(const common::String& identifier) {
        std::filesystem::path folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path)) {
            if (entry.is_directory() && entry.path().filename() == "Notifications") folder = entry.path();
        }
        ASSERT_FALSE(folder.empty()) << "the earlier run made no notification folder";
        const platform::Date fireDate = std::chrono::time_point_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now() - std::chrono::minutes(5));
        std::ofstream(folder / "PendingNotifications.data", std::ios::binary) << platform::ScheduledNotifications::encode(
            {{{identifier, app::Constants::PLAN_REMINDER_CATEGORY, u"Lord's Prayer through the year", u"Today's reading"}, fireDate}});
    }

    TempDataHome home;
};

TEST_F(PlanWindowTest, APlanIsChosenSetUpStartedAndStillStartedAfterARestartWhereATappedReminderOpensItsReading) {
    ReaderProgram program(home.path);
    program.setAssets(fixture());
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    openChooser(program);
    if (HasFatalFailure()) return;

    auto chooser = pageWith(program, "chooser", "p-web365");
    ASSERT_TRUE(chooser) << program.linesOf("plan-page") << program.log();
    EXPECT_NE((*chooser)["text"].find("Lord's Prayer through the year"), std::string::npos) << (*chooser)["text"];
    EXPECT_EQ((*chooser)["broken"], "");
    ASSERT_TRUE(program.saveSettledPicture(picture("plan-chooser.png")));
    ASSERT_TRUE(click(program, *chooser, "p-web365"));

    auto details = pageWith(program, "plan", "plan-start");
    ASSERT_TRUE(details) << program.linesOf("plan-page") << program.log();
    EXPECT_NE((*details)["text"].find("l'\u00c9vangile"), std::string::npos) << (*details)["text"];
    EXPECT_EQ((*details)["broken"], "");
    ASSERT_TRUE(program.saveSettledPicture(picture("plan-page.png")));
    ASSERT_TRUE(click(program, *details, "plan-start"));

    // The first question: dates or not. "No" (its second answer), then the reminder question:
    // "No" (its third answer), then the completion page.
    auto dates = pageWith(program, "setup", "r-1");
    ASSERT_TRUE(dates) << program.linesOf("plan-page") << program.log();
    EXPECT_EQ((*dates)["broken"], "") << "the radio buttons are pictures that load";
    ASSERT_TRUE(program.saveSettledPicture(picture("plan-setup-question.png")));
    ASSERT_TRUE(click(program, *dates, "r-1"));
    ASSERT_TRUE(click(program, *dates, "plan-next"));
    auto reminder = pageWith(program, "setup", "r-2");
    ASSERT_TRUE(reminder) << program.linesOf("plan-page");
    EXPECT_EQ((*reminder)["broken"], "");
    ASSERT_TRUE(click(program, *reminder, "r-2"));
    ASSERT_TRUE(click(program, *reminder, "plan-next"));
    auto completed = pageWith(program, "setup", "plan-continue");
    ASSERT_TRUE(completed) << program.linesOf("plan-page");
    ASSERT_TRUE(click(program, *completed, "plan-continue"));

    // Back on the plan page, started: its days and a settings tab.
    auto tabs = program.waitFor("plan-tabs", [](const Line& line) { return line["count"] == "3"; });
    if (!tabs) {
        // The desktop refused notifications: its alert offers the settings; either button goes back.
        ASSERT_TRUE(program.driver().key("Return"));
        tabs = program.waitFor("plan-tabs", [](const Line& line) { return line["count"] == "3"; });
    }
    ASSERT_TRUE(tabs) << program.linesOf("plan-tabs") << program.linesOf("plan-failure") << program.log();
    EXPECT_EQ((*tabs)["selected"], "Days");
    auto days = pageWith(program, "plan", "d-1");
    ASSERT_TRUE(days) << program.linesOf("plan-page");
    EXPECT_EQ((*days)["broken"], "") << "the reading check boxes are pictures that load";
    ASSERT_TRUE(program.saveSettledPicture(picture("plan-days.png")));
    // Another day: its readings arrive as one argument of the page's function, apostrophe and all.
    ASSERT_TRUE(click(program, *days, "d-2"));
    auto second = program.waitFor("plan-page", [](const Line& line) {
        return line["screen"] == "plan" && line["items"].find("The Lord's Prayer") != std::string::npos;
    });
    EXPECT_TRUE(second) << program.linesOf("plan-page");
    ASSERT_TRUE(program.driver().key("ctrl+Page_Down"));
    ASSERT_TRUE(program.waitFor("plan-tabs", [](const Line& line) { return line["selected"] == "Settings"; }))
        << program.linesOf("plan-tabs");
    ASSERT_TRUE(pageWith(program, "plan", "plan-stop")) << program.linesOf("plan-page");
    // And back: the tabs' earlier lines are taken first, so the one waited for is the key's.
    while (program.waitFor("plan-tabs", {}, std::chrono::milliseconds(0))) {
    }
    ASSERT_TRUE(program.driver().key("ctrl+Page_Up"));
    ASSERT_TRUE(program.waitFor("plan-tabs", [](const Line& line) { return line["selected"] == "Days"; }))
        << program.linesOf("plan-tabs");

    // Day 2's reading is ticked by its check box: the page stays and shows the box filled.
    auto dayTwo = program.waitFor("plan-page", [](const Line& line) { return line["screen"] == "plan" && !line["c-1"].empty(); });
    ASSERT_TRUE(dayTwo) << program.linesOf("plan-page");
    ASSERT_TRUE(click(program, *dayTwo, "c-1"));
    auto ticked = program.waitFor("plan-page", [](const Line& line) { return line["screen"] == "plan" && line["done"] == "C-1"; });
    ASSERT_TRUE(ticked) << "the check box did not tick\n" << program.linesOf("plan-page") << program.linesOf("page");
    EXPECT_EQ(progressRows(), 1u);
    // Day 1's reading, opened from its row and read to its end (End), counts as read. The page
    // tells itself at every change: day 1's lines from before day 2 was shown would match too.
    program.dropLinesWritten("plan-page");
    ASSERT_TRUE(click(program, *ticked, "d-1"));
    auto dayOne = program.waitFor("plan-page", [](const Line& line) {
        return line["screen"] == "plan" && !line["r-0"].empty() && line["items"].find("Lord") == std::string::npos;
    });
    ASSERT_TRUE(dayOne) << program.linesOf("plan-page");
    program.dropLinesRead("page");
    ASSERT_TRUE(click(program, *dayOne, "r-0"));
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "JHN" && line["chapter"] == "1"; }))
        << program.linesOf("page") << program.log();
    ASSERT_TRUE(program.driver().key("End"));
    program.waitUntil([&] { return progressRows() >= 2; });
    EXPECT_EQ(progressRows(), 2u) << "reading the chapter to its end did not complete it\n" << program.linesOf("scrolled");
    // Back on the plan's page (its next unread day, 3), day 1 shows its box filled.
    program.dropLinesRead("plan-page");
    openChooser(program);
    if (HasFatalFailure()) return;
    auto mine = pageWith(program, "chooser", "p-web365");
    ASSERT_TRUE(mine) << program.linesOf("plan-page");
    ASSERT_TRUE(click(program, *mine, "p-web365"));
    auto dayThree = program.waitFor("plan-page", [](const Line& line) {
        return line["screen"] == "plan" && !line["d-1"].empty() && line["items"].find("John 3") != std::string::npos;
    });
    ASSERT_TRUE(dayThree) << program.linesOf("plan-page");
    // The screen pushed in has come to rest before its day box is clicked.
    ASSERT_TRUE(program.waitForSettledWindow());
    ASSERT_TRUE(click(program, *dayThree, "d-1"));
    ASSERT_TRUE(program.waitFor("plan-page", [](const Line& line) { return line["screen"] == "plan" && line["done"] == "C-0"; }))
        << program.linesOf("plan-page");
    EXPECT_EQ(program.close(), 0) << program.log();

    // A plan reminder missed while the program was closed is shown at the next start; tapped, it
    // opens the first reading of the plan's next uncompleted day (John 3), from John 1.
    const std::optional<std::string> noService = NotificationServer::unavailable();
    NotificationServer notices(home.path / "dunst");
    if (!noService) {
        ASSERT_TRUE(notices.start()) << notices.log();
        ASSERT_NO_FATAL_FAILURE(leaveMissedPlanReminder(u"web365 reminder-1"));
    }
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    if (noService) {
        std::printf("[ skipped  ] the tapped plan reminder: %s\n", noService->c_str());
    } else {
        ASSERT_TRUE(notices.waitForDisplayed(1)) << "the missed reminder was not shown\n" << notices.log() << program.log();
        program.dropLinesRead("page");
        ASSERT_TRUE(notices.invokeNewest());
        auto reading = program.waitFor("page", [](const Line& line) { return line["book"] == "JHN" && line["chapter"] == "3"; });
        EXPECT_TRUE(reading) << "the tapped reminder opened no reading\n" << program.linesOf("page") << program.log();
        ASSERT_TRUE(notices.closeAll());
    }

    // The chooser lists it under the reader's plans, its only tab (a started plan is not one to
    // choose).
    openChooser(program);
    if (HasFatalFailure()) return;
    auto again = program.waitFor("plan-chooser-tabs", [](const Line& line) { return !line["tabs"].empty(); });
    ASSERT_TRUE(again) << program.linesOf("plan-chooser-tabs") << program.log();
    EXPECT_EQ((*again)["tabs"], "My Plans");
    EXPECT_EQ(program.close(), 0) << program.log();
}

/// The plan reminders the program keeps for their time, once its store of waiting
/// notifications holds one (read again until then, at most a step's time).
std::vector<platform::PendingNotification> pendingPlanReminders(ReaderProgram& program, const std::filesystem::path& home) {
    const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
    std::vector<platform::PendingNotification> found;
    while (found.empty() && std::chrono::steady_clock::now() < deadline) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
            if (entry.path().filename() != "PendingNotifications.data") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            for (const auto& request : platform::ScheduledNotifications::decode(text.str()).value_or(std::vector<platform::PendingNotification>{})) {
                if (request.notification.category == u"plan") found.push_back(request);
            }
        }
        if (found.empty()) program.waitFor("never", {}, std::chrono::milliseconds(200));
    }
    return found;
}

// The program under libfaketime at 21:00 EST on 9 March 2024, in New York: the plan set up with
// one reminder at the setup's 07:30 is kept for 07:30 daylight time the next morning, 11:30 UTC
// (standard time would be 12:30). ASan's allocator reads the clock under its own lock and
// libfaketime's first clock call allocates: the allocator's timed release is switched off.
// The library is preloaded into the program itself, not through the faketime command: that
// command ends only once every process holding its keep-alive pipe has ended (the engine's page,
// network and sandbox processes among them), so one of them outliving the program held the test
// past its wait. Only the calendar clock is faked: a faked steady clock is decades ahead of the
// one the kernel's timed waits use, and the program's bounded waits on it (std::condition_variable,
// which libfaketime does not translate) would never end.
TEST_F(PlanWindowTest, AReminderSetUpTheEveningBeforeTheClocksGoForwardFallsAtItsLocalTimeNextMorning) {
    if (std::system("command -v faketime >/dev/null 2>&1") != 0) GTEST_SKIP() << "faketime is not installed (scripts/install-deps)";
    ReaderProgram program(home.path);
    program.setAssets(fixture());
    const char* asan = std::getenv("ASAN_OPTIONS");
    program.environment = {"TZ=America/New_York",
                           std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":allocator_release_to_os_interval_ms=-1",
                           // The dynamic loader puts the system's library folder in for $LIB.
                           "LD_PRELOAD=/usr/$LIB/faketime/libfaketime.so.1", "FAKETIME=@2024-03-09 21:00:00",
                           "FAKETIME_DONT_FAKE_MONOTONIC=1"};
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", {}, ReaderProgram::StartTimeout)) << program.log();
    openChooser(program);
    if (HasFatalFailure()) return;
    auto chooser = pageWith(program, "chooser", "p-web365");
    ASSERT_TRUE(chooser) << program.linesOf("plan-page") << program.log();
    ASSERT_TRUE(click(program, *chooser, "p-web365"));
    auto details = pageWith(program, "plan", "plan-start");
    ASSERT_TRUE(details) << program.linesOf("plan-page");
    ASSERT_TRUE(click(program, *details, "plan-start"));
    // No dates; one reminder (the first answer); its time as the setup offers it.
    auto dates = pageWith(program, "setup", "r-1");
    ASSERT_TRUE(dates) << program.linesOf("plan-page");
    ASSERT_TRUE(click(program, *dates, "r-1"));
    ASSERT_TRUE(click(program, *dates, "plan-next"));
    auto reminder = pageWith(program, "setup", "r-2");
    ASSERT_TRUE(reminder) << program.linesOf("plan-page");
    ASSERT_TRUE(click(program, *reminder, "r-0"));
    ASSERT_TRUE(click(program, *reminder, "plan-next"));
    auto time = program.waitFor("plan-page", [](const Line& line) {
        // The time question: a next button, no answers to pick.
        return line["screen"] == "setup" && !line["plan-next"].empty() && line["r-0"].empty() && line["plan-continue"].empty();
    });
    ASSERT_TRUE(time) << program.linesOf("plan-page");
    EXPECT_NE((*time)["text"].find("07:30"), std::string::npos) << (*time)["text"];
    ASSERT_TRUE(click(program, *time, "plan-next"));
    auto completed = pageWith(program, "setup", "plan-continue");
    ASSERT_TRUE(completed) << program.linesOf("plan-page");
    ASSERT_TRUE(click(program, *completed, "plan-continue"));
    ASSERT_TRUE(program.waitFor("plan-tabs", [](const Line& line) { return line["count"] == "3"; }))
        << "the plan starts with notifications allowed\n" << program.linesOf("plan-tabs") << program.linesOf("plan-failure")
        << program.log();

    const auto reminders = pendingPlanReminders(program, home.path);
    ASSERT_EQ(reminders.size(), 1u) << program.log();
    const platform::Date expected{std::chrono::seconds(1'710'070'200)};  // 2024-03-10 11:30 UTC
    EXPECT_EQ(reminders[0].fireDate, expected)
        << "at " << reminders[0].fireDate.time_since_epoch().count() << " ms; expected " << expected.time_since_epoch().count();
    EXPECT_EQ(program.close(), 0) << program.log();
}

// The plan's screens over AT-SPI, up to the reminder's time: each control a reader acts on
// carries a human name (the plan page's tabs were read as "GtkToggleButton", the time's fields by
// their identifiers).
TEST_F(PlanWindowTest, ThePlanScreensUpToTheReminderTimeHaveHumanNamesOverAtSpi) {
    if (auto missing = windowtest::OwnSessionBus::unavailable()) GTEST_SKIP() << *missing;
    windowtest::OwnSessionBus bus;
    ASSERT_FALSE(bus.address.empty()) << "no session bus of its own";
    ReaderProgram program(home.path);
    program.environment = bus.environment();
    program.setAssets(fixture());
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    openChooser(program);
    if (HasFatalFailure()) return;
    auto chooser = pageWith(program, "chooser", "p-web365");
    ASSERT_TRUE(chooser) << program.linesOf("plan-page");
    ASSERT_TRUE(click(program, *chooser, "p-web365"));
    auto details = pageWith(program, "plan", "plan-start");
    ASSERT_TRUE(details) << program.linesOf("plan-page");
    ASSERT_TRUE(click(program, *details, "plan-start"));
    // No dates, a reminder once a day, then its time.
    auto dates = pageWith(program, "setup", "r-1");
    ASSERT_TRUE(dates) << program.linesOf("plan-page");
    ASSERT_TRUE(click(program, *dates, "r-1"));
    ASSERT_TRUE(click(program, *dates, "plan-next"));
    auto reminder = pageWith(program, "setup", "r-2");
    ASSERT_TRUE(reminder) << program.linesOf("plan-page");
    ASSERT_TRUE(click(program, *reminder, "r-0"));
    ASSERT_TRUE(click(program, *reminder, "plan-next"));
    auto time = pageWith(program, "setup", "plan-time");
    ASSERT_TRUE(time) << program.linesOf("plan-page");
    ASSERT_TRUE(click(program, *time, "plan-time"));
    ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::PlanTimeViewController"; }))
        << program.linesOf("screen");
    auto objects = windowtest::accessibleObjects(bus.address, program.pid(), "Minute");
    ASSERT_TRUE(objects) << "the AT-SPI reader did not run\n" << program.log();
    ASSERT_NE(objects->front().role, "#") << objects->front().name;
    EXPECT_EQ(windowtest::unnamedControls(*objects), std::vector<std::string>{});
    EXPECT_EQ(program.close(), 0) << program.log();
}

// A plan started with the keys alone: its page's Tab stops were its two tabs, the web view and
// Back, Return and Space on the web view did nothing, and "Start Plan" was never reached. Every
// control inside the plan's pages is a stop, named for assistive technology and ringed: the
// drawer's Plans row (Down, Return), the chooser's plan (Tab, Return), Start Plan (Tab, Return),
// each setup answer (Tab, Space) and Next (Tab, Return), and Continue, after which the plan's days
// and settings tabs are shown; there the row of days is one stop (Right, Return) and each reading's
// check box another (Space). With KAV_SCREENSHOT_DIR set, the focused Start Plan button's picture is
// written there (the one kept beside this test).
TEST_F(PlanWindowTest, APlanIsStartedWithTheKeysAlone) {
    ReaderProgram program(home.path);
    program.setAssets(fixture());
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(program.driver().key("F9"));
    auto drawer = program.waitFor("drawer", [](const Line& line) { return line["focused"] == "0"; });
    ASSERT_TRUE(drawer) << "F9 opens the drawer with the keyboard on its first row\n" << program.linesOf("drawer");
    int row = -1;
    for (int i = 0; i < std::stoi("0" + (*drawer)["items"]); ++i) {
        if ((*drawer)["segue-" + std::to_string(i)] == "PlanSegue") row = i;
    }
    ASSERT_GE(row, 0) << program.linesOf("drawer");
    for (int i = 0; i < row; ++i) ASSERT_TRUE(program.driver().key("Down"));
    ASSERT_TRUE(program.waitFor("drawer", [row](const Line& line) { return line["focused"] == std::to_string(row); }))
        << program.linesOf("drawer");
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(pageWith(program, "chooser", "p-web365")) << program.linesOf("plan-page") << program.log();

    auto plan = tabTo(program, "chooser", "P-web365");
    ASSERT_TRUE(plan) << "Tab reaches the chooser's plan\n" << program.linesOf("plan-page") << program.linesOf("focus");
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(pageWith(program, "plan", "plan-start")) << program.linesOf("plan-page");
    auto start = tabTo(program, "plan", "PLAN-start");
    ASSERT_TRUE(start) << "Tab reaches Start Plan\n" << program.linesOf("plan-page") << program.linesOf("focus");
    EXPECT_EQ((*start)["role"], "button");
    EXPECT_EQ((*start)["name"], "Start Plan");
    ASSERT_TRUE(program.saveSettledPicture(picture("plan-start-focused.png")));
    ASSERT_TRUE(program.driver().key("Return"));

    // No dates (the second answer), no reminder (the third), each picked with Space and passed
    // with Next; then Continue.
    for (const std::string answer : {"R-1", "R-2"}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(pageWith(program, "setup", "plan-next")) << program.linesOf("plan-page");
        auto picked = tabTo(program, "setup", answer);
        ASSERT_TRUE(picked) << program.linesOf("plan-page") << program.linesOf("focus");
        EXPECT_EQ((*picked)["role"], "radio");
        EXPECT_FALSE((*picked)["name"].empty());
        ASSERT_TRUE(program.driver().key("space"));
        ASSERT_TRUE(tabTo(program, "setup", "PLAN-next")) << program.linesOf("plan-page") << program.linesOf("focus");
        ASSERT_TRUE(program.driver().key("Return"));
    }
    ASSERT_TRUE(pageWith(program, "setup", "plan-continue")) << program.linesOf("plan-page");
    ASSERT_TRUE(tabTo(program, "setup", "PLAN-continue")) << program.linesOf("plan-page") << program.linesOf("focus");
    ASSERT_TRUE(program.driver().key("Return"));
    auto tabs = program.waitFor("plan-tabs", [](const Line& line) { return line["count"] == "3"; });
    if (!tabs) {
        // The desktop refused notifications: its alert offers the settings; either button goes back.
        ASSERT_TRUE(program.driver().key("Return"));
        tabs = program.waitFor("plan-tabs", [](const Line& line) { return line["count"] == "3"; });
    }
    ASSERT_TRUE(tabs) << "the plan was not started\n" << program.linesOf("plan-tabs") << program.linesOf("plan-page") << program.log();
    EXPECT_EQ((*tabs)["selected"], "Days");
    // The started plan's row of days is one stop, at the day shown, along which Right moves and
    // Return opens the day; its readings are stops too, and Space on a check box ticks it.
    ASSERT_TRUE(pageWith(program, "plan", "d-1")) << program.linesOf("plan-page");
    auto day = tabTo(program, "plan", "D-1");
    ASSERT_TRUE(day) << program.linesOf("plan-page") << program.linesOf("focus");
    EXPECT_EQ((*day)["role"], "tab");
    ASSERT_TRUE(program.driver().key("Right"));
    ASSERT_TRUE(program.waitFor("plan-page", [](const Line& line) { return line["focused"] == "D-2"; })) << program.linesOf("plan-page");
    ASSERT_TRUE(program.driver().key("Return"));
    ASSERT_TRUE(program.waitFor("plan-page", [](const Line& line) {
        return line["focused"] == "D-2" && line["items"].find("The Lord's Prayer") != std::string::npos;
    })) << program.linesOf("plan-page");
    // Day 2: its heading, then its reading (the item after the heading).
    auto box = tabTo(program, "plan", "C-1");
    ASSERT_TRUE(box) << program.linesOf("plan-page") << program.linesOf("focus");
    EXPECT_EQ((*box)["role"], "checkbox");
    EXPECT_EQ((*box)["name"], "John 2");
    ASSERT_TRUE(program.driver().key("space"));
    ASSERT_TRUE(program.waitFor("plan-page", [](const Line& line) { return line["screen"] == "plan" && line["done"] == "C-1"; }))
        << "Space on the check box ticks the reading\n" << program.linesOf("plan-page");
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
