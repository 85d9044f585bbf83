// The layout chooser in the built program's window, driven through the display server: the
// collection button of the chapter page opens it, and so does Ctrl+Shift+L; the reader picks the two-pane tab and
// confirms, and the reading screen shows two panes, also after a restart; picking the
// single-pane tab again brings one pane back for good. From the keyboard alone, with GTK's
// accessibility on, Tab reaches the collections of each tab's page and Space or Return taps one:
// on the single-pane page it is chosen; on the two-pane page a pane's row opens the list of
// collections, where Return chooses one for that pane. With KAV_SCREENSHOT_DIR set the
// chooser's pictures are written there (the ones kept beside this test).
#include "AccessibleTree.h"
#include "ReaderProgram.h"
#include "WindowTestText.h"

#include "../support/TempDataHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

using windowtest::pointOf;

using Line = ReaderProgram::Line;
using platform::testsupport::XwdImage;

struct ChooserBox {
    int x = 0, y = 0, width = 0, height = 0;
};

ChooserBox chooserBoxOf(const std::string& text) {
    ChooserBox box;
    char comma = 0;
    std::istringstream in(text);
    in >> box.x >> comma >> box.y >> comma >> box.width >> comma >> box.height;
    return box;
}

/// How many colours a square of the picture around the point has (text is drawn in many).
std::size_t chooserColoursAround(const XwdImage& image, std::pair<int, int> middle, int half) {
    std::vector<std::array<int, 3>> seen;
    for (int y = std::max(0, middle.second - half); y < std::min(image.height, middle.second + half); y += 2) {
        for (int x = std::max(0, middle.first - half); x < std::min(image.width, middle.first + half); x += 2) {
            const std::size_t at = (std::size_t(y) * image.width + x) * 3;
            const std::array<int, 3> colour{image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
            if (std::find(seen.begin(), seen.end(), colour) == seen.end()) seen.push_back(colour);
            if (seen.size() >= 64) return seen.size();
        }
    }
    return seen.size();
}

class LayoutChooserWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// The chapter page's next layout: pane 2 shown or not.
    static std::optional<Line> pageLayout(ReaderProgram& program, bool twoPanes) {
        return program.waitFor(
            "pagelayout",
            [twoPanes](const Line& line) {
                const ChooserBox pane2 = chooserBoxOf(line["pane2"]);
                return (pane2.width > 0 && pane2.height > 0) == twoPanes;
            },
            ReaderProgram::StartTimeout);
    }

    /// Clicks the collection button at the top right of pane 1 and waits for the chooser.
    static std::optional<Line> openChooser(ReaderProgram& program, const Line& layout) {
        const ChooserBox origin = chooserBoxOf(layout["origin"] + ",0,0");
        const ChooserBox pane1 = chooserBoxOf(layout["pane1"]);
        if (!program.driver().click(origin.x + pane1.x + pane1.width - 18, origin.y + pane1.y + 16)) return std::nullopt;
        return shownChooser(program);
    }
    /// Opens the chooser from the keyboard and waits for it.
    static std::optional<Line> openChooserByKey(ReaderProgram& program) {
        if (!program.driver().key("ctrl+shift+l")) return std::nullopt;
        return shownChooser(program);
    }
    static std::optional<Line> shownChooser(ReaderProgram& program) {
        return program.waitFor("layoutchooser", [](const Line& line) {
            return pointOf(line["ok"]) && pointOf(line["tab-two"]) && pointOf(line["tab-single"]);
        });
    }

    /// Clicks the tab of the layout and waits until it is shown and confirming is possible.
    static std::optional<Line> pickTab(ReaderProgram& program, const Line& chooser, const std::string& mode) {
        const auto tab = pointOf(chooser["tab-" + mode]);
        if (!tab || !program.driver().click(tab->first, tab->second)) return std::nullopt;
        return program.waitFor("layoutchooser", [mode](const Line& line) {
            return line["selected"] == mode && line["ok-enabled"] == "true" && pointOf(line["ok"]);
        });
    }

    /// The window's picture with the chooser over it once its page shows text; saved as `name`.
    static bool pictureOfChooser(ReaderProgram& program, const Line& chooser, const char* name) {
        const auto middle = pointOf(chooser["middle"]);
        if (!middle) return false;
        // The tab buttons change their look with a short transition: the picture is taken once
        // two captures in a row are equal.
        const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
        std::optional<platform::testsupport::XwdImage> last;
        while (std::chrono::steady_clock::now() < deadline) {
            auto image = program.settleCapture(true);
            const bool settled = image && last && last->rgb == image->rgb;
            last = image;
            if (settled && chooserColoursAround(*image, *middle, 60) > 12) {
                const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
                image->savePng(((keep ? std::filesystem::path(keep) : std::filesystem::path("/tmp")) / name).string());
                return true;
            }
        }
        return false;
    }

    /// The block of a "layout-page" line that has the keyboard; -1 when none has it.
    static int focusedBlock(const Line& page) {
        for (int i = 0; i < std::atoi(page["items"].c_str()); ++i) {
            if (page["focused-" + std::to_string(i)] == "true") return i;
        }
        return -1;
    }

    /// Presses Tab until the keyboard is on a collection block that `wanted` takes (a page's
    /// line of it) or on a window's widget it takes (a "focus" line); none when ten did not. A
    /// page given the keyboard tells nothing until an element of it has it (the next Tab).
    /// Where the keyboard is as the keys begin: in the page (a block has it), or not known. From
    /// the page a key is answered by the page's line or by another widget's focus line; the web
    /// view's own focus line then comes from what went before (the page replaced under the
    /// keyboard), written late on a loaded machine, and answers nothing.
    enum class From { Unknown, Page };
    static std::optional<Line> tabTo(ReaderProgram& program, const std::function<bool(const Line&)>& wanted,
                                     const std::string& key = "Tab", From from = From::Unknown) {
        bool inPage = from == From::Page;
        for (int tab = 0; tab < 10; ++tab) {
            program.dropLinesWritten("layout-page");
            program.dropLinesWritten("focus");
            if (!program.driver().key(key)) return std::nullopt;
            auto moved = program.waitForAny({"layout-page", "focus"}, [inPage](const Line& line) {
                if (line.event == "focus") return !inPage || line["widget"] != "WebKitWebView";
                return focusedBlock(line) >= 0;
            });
            if (!moved) return std::nullopt;
            if (wanted(*moved)) return moved;
            inPage = moved->event != "focus" || (*moved)["widget"] == "WebKitWebView";
        }
        return std::nullopt;
    }

    TempDataHome home;
};

