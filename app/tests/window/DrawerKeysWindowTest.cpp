// The drawer without a mouse, in a phone's window (400 by 700) on a publication whose drawer
// holds every kind of row (My Account, Contents, Downloads, Plans, About ...), with input through
// the display server: F9 gives the drawer the keyboard, the arrows and End reach every row, the
// last one too, Return opens it and Escape closes the drawer, the page taking the keyboard back;
// the wheel scrolls the rows, so that a click reaches the last one too. Skips without a display,
// xdotool or the built program.
#include "ReaderProgram.h"
#include "EveryScreenPublication.h"
#include "WindowTestText.h"

#include "context/Constants.h"
#include "../support/TempDataHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Line = ReaderProgram::Line;
using windowtest::pointOf;

class DrawerKeysWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
        ASSERT_TRUE(ReaderProgram::storePlace("RUT", 1));
        program.setAssets(windowtest::everyScreenPublication(home.path / "publication"));
        ASSERT_TRUE(program.start()) << program.log();
        ASSERT_TRUE(program.waitFor("page", {}, ReaderProgram::StartTimeout)) << program.log();
        auto size = program.driver().size();
        ASSERT_TRUE(size);
        windowHeight = size->second;
    }

    /// F9, and the drawer's line once it stands open.
    std::optional<Line> openDrawer() {
        program.dropLinesWritten("drawer");
        program.dropLinesWritten("navigation");
        if (!program.driver().key("F9")) return std::nullopt;
        if (!program.waitFor("navigation", [](const Line& line) { return line["drawer"] == "open"; })) return std::nullopt;
        return program.waitFor("drawer", [](const Line& line) { return line["focused"] == "0"; });
    }

    /// The index among the drawer's rows of the row that opens `segue`; -1 when none does.
    static int rowIndex(const Line& drawer, const std::string& segue) {
        for (int i = 0; i < std::stoi("0" + drawer["items"]); ++i) {
            if (drawer["segue-" + std::to_string(i)] == segue) return i;
        }
        return -1;
    }

    static std::function<bool(const Line&)> screenOf(const std::string& type) {
        return [type](const Line& line) { return line["type"] == "app::" + type; };
    }

    TempDataHome home;
    ReaderProgram program{home.path};
    int windowHeight = 0;
};

