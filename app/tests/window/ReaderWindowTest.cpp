// The built program on the sample publication, driven through the display server as a reader
// would: under `xvfb-run -a`; skips without a display, xdotool or the built program.
#include "ReaderProgram.h"
#include "../support/TempDataHome.h"

#include "platform/core/KeyFileUserDefaults.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

using Line = ReaderProgram::Line;

class ReaderWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// Starts the program and fails the test, showing its log, when no window comes.
    void start(ReaderProgram& program) {
        ASSERT_TRUE(program.start()) << program.log();
        std::printf("[ figures  ] window shown %.0f ms after the program started\n", program.millisecondsToWindow);
    }

    /// The next chapter page shown, as the reading screen reports it.
    static std::optional<Line> nextPage(ReaderProgram& program) { return program.waitFor("page"); }

    /// A picture of the window with something drawn in it (a capture can be blank for a moment
    /// after the window appears), saved as PNG.
    static bool screenshot(ReaderProgram& program, const std::filesystem::path& png) {
        const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            auto image = program.driver().capture();
            if (image && image->distinctColours() > 1) return image->savePng(png.string());
        }
        return false;
    }

    TempDataHome home;
};

TEST_F(ReaderWindowTest, TheProgramStartsOnTheSamplePublicationAndShowsAWindow) {
    ReaderProgram program(home.path);
    start(program);
    auto found = platform::testsupport::DisplayDriver::findWindow(program.pid(), ReaderProgram::StepTimeout);
    ASSERT_TRUE(found) << "the window carries the program's process id";
    EXPECT_EQ(std::stoul(*found, nullptr, 0), std::stoul(program.driver().window(), nullptr, 0));
    auto screen = program.waitFor("screen");
    ASSERT_TRUE(screen) << program.log();
    EXPECT_FALSE(screen->fields.at("type").empty());

    const auto png = home.path / "window.png";
    ASSERT_TRUE(screenshot(program, png));
    EXPECT_GT(std::filesystem::file_size(png), 100u);
    std::printf("[ figures  ] picture taken %.0f ms after the program started\n", program.elapsed());

    EXPECT_EQ(program.close(), 0) << "closing the window ends the program normally\n" << program.log();
}

TEST_F(ReaderWindowTest, AltRightReachesTheWindowsGestures) {
    ReaderProgram program(home.path);
    start(program);
    ASSERT_TRUE(program.driver().key("alt+Right"));
    auto swipe = program.waitFor("gesture", [](const Line& line) { return line["name"] == "swipe"; });
    ASSERT_TRUE(swipe) << program.log();
    EXPECT_EQ((*swipe)["direction"], "left");
    EXPECT_EQ((*swipe)["from"], "key");
}

// Waits for the reading screen's "page" status line and for it to keep its place between runs.
TEST_F(ReaderWindowTest, DISABLED_TheChapterReadIsShownAgainAfterARestart) {
    std::optional<Line> before;
    {
        ReaderProgram program(home.path);
        start(program);
        ASSERT_TRUE(nextPage(program)) << program.log();
        ASSERT_TRUE(program.driver().key("alt+Right"));
        before = nextPage(program);
        ASSERT_TRUE(before) << program.log();
        ASSERT_EQ(program.close(), 0);
    }
    ReaderProgram again(home.path);
    start(again);
    auto after = nextPage(again);
    ASSERT_TRUE(after) << again.log();
    EXPECT_EQ((*after)["book"], (*before)["book"]);
    EXPECT_EQ((*after)["chapter"], (*before)["chapter"]);
}

// Waits for the reading screen's "page" status line and for chapter turns across books.
TEST_F(ReaderWindowTest, DISABLED_NextAndPreviousGoThroughEveryChapter) {
    ReaderProgram program(home.path);
    start(program);
    auto first = nextPage(program);
    ASSERT_TRUE(first) << program.log();
    std::vector<std::string> forward{(*first)["book"] + " " + (*first)["chapter"]};
    std::set<std::string> seen(forward.begin(), forward.end());
    // Forward until the page no longer changes: every chapter once, none twice.
    for (int turns = 0; turns < 2000; ++turns) {
        ASSERT_TRUE(program.driver().key("alt+Right"));
        auto swipe = program.waitFor("gesture", [](const Line& line) { return line["name"] == "swipe"; });
        ASSERT_TRUE(swipe);
        if ((*swipe)["handled"] != "true") break;
        auto page = nextPage(program);
        ASSERT_TRUE(page) << program.log();
        const std::string place = (*page)["book"] + " " + (*page)["chapter"];
        EXPECT_TRUE(seen.insert(place).second) << place << " shown twice";
        forward.push_back(place);
    }
    EXPECT_GT(forward.size(), 1000u) << "the sample publication holds the whole Bible";
    // And back again, in the reverse order.
    for (auto place = forward.rbegin() + 1; place != forward.rend(); ++place) {
        ASSERT_TRUE(program.driver().key("alt+Left"));
        auto page = nextPage(program);
        ASSERT_TRUE(page) << program.log();
        EXPECT_EQ((*page)["book"] + " " + (*page)["chapter"], *place);
    }
}

// Waits for a way to go to a reference from the window (search on Ctrl+F) and the "page" line's
// verse field.
TEST_F(ReaderWindowTest, DISABLED_GoingToAReferenceShowsItsChapter) {
    ReaderProgram program(home.path);
    start(program);
    ASSERT_TRUE(nextPage(program)) << program.log();
    ASSERT_TRUE(program.driver().key("ctrl+f"));
    ASSERT_TRUE(platform::testsupport::runProgram({"xdotool", "type", "--delay", "20", "John 3:16"},
                                                  platform::testsupport::DisplayDriver::CommandTimeout));
    ASSERT_TRUE(program.driver().key("Return"));
    auto page = program.waitFor("page", [](const Line& line) { return line["book"] == "JHN"; });
    ASSERT_TRUE(page) << program.log();
    EXPECT_EQ((*page)["chapter"], "3");
    EXPECT_EQ((*page)["verse"], "16");
}

// Waits for the "page" line's theme field: one picture per colour theme of the publication.
TEST_F(ReaderWindowTest, DISABLED_OnePicturePerColourTheme) {
    std::map<std::string, std::uintmax_t> pictures;
    for (const std::string theme : {"Normal", "Dark"}) {
        {
            ReaderProgram program(home.path);
            start(program);
            ASSERT_TRUE(nextPage(program)) << program.log();
            ASSERT_EQ(program.close(), 0);
        }
        // The chosen theme is a stored preference: set it between runs, as the settings screen would.
        std::filesystem::path store;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path)) {
            if (entry.path().filename() == "user-defaults.ini") store = entry.path();
        }
        ASSERT_FALSE(store.empty());
        {
            platform::KeyFileUserDefaults defaults(store.string());
            defaults.set(u"color-theme", platform::Value(common::String::fromUtf8(theme)));
            ASSERT_TRUE(defaults.synchronize());
        }
        ReaderProgram program(home.path);
        start(program);
        auto page = nextPage(program);
        ASSERT_TRUE(page) << program.log();
        EXPECT_EQ((*page)["theme"], theme);
        const auto png = home.path / ("theme-" + theme + ".png");
        ASSERT_TRUE(screenshot(program, png));
        pictures[theme] = std::filesystem::file_size(png);
    }
    EXPECT_NE(pictures["Normal"], pictures["Dark"]) << "the themes look different";
}

}  // namespace