TEST_F(LayoutChooserWindowTest, ALayoutChosenOnTheChooserIsKeptAfterARestart) {
    {
        ReaderProgram program(home.path);
        ASSERT_TRUE(program.start()) << program.log();
        auto single = pageLayout(program, false);
        ASSERT_TRUE(single) << program.log();
        auto chooser = openChooser(program, *single);
        ASSERT_TRUE(chooser) << program.log();
        EXPECT_EQ((*chooser)["tabs"], "single,two") << "verse by verse is not enabled in the sample";
        EXPECT_EQ((*chooser)["selected"], "single");
        EXPECT_EQ((*chooser)["ok-enabled"], "false") << "nothing changed yet";
        EXPECT_TRUE(pictureOfChooser(program, *chooser, "layout-chooser-single-pane.png")) << program.log();

        auto two = pickTab(program, *chooser, "two");
        ASSERT_TRUE(two) << program.log();
        EXPECT_TRUE(pictureOfChooser(program, *two, "layout-chooser-two-panes.png")) << program.log();
        const auto ok = pointOf((*two)["ok"]);
        ASSERT_TRUE(program.driver().click(ok->first, ok->second));
        ASSERT_TRUE(pageLayout(program, true)) << "two panes at once\n" << program.log();
        EXPECT_EQ(program.close(), 0) << program.log();
    }
    {
        ReaderProgram program(home.path);
        ASSERT_TRUE(program.start()) << program.log();
        auto two = pageLayout(program, true);
        ASSERT_TRUE(two) << "two panes after the restart\n" << program.log();
        // Back to a single pane, for good; the chooser opened from the keyboard this time.
        auto chooser = openChooserByKey(program);
        ASSERT_TRUE(chooser) << program.log();
        EXPECT_EQ((*chooser)["selected"], "two");
        auto single = pickTab(program, *chooser, "single");
        ASSERT_TRUE(single) << program.log();
        const auto ok = pointOf((*single)["ok"]);
        ASSERT_TRUE(program.driver().click(ok->first, ok->second));
        ASSERT_TRUE(pageLayout(program, false)) << program.log();
        EXPECT_EQ(program.close(), 0) << program.log();
    }
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    auto layout = program.waitFor("pagelayout", {}, ReaderProgram::StartTimeout);
    ASSERT_TRUE(layout) << program.log();
    const ChooserBox pane2 = chooserBoxOf((*layout)["pane2"]);
    EXPECT_EQ(pane2.width * pane2.height, 0) << "one pane after the second restart";
    EXPECT_EQ(program.close(), 0) << program.log();
}

