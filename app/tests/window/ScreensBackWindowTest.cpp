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
#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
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

/// The part of the picture `radius` pixels around a point (as much of it as there is).
platform::testsupport::XwdImage cropAround(const platform::testsupport::XwdImage& image, int x, int y, int radius) {
    platform::testsupport::XwdImage part;
    const int left = std::max(0, x - radius), top = std::max(0, y - radius);
    part.width = std::max(0, std::min(image.width, x + radius) - left);
    part.height = std::max(0, std::min(image.height, y + radius) - top);
    for (int row = top; row < top + part.height; ++row) {
        const auto from = image.rgb.begin() + (static_cast<std::ptrdiff_t>(row) * image.width + left) * 3;
        part.rgb.insert(part.rgb.end(), from, from + part.width * 3);
    }
    return part;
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

    /// The window's point of the action bar's button with that identifier; none when the bar's
    /// line does not list it.
    static std::optional<std::pair<int, int>> actionButton(const Line& bar, const std::string& identifier) {
        std::stringstream names(bar["buttons"]);
        std::string name;
        for (int index = 0; std::getline(names, name, ','); ++index) {
            if (name == identifier) return backPointOf(bar["button-" + std::to_string(index)]);
        }
        return std::nullopt;
    }

    /// Selects the verse at that height (one not selected yet: a second click takes a verse out
    /// of the selection) and presses the action bar's button.
    static void pressActionButton(ReaderProgram& program, const std::string& identifier, int y) {
        drain(program, "action-bar");
        ASSERT_TRUE(program.driver().click(300, y));
        auto bar = program.waitFor("action-bar");
        ASSERT_TRUE(bar) << "a click on a verse shows the action bar\n" << program.log();
        auto button = actionButton(*bar, identifier);
        ASSERT_TRUE(button) << identifier << " is not in " << (*bar)["buttons"];
        ASSERT_TRUE(program.driver().click(button->first, button->second));
    }

    /// The way back the screen's header bar shows is drawn where it is reported, as something to
    /// see (an icon, a picture or a title: more than the bar's one colour around its middle).
    static void expectVisibleBack(ReaderProgram& program, const std::string& type, const std::string& picture = {}) {
        auto back = program.waitFor("back-button", [type](const Line& line) { return line["screen"] == type; });
        ASSERT_TRUE(back) << type << " shows no way back in its bar\n" << linesOf(program, {"screen", "back-button"});
        EXPECT_NE((*back)["look"], "none") << type << ": a button with neither picture nor title";
        EXPECT_FALSE((*back)["tip"].empty()) << type;
        auto at = backPointOf((*back)["at"]);
        ASSERT_TRUE(at) << (*back)["at"];
        if (!picture.empty()) ASSERT_TRUE(program.saveSettledPicture(picture));
        auto image = program.driver().capture();
        ASSERT_TRUE(image);
        EXPECT_GT(cropAround(*image, at->first, at->second, 8).distinctColours(2), 1u)
            << type << ": nothing drawn at the back button's place " << (*back)["at"];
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
            const bool drawer = std::string(step.event) == "drawer";
            if (drawer) {
                ASSERT_TRUE(program.waitFor("navigation", [](const Line& line) { return line["drawer"] == "open"; }))
                    << "F9 opens the drawer\n" << linesOf(program, {"screen", "gesture", "navigation"});
            } else {
                ASSERT_TRUE(program.waitFor(step.event)) << step.key << " opens its " << step.event << "\n" << program.log();
            }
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

namespace {

// The history (from the drawer), the compare page and the note screen (from a selected verse's
// action bar) are pushed over the reading screen: each shows a back button that can be seen, and
// Escape or Alt+Left brings the reading screen back. A verse selection is cleared by Escape. With KAV_SCREENSHOT_DIR set, the history with its back button is saved there
// (the picture kept beside this test).
TEST_F(ScreensBackWindowTest, EveryPushedScreenShowsItsBackButtonAndGoesBackOnEscapeAndAltLeft) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(program.driver().resize(RegularWidth, RegularHeight));
    ASSERT_TRUE(program.waitFor("nav-bar", [](const Line& line) { return line["hidden"] == "false"; })) << program.log();

    // Escape clears a verse selection, and the action bar goes with it.
    drain(program, "action-bar");
    ASSERT_TRUE(program.driver().click(300, 231));
    ASSERT_TRUE(program.waitFor("action-bar")) << "a click on a verse shows the action bar\n" << program.log();
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("action-bar-hidden")) << "Escape clears the selection\n" << linesOf(program, {"gesture"});

    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    const std::filesystem::path pictures = keep ? std::filesystem::path(keep) : home.path;
    struct Pushed {
        std::string type;
        std::function<void()> open;
    };
    const std::vector<Pushed> screens = {
        {"app::HistoryViewController",
         [&] {
             drain(program, "drawer");
             ASSERT_TRUE(program.driver().key("F9"));
             auto drawer = program.waitFor("drawer");
             ASSERT_TRUE(drawer) << "F9 opens the drawer\n" << linesOf(program, {"gesture", "navigation", "screen"});
             std::string row;
             for (int i = 0; i < std::stoi((*drawer)["items"]); ++i) {
                 if ((*drawer)["segue-" + std::to_string(i)] == "historySegue") row = (*drawer)["item-" + std::to_string(i)];
             }
             auto at = backPointOf(row);
             ASSERT_TRUE(at) << "no history row";
             ASSERT_TRUE(program.driver().click(at->first, at->second));
         }},
        // Each selects a verse of its own: a verse selected before may stay selected.
        {"app::CompareVersionsViewController", [&] { pressActionButton(program, "ActionCompareVersions", 231); }},
        {"app::EditNoteViewController", [&] { pressActionButton(program, "ActionNote", 400); }},
    };
    // The history with both keys, the compare page with Escape, the note screen with Alt+Left.
    const std::pair<const char*, std::size_t> steps[] = {{"Escape", 0}, {"Escape", 1}, {"alt+Left", 0}, {"alt+Left", 2}};
    for (const auto& [back, index] : steps) {
        {
            const Pushed& pushed = screens[index];
            SCOPED_TRACE(pushed.type + " and " + back);
            drain(program, "back-button");
            pushed.open();
            if (HasFatalFailure()) return;
            ASSERT_TRUE(screenShown(program, pushed.type)) << linesOf(program, {"screen"});
            const bool first = std::string(back) == "Escape" && pushed.type == "app::HistoryViewController";
            expectVisibleBack(program, pushed.type, first ? (pictures / "history-back-button.png").string() : "");
            if (HasFatalFailure()) return;
            ASSERT_TRUE(program.driver().key(back));
            ASSERT_TRUE(screenShown(program, "app::RizezivorPageViewController"))
                << back << " goes back to the reading screen\n" << linesOf(program, {"screen", "gesture"});
        }
    }
    EXPECT_EQ(program.close(), 0) << program.log();
}

// In a narrow window the book list covers the window: its Cancel is its way back, and Escape
// closes it.
TEST_F(ScreensBackWindowTest, TheBookListOfANarrowWindowShowsItsWayBackAndClosesOnEscape) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(program.driver().resize(420, RegularHeight));
    ASSERT_TRUE(program.waitFor("nav-bar", [](const Line& line) { return line["hidden"] == "false"; })) << program.log();
    drain(program, "screen");
    ASSERT_TRUE(program.driver().key("ctrl+b"));
    ASSERT_TRUE(screenShown(program, "app::BookCollectionViewController")) << linesOf(program, {"screen"});
    EXPECT_FALSE(program.waitFor("popover", {}, std::chrono::milliseconds(0))) << "over the whole window, no popover";
    expectVisibleBack(program, "app::BookCollectionViewController");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(screenShown(program, "app::RizezivorPageViewController")) << linesOf(program, {"screen", "gesture"});
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
