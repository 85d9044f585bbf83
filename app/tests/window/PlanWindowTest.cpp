// A reading plan in the built program, used with clicks and keys through the display server: the
// drawer's Plans row opens the chooser, the 365-day plan opens its page, its start button the
// setup questions (no dates, no reminder), the continue button starts it and the page comes back
// on its days with a settings tab, another day's readings (a heading with an apostrophe) replace
// the first's, Ctrl+Page Down reaches the settings tab, and after a restart the plan
// is still started. Every page reports its pictures that did not load: none may. With
// KAV_SCREENSHOT_DIR set, the chooser, the plan page, a setup question and the days tab are saved
// there (the pictures kept beside this test).
#include "ReaderProgram.h"

#include "../support/TempDataHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using Line = ReaderProgram::Line;

class PlanWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    static std::filesystem::path fixture() {
        return std::filesystem::path(std::getenv("KAV_SOURCE_DIR")) / "app" / "tests" / "window" / "fixtures" / "plans";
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

    std::filesystem::path picture(const std::string& name) const {
        const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
        return (keep ? std::filesystem::path(keep) : home.path) / name;
    }

    TempDataHome home;
};

TEST_F(PlanWindowTest, APlanIsChosenSetUpStartedAndStillStartedAfterARestart) {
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
    EXPECT_EQ(program.close(), 0) << program.log();

    // After a restart the chooser lists it under the reader's plans, its only tab (a started plan
    // is not one to choose).
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    openChooser(program);
    if (HasFatalFailure()) return;
    auto again = program.waitFor("plan-chooser-tabs", [](const Line& line) { return !line["tabs"].empty(); });
    ASSERT_TRUE(again) << program.linesOf("plan-chooser-tabs") << program.log();
    EXPECT_EQ((*again)["tabs"], "My Plans");
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
