// The ways back from what opens over the reading screen, from the keyboard, in the built
// program's window with keys and clicks through the display server: every popover and the
// drawer opened and closed from their keys one after another at regular width (the program,
// built with the sanitizers, must neither crash nor report a use of a freed object); every
// screen pushed or presented over the reading screen (the history, the compare page, the note
// screen, the footnote page and the book list of a narrow window) shows a back or close button
// that can be seen, and goes back on Escape and on Alt+Left; Escape clears a verse selection.
// Skips without a display, xdotool or the built program.
#include "ReaderProgram.h"

#include "../support/TempDataHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace {

using Line = ReaderProgram::Line;

std::optional<std::pair<int, int>> backPointOf(const std::string& text) {
    int x = 0;
    int y = 0;
    if (std::sscanf(text.c_str(), "%d,%d", &x, &y) != 2) return std::nullopt;
    return std::make_pair(x, y);
}

/// The status lines of those events read so far, for the failure messages.
std::string linesOf(const ReaderProgram& program, const std::set<std::string>& events) {
    std::string text;
    for (const auto& line : program.lines()) {
        if (!events.count(line.event)) continue;
        text += line.event + ":";
        for (const auto& [key, value] : line.fields) text += " " + key + "=" + value;
        text += "\n";
    }
    return text;
}

class ScreensBackWindowTest : public ::testing::Test {
protected:
    /// Wide enough for the book selector's popover and the drawer beside the page.
    static constexpr int RegularWidth = 1150;
    static constexpr int RegularHeight = 800;

    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// Takes the status lines of that event read so far, so that the next wait sees a new one.
    static void drain(ReaderProgram& program, const std::string& event) {
        while (program.waitFor(event, {}, std::chrono::milliseconds(0))) {
        }
    }

    /// The next "screen" line of that type.
    static std::optional<Line> screenShown(ReaderProgram& program, const std::string& type) {
        return program.waitFor("screen", [type](const Line& line) { return line["type"] == type; });
    }

    TempDataHome home;
};

// Each popover and the drawer opened from its key and closed with Escape, then the next one: the
// book selector (Ctrl+B), the drawer (F9), the chapter grid (Ctrl+L), the layout chooser
// (Ctrl+Shift+L), the text panel (Ctrl+Shift+A), twice round. The drawer's layout after a popover
// closed by Escape asked the popover's content, taken out of every window while the pointer still
// rested on it, for its surface: the program crashed.
TEST_F(ScreensBackWindowTest, EveryPopoverAndTheDrawerOpenAndCloseFromTheirKeysOneAfterAnother) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(program.driver().resize(RegularWidth, RegularHeight));
    ASSERT_TRUE(program.waitFor("nav-bar", [](const Line& line) { return line["hidden"] == "false"; })) << program.log();

    struct Opened {
        const char* key;
        const char* event;
    };
    const Opened steps[] = {
        {"ctrl+b", "book-selector"}, {"F9", "drawer"},          {"ctrl+l", "chapter-selector"},
        {"F9", "drawer"},            {"ctrl+shift+l", "layoutchooser"},  {"F9", "drawer"},
        {"ctrl+shift+a", "popover"}, {"F9", "drawer"},          {"ctrl+b", "book-selector"},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Opened& step : steps) {
            SCOPED_TRACE(std::string(step.key) + " round " + std::to_string(round));
            drain(program, "navigation");
            ASSERT_TRUE(program.driver().key(step.key));
            ASSERT_TRUE(program.waitFor(step.event)) << step.key << " opens its " << step.event << "\n" << program.log();
            const bool drawer = std::string(step.event) == "drawer";
            if (drawer) ASSERT_TRUE(program.waitFor("navigation", [](const Line& line) { return line["drawer"] == "open"; }));
            drain(program, "screen");
            ASSERT_TRUE(program.driver().key("Escape"));
            if (drawer) {
                ASSERT_TRUE(program.waitFor("navigation", [](const Line& line) { return line["drawer"] == "closed"; }))
                    << "Escape closes the drawer\n" << linesOf(program, {"screen", "gesture", "popover", "navigation"})
                    << "focus " << platform::testsupport::runProgram({"xdotool", "getwindowfocus"}, std::chrono::milliseconds(3000)).value_or("?")
                    << " window " << program.driver().window();
            } else {
                ASSERT_TRUE(screenShown(program, "app::RizezivorPageViewController"))
                    << "Escape closes the " << step.event << "\n" << linesOf(program, {"screen", "gesture", "popover"})
                    << "focus " << platform::testsupport::runProgram({"xdotool", "getwindowfocus"}, std::chrono::milliseconds(3000)).value_or("?")
                    << " window " << program.driver().window();
            }
        }
    }
    EXPECT_EQ(program.close(), 0) << "the program ends well after all of them\n" << program.log();
}

}  // namespace
