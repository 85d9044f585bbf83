// The layout chooser in the built program's window, driven through the display server: the
// collection button of the chapter page opens it, and so does Ctrl+Shift+L; the reader picks the two-pane tab and
// confirms, and the reading screen shows two panes, also after a restart; picking the
// single-pane tab again brings one pane back for good. With KAV_SCREENSHOT_DIR set the
// chooser's pictures are written there (the ones kept beside this test).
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
            auto image = program.driver().captureWithPopups();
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

}  // namespace