TEST_F(LayoutChooserWindowTest, TheKeysAloneReachAndTapTheCollectionsOfEachPage) {
    windowtest::OwnSessionBus bus;
    if (auto missing = windowtest::OwnSessionBus::unavailable()) GTEST_SKIP() << *missing;
    ASSERT_FALSE(bus.address.empty()) << "no session bus of its own";
    ReaderProgram program(home.path);
    program.environment = bus.environment();
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(pageLayout(program, false)) << program.log();
    auto chooser = openChooserByKey(program);
    ASSERT_TRUE(chooser) << program.log();

    SCOPED_TRACE("the single-pane page");
    // Tab reaches a collection not chosen yet; Space chooses it, and confirming is possible.
    auto other = tabTo(program, [](const Line& line) {
        const int at = focusedBlock(line);
        return at >= 0 && line["selected-" + std::to_string(at)] == "false";
    });
    ASSERT_TRUE(other) << "Tab never reached a collection not chosen\n" << program.linesOf("layout-page") << program.linesOf("focus");
    const std::string picked = std::to_string(focusedBlock(*other));
    EXPECT_TRUE(pictureOfChooser(program, *chooser, "layout-chooser-keys.png")) << program.log();
    program.dropLinesWritten("layoutchooser");
    ASSERT_TRUE(program.driver().key("space"));
    EXPECT_TRUE(program.waitFor("layout-page", [&](const Line& line) { return line["selected-" + picked] == "true"; }))
        << "Space chose " << (*other)["name-" + picked] << "\n" << program.linesOf("layout-page");
    EXPECT_TRUE(program.waitFor("layoutchooser", [](const Line& line) { return line["ok-enabled"] == "true"; }))
        << program.linesOf("layoutchooser");
    // Shift+Tab goes back to the first collection, and Return chooses it again.
    auto first = tabTo(program, [](const Line& line) { return focusedBlock(line) == 0; }, "shift+Tab", From::Page);
    ASSERT_TRUE(first) << program.linesOf("layout-page");
    ASSERT_TRUE(program.driver().key("Return"));
    EXPECT_TRUE(program.waitFor("layout-page", [](const Line& line) { return line["selected-0"] == "true"; }))
        << "Return chose the first collection again\n" << program.linesOf("layout-page");

    SCOPED_TRACE("the two-pane page");
    // Shift+Tab out of the page to the tab of two panes, one step (the page handed its Shift+Tab
    // back after moving the keyboard out, and the window moved it a second step), which Space picks.
    auto tabTwo = tabTo(program, [](const Line& line) { return line["name"] == "LayoutTab-two"; }, "shift+Tab", From::Page);
    ASSERT_TRUE(tabTwo) << program.linesOf("focus");
    program.dropLinesWritten("layoutchooser");
    ASSERT_TRUE(program.driver().key("space"));
    ASSERT_TRUE(program.waitFor("layoutchooser", [](const Line& line) { return line["selected"] == "two"; }))
        << program.linesOf("layoutchooser");
    // Tab reaches the second pane's row, whose Return opens the list of collections for it.
    auto pane2 = tabTo(program, [](const Line& line) { return focusedBlock(line) == 1; });
    ASSERT_TRUE(pane2) << program.linesOf("layout-page") << program.linesOf("focus");
    const std::string before = (*pane2)["name-1"];
    program.dropLinesWritten("layout-page");
    ASSERT_TRUE(program.driver().key("Return"));
    auto list = program.waitFor("layout-page", [](const Line& line) { return std::atoi(line["items"].c_str()) >= 2 && line["name-1"] != ""; });
    ASSERT_TRUE(list) << "Return opens the list\n" << program.linesOf("layout-page") << program.log();
    // The list's first block has the keyboard as it opens.
    auto choice = tabTo(program, [](const Line& line) {
        const int at = focusedBlock(line);
        return at >= 0 && line["selected-" + std::to_string(at)] == "false";
    }, "Tab", From::Page);
    ASSERT_TRUE(choice) << program.linesOf("layout-page") << program.linesOf("focus");
    const std::string chosen = (*choice)["name-" + std::to_string(focusedBlock(*choice))];
    program.dropLinesWritten("layout-page");
    ASSERT_TRUE(program.driver().key("Return"));
    // The list closes and the pane's row names the collection chosen.
    EXPECT_TRUE(program.waitFor("layout-page", [&](const Line& line) { return line["name-1"] == chosen; }))
        << "the second pane shows " << chosen << " (it showed " << before << ")\n" << program.linesOf("layout-page");
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