// Each kind of row from the keys alone: the last (About) with End, the others with Down from the
// first, which has the keyboard as the drawer opens; Return opens it, Escape comes back.
TEST_F(DrawerKeysWindowTest, TheKeysAloneReachAndOpenEveryKindOfRowAndEscapeClosesTheDrawer) {
    auto drawer = openDrawer();
    ASSERT_TRUE(drawer) << "F9 shows the drawer with its first row's keyboard\n" << program.linesOf("drawer") << program.log();
    const int items = std::stoi("0" + (*drawer)["items"]);
    ASSERT_GE(items, 10) << program.linesOf("drawer");
    EXPECT_EQ((*drawer)["segue-" + std::to_string(items - 1)], app::Constants::About2Segue.toUtf8()) << program.linesOf("drawer");
    const auto last = pointOf((*drawer)["item-" + std::to_string(items - 1)]);
    ASSERT_TRUE(last);
    EXPECT_GT(last->second, windowHeight) << "the last row lies below the window's edge at first, as the test needs";

    // Shift+Tab leaves the rows, but not for the dimmed page under the drawer.
    program.dropLinesWritten("focus");
    ASSERT_TRUE(program.driver().key("shift+Tab"));
    auto moved = program.waitFor("focus");
    ASSERT_TRUE(moved) << program.linesOf("focus");
    EXPECT_NE((*moved)["widget"], "WebKitWebView") << "the page under the drawer took the keyboard";
    // Escape closes the drawer and the page has the keyboard again.
    program.dropLinesWritten("keyboard");
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("navigation", [](const Line& line) { return line["drawer"] == "closed"; })) << program.log();
    auto keyboard = program.waitFor("keyboard", [](const Line& line) { return line["after"] == "drawer-closed"; });
    ASSERT_TRUE(keyboard) << program.linesOf("keyboard");
    EXPECT_EQ((*keyboard)["answer"], "given");

    struct Row {
        std::string segue;
        std::vector<std::string> keys;
        std::string event;
        std::function<bool(const Line&)> shown;
        /// The way back to the reading screen (its closing is waited for by the next opening).
        std::string back = "Escape";
    };
    const auto down = [](int times) { return std::vector<std::string>(static_cast<std::size_t>(times), "Down"); };
    std::vector<Row> rows = {
        {app::Constants::About2Segue.toUtf8(), {"End"}, "screen", screenOf("AboutViewController")},
    };
    const std::vector<std::pair<std::string, std::pair<std::string, std::function<bool(const Line&)>>>> byDown = {
        {app::Constants::UserAccountsSegue.toUtf8(), {"account-form", [](const Line& l) { return l["screen"] == "accountEntry"; }}},
        {app::Constants::HistorySegue.toUtf8(), {"screen", screenOf("HistoryViewController")}},
        {app::Constants::DownloadsSegue.toUtf8(), {"screen", screenOf("DownloadsManagerViewController")}},
        {app::Constants::PlanSegue.toUtf8(), {"plan-page", [](const Line& l) { return l["screen"] == "chooser"; }}},
        {app::Constants::TextSize2Seque.toUtf8(), {"textpanel", {}}},
    };
    for (const auto& [segue, shown] : byDown) {
        const int index = rowIndex(*drawer, segue);
        EXPECT_GE(index, 0) << segue << " is not in the drawer\n" << program.linesOf("drawer");
        if (index >= 0) rows.push_back({segue, down(index), shown.first, shown.second});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.segue);
        ASSERT_TRUE(openDrawer()) << program.log();
        program.dropLinesWritten(row.event);
        for (const std::string& key : row.keys) ASSERT_TRUE(program.driver().key(key));
        if (row.keys == std::vector<std::string>{"End"}) {
            // The last row has the keyboard and has scrolled into the window.
            const std::string last = std::to_string(items - 1);
            auto scrolled = program.waitFor("drawer", [&](const Line& line) {
                auto at = pointOf(line["item-" + last]);
                return line["focused"] == last && at && at->second < windowHeight;
            });
            ASSERT_TRUE(scrolled) << "End scrolls to the last row\n" << program.linesOf("drawer");
        }
        ASSERT_TRUE(program.driver().key("Return"));
        ASSERT_TRUE(program.waitFor(row.event, row.shown)) << "Return opens the row\n" << program.linesOf("drawer") << program.linesOf("keyboard") << program.linesOf("screen") << program.linesOf("focus");
        ASSERT_TRUE(program.driver().key(row.back));
        ASSERT_TRUE(program.waitFor("screen", screenOf("RizezivorPageViewController"))) << program.log();
    }
    EXPECT_EQ(program.close(), 0) << program.log();
}

// The wheel over the drawer scrolls its rows until the last one shows; a click there opens it.
TEST_F(DrawerKeysWindowTest, TheWheelBringsTheLastRowIntoTheWindow) {
    auto drawer = openDrawer();
    ASSERT_TRUE(drawer) << program.log();
    const std::string lastItem = "item-" + std::to_string(std::stoi("0" + (*drawer)["items"]) - 1);
    auto at = pointOf((*drawer)[lastItem]);
    ASSERT_TRUE(at);
    for (int turns = 0; turns < 10 && at->second >= windowHeight - 20; ++turns) {
        ASSERT_TRUE(program.driver().wheel(140, windowHeight / 2, 3));
        drawer = program.waitFor("drawer");
        ASSERT_TRUE(drawer) << "the rows scrolled\n" << program.linesOf("drawer");
        at = pointOf((*drawer)[lastItem]);
        ASSERT_TRUE(at);
    }
    ASSERT_LT(at->second, windowHeight - 20) << "the wheel brings the last row into the window\n" << program.linesOf("drawer");
    ASSERT_TRUE(program.driver().click(at->first, at->second));
    EXPECT_TRUE(program.waitFor("screen", screenOf("AboutViewController"))) << program.log();
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
