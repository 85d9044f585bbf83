// The shortcuts window in the built program, through the display server: Ctrl+? and F1 each open
// it over the reading screen with the groups and rows of the keys that act in the sample, GTK
// warning of nothing, and Escape closes it, the reading screen's keys working again after; then
// every key it lists is pressed and does what the window says (or, for a few, the window test
// named beside it checks so). With KAV_SCREENSHOT_DIR set its picture is written there (the one kept beside this test:
// screenshots/shortcuts-window.png).
#include "ReaderProgram.h"

#include "shortcuts/ShortcutTable.h"
#include "WindowTestText.h"
#include "../support/TempDataHome.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Line = ReaderProgram::Line;
using Matches = std::function<bool(const Line&)>;
using platform::testsupport::DisplayDriver;
using platform::testsupport::XwdImage;

class ShortcutsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// Saves the window's picture once it has settled (two captures ReaderProgram::SettleInterval
    /// apart are equal and show more than a few colours).
    static bool picture(ReaderProgram& program, DisplayDriver& window, const char* name) {
        const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
        std::optional<XwdImage> last;
        while (std::chrono::steady_clock::now() < deadline) {
            auto image = program.settleCapture(window);
            if (image && last && image->rgb == last->rgb && image->distinctColours(9) > 8) {
                const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
                return image->savePng(
                    ((keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) / name).string());
            }
            last = std::move(image);
        }
        return false;
    }

    /// Presses the button of the action bar with that identifier once a click on the point has
    /// selected its verse.
    static bool pressActionButton(ReaderProgram& program, std::pair<int, int> verse, const std::string& identifier) {
        program.dropLinesRead("action-bar");
        if (!program.driver().click(verse.first, verse.second)) return false;
        auto bar = program.waitFor("action-bar");
        if (!bar) return false;
        const auto at = windowtest::actionBarButton(*bar, identifier);
        return at && program.driver().click(at->first, at->second);
    }

    TempDataHome home;
};

/// How a listed key is seen to act: the keys pressed, the status line that says so, and the key
/// that undoes it (none: nothing to undo); or the window test that checks it instead.
struct KeyCheck {
    std::vector<std::string> keys;
    std::string event;
    Matches matches;
    std::string undo;
    Matches undone;
    std::string checkedBy;
};

Matches field(const std::string& key, const std::string& value) {
    return [key, value](const Line& line) { return line[key] == value; };
}

Matches gesture(const std::string& name) {
    return [name](const Line& line) { return line["name"] == name && line["handled"] == "true"; };
}

Matches screenOf(const std::string& type) { return field("type", type); }

/// Where a window lies on the display and its size (x, y, width, height), as the display
/// server has them; the display's own size for "root".
std::optional<std::array<int, 4>> windowBox(const std::string& window) {
    const std::vector<std::string> ask = window == "root" ? std::vector<std::string>{"xdotool", "getdisplaygeometry"}
                                                          : std::vector<std::string>{"xdotool", "getwindowgeometry", window};
    auto text = platform::testsupport::runProgram(ask, DisplayDriver::CommandTimeout);
    if (!text) return std::nullopt;
    std::smatch match;
    if (window == "root") {
        if (!std::regex_search(*text, match, std::regex(R"re((\d+) (\d+))re"))) return std::nullopt;
        return std::array<int, 4>{0, 0, std::stoi(match[1]), std::stoi(match[2])};
    }
    if (!std::regex_search(*text, match, std::regex(R"re(Position: (-?\d+),(-?\d+)[^G]*Geometry: (\d+)x(\d+))re"))) {
        return std::nullopt;
    }
    return std::array<int, 4>{std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3]), std::stoi(match[4])};
}

TEST_F(ShortcutsWindowTest, CtrlQuestionAndF1OpenTheShortcutsWindowAndEscapeClosesIt) {
    std::size_t rows = 0;
    const auto groups = app::ShortcutTable::overlayModel();
    for (const auto& group : groups) rows += group.rows.size();

    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", {}, ReaderProgram::StartTimeout)) << program.log();
    std::string listed;
    for (const std::string key : {"ctrl+question", "F1"}) {
        ASSERT_TRUE(program.driver().key(key));
        auto shown = program.waitFor("shortcuts", [](const Line& line) { return line["shown"] == "true"; });
        ASSERT_TRUE(shown) << key << " opens the shortcuts window\n" << program.log();
        // Only the keys that act in the sample: fewer than the table's, in fewer groups.
        EXPECT_LT(std::stoi((*shown)["groups"]), static_cast<int>(groups.size())) << key;
        EXPECT_LT(std::stoi((*shown)["rows"]), static_cast<int>(rows)) << key;
        listed = (*shown)["actions"];
        // Nor the note editor's and the popups' keys, which act only while those are shown.
        for (const char* absent : {"play-pause", "radio-play", "plan-tab-next", "reveal-version", "context-menu",
                                   "save-note", "popup-back"}) {
            EXPECT_EQ(("," + listed + ",").find(std::string(",") + absent + ","), std::string::npos) << absent;
        }
        // Its key caps read as words (not "Page_Down"), and no row shows the same keys twice (a
        // keypad key beside its twin: "Ctrl+- / Ctrl+-", "Larger text" again for Ctrl+KP_Add).
        const std::string caps = "|" + (*shown)["caps"] + "|";
        EXPECT_NE(caps.find("|Page Down|"), std::string::npos) << caps;
        EXPECT_EQ(caps.find("_"), std::string::npos) << caps;
        EXPECT_EQ((*shown)["repeated"], "") << key;
        ASSERT_FALSE((*shown)["xid"].empty());
        DisplayDriver overlay((*shown)["xid"]);
        // No window manager gives a new window the keyboard.
        ASSERT_TRUE(overlay.focus());
        if (key == "F1") {
            EXPECT_TRUE(picture(program, overlay, "shortcuts-window.png"));
            // It fits the display, its keys on more rows or pages rather than wider (it was
            // 1,455 px wide on a 1,280 px screen, its right column cut off).
            const auto box = windowBox((*shown)["xid"]);
            const auto display = windowBox("root");
            ASSERT_TRUE(box && display);
            std::printf("[ shortcuts] %dx%d at %d,%d on a %dx%d display\n", (*box)[2], (*box)[3], (*box)[0], (*box)[1],
                        (*display)[2], (*display)[3]);
            EXPECT_GE((*box)[0], 0);
            EXPECT_GE((*box)[1], 0);
            EXPECT_LE((*box)[0] + (*box)[2], (*display)[2]) << "the window's right edge is off the display";
            EXPECT_LE((*box)[1] + (*box)[3], (*display)[3]) << "the window's bottom edge is off the display";
        }
        ASSERT_TRUE(overlay.key("Escape"));
        ASSERT_TRUE(program.waitFor("shortcuts", [](const Line& line) { return line["shown"] == "false"; }))
            << "Escape closes the shortcuts window after " << key << "\n" << program.log();
        // The reading screen has the keyboard again: a chapter turns.
        ASSERT_TRUE(program.driver().focus());
        ASSERT_TRUE(program.driver().key("alt+Right"));
        ASSERT_TRUE(program.waitFor("page")) << "a chapter turns after the shortcuts window closed\n" << program.log();
    }
    // Opened twice, its keys on two pages (numbered buttons under them), it had GTK warn of
    // nothing, the page buttons' sizes included.
    for (const char* warning : {"Gtk-WARNING", "Gtk-CRITICAL"}) {
        EXPECT_EQ(program.log().find(warning), std::string::npos) << program.log();
    }

    // Every key the window listed acts. A verse of the page is the highlight keys' selection.
    program.dropLinesWritten("verse-links");
    ASSERT_TRUE(program.driver().key("alt+Left"));
    auto links = program.waitFor("verse-links", [](const Line& line) { return line["chapter"] == "2"; });
    ASSERT_TRUE(links) << program.log();
    std::optional<std::pair<int, int>> verse;
    std::stringstream in((*links)["links"]);
    for (std::string link; in >> link && !verse;) {
        if (link.rfind("V-3=", 0) == 0) verse = windowtest::pointOf(link.substr(4));
    }
    ASSERT_TRUE(verse) << (*links)["links"];
    verse->first += 30;
    const auto highlight = [&](const std::string& key, const std::string& choice) {
        return KeyCheck{{key}, "color-bar-choice", field("choice", choice), "", {}, ""};
    };
    const std::map<std::string, KeyCheck> checks = {
        {"show-shortcuts", {{}, "", {}, "", {}, "above: Ctrl+? and F1"}},
        {"back", {{}, "", {}, "", {}, "above, and ScreensBackWindowTest for every screen"}},
        {"close-window", {{}, "", {}, "", {}, "ReadingKeysWindowTest (Ctrl+W)"}},
        {"quit", {{}, "", {}, "", {}, "below: Ctrl+Q ends the program"}},
        {"page-next", {{}, "", {}, "", {}, "ReadingKeysWindowTest (Page Down across a chapter's end)"}},
        {"page-previous", {{}, "", {}, "", {}, "ReadingKeysWindowTest (Page Up back across it)"}},
        {"chapter-next", {{"Right"}, "page", field("chapter", "3"), "Left", field("chapter", "2"), ""}},
        {"chapter-previous", {{"Left"}, "page", field("chapter", "1"), "Right", field("chapter", "2"), ""}},
        {"scroll-lines", {{}, "", {}, "", {}, "ReadingKeysWindowTest (Down)"}},
        {"scroll-screens", {{}, "", {}, "", {}, "ReadingKeysWindowTest (Space)"}},
        {"scroll-ends", {{"End"}, "scrolled", field("end", "true"), "Home", field("offset", "0"), ""}},
        {"verse-numbers", {{}, "", {}, "", {}, "VerseKeysWindowTest (Tab from the verse in view)"}},
        {"verse-select", {{}, "", {}, "", {}, "VerseKeysWindowTest (Return, Space)"}},
        {"verse-select-next", {{}, "", {}, "", {}, "VerseKeysWindowTest (Shift+Down, Shift+Right)"}},
        {"verse-select-previous", {{}, "", {}, "", {}, "VerseKeysWindowTest (Shift+Up)"}},
        {"verse-actions", {{}, "", {}, "", {}, "VerseKeysWindowTest (Shift+F10, Menu)"}},
        {"side-panel", {{"F9"}, "navigation", field("drawer", "open"), "Escape", field("drawer", "closed"), ""}},
        {"zoom-in", {{"ctrl+plus"}, "gesture", gesture("pinch-step"), "", {}, ""}},
        {"zoom-out", {{"ctrl+minus"}, "gesture", gesture("pinch-step"), "", {}, ""}},
        {"zoom-reset", {{"ctrl+0"}, "gesture", gesture("pinch-reset"), "", {}, ""}},
        {"line-spacing-up", {{"ctrl+alt+plus"}, "gesture", gesture("line-spacing-step"), "", {}, ""}},
        {"line-spacing-down", {{"ctrl+alt+minus"}, "gesture", gesture("line-spacing-step"), "", {}, ""}},
        {"books", {{"ctrl+b"}, "book-selector", {}, "Escape", screenOf("app::RizezivorPageViewController"), ""}},
        {"chapters", {{"ctrl+l"}, "chapter-selector", {}, "Escape", screenOf("app::RizezivorPageViewController"), ""}},
        {"search", {{"ctrl+f"}, "search-entry", {}, "Escape", screenOf("app::RizezivorPageViewController"), ""}},
        {"text-panel", {{"ctrl+shift+a"}, "popover", {}, "Escape", screenOf("app::RizezivorPageViewController"), ""}},
        {"layouts", {{"ctrl+shift+l"}, "layoutchooser", {}, "Escape", screenOf("app::RizezivorPageViewController"), ""}},
        {"settings", {{}, "", {}, "", {}, "SettingsWindowTest (Ctrl+,)"}},
        {"full-screen", {{"F11"}, "nav-bar", field("hidden", "true"), "F11", field("hidden", "false"), ""}},
        {"more-menu", {{}, "", {}, "", {}, "TopBarWindowTest (F10 in a narrow window)"}},
        {"highlight-colour", highlight("1", "1")},
        {"remove-highlight", highlight("Delete", "clear")},
        {"save-note", {{}, "", {}, "", {}, "NoteWindowTest (Ctrl+S)"}},
        {"popup-back", {{}, "", {}, "", {}, "LinkPopupWindowTest (Alt+Left in a nested popup)"}},
    };
    std::stringstream actions(listed);
    std::vector<std::string> unchecked;
    for (std::string action; std::getline(actions, action, ',');) {
        SCOPED_TRACE(action);
        auto check = checks.find(action);
        if (check == checks.end()) {
            unchecked.push_back(action);
            continue;
        }
        const KeyCheck& c = check->second;
        if (c.keys.empty()) {
            std::printf("[ key      ] %-18s checked by %s\n", action.c_str(), c.checkedBy.c_str());
            continue;
        }
        if (c.event == "color-bar-choice") {
            program.dropLinesRead("color-bar");
            ASSERT_TRUE(pressActionButton(program, *verse, "ActionHighlight")) << program.log();
            ASSERT_TRUE(program.waitFor("color-bar")) << "the highlight bar shows\n" << program.log();
        }
        program.dropLinesRead(c.event);
        // No window manager gives the window the keyboard back when a popover of it closes.
        ASSERT_TRUE(program.driver().focus());
        for (const std::string& key : c.keys) ASSERT_TRUE(program.driver().key(key));
        ASSERT_TRUE(program.waitFor(c.event, c.matches)) << c.keys.front() << " does not act\n" << program.log();
        if (!c.undo.empty()) {
            const std::string undoneEvent = c.undone && c.event != "page" && c.event != "navigation" && c.event != "nav-bar" &&
                                                        c.event != "scrolled"
                                                ? "screen"
                                                : c.event;
            ASSERT_TRUE(program.driver().key(c.undo));
            ASSERT_TRUE(program.waitFor(undoneEvent, c.undone)) << c.undo << " undoes " << action << "\n" << program.log();
        }
        std::printf("[ key      ] %-18s acts\n", action.c_str());
    }
    EXPECT_TRUE(unchecked.empty()) << "listed keys no check sees act: " << ::testing::PrintToString(unchecked);

    ASSERT_TRUE(program.driver().key("ctrl+q"));
    EXPECT_EQ(program.waitForExit(), 0) << "Ctrl+Q ends the program\n" << program.log();
}

// Opened over the search screen or the bookmark list, the shortcuts window lists the keys that
// act there, the window's own (it listed the reading screen's, which do nothing there), each once.
TEST_F(ShortcutsWindowTest, OverSearchOrTheBookmarkListTheShortcutsWindowListsTheKeysThatActThere) {
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", {}, ReaderProgram::StartTimeout)) << program.log();
    const auto bookmarks = [&program] {
        program.dropLinesWritten("drawer");
        if (!program.driver().key("F9")) return false;
        auto drawer = program.waitFor("drawer");
        auto at = drawer ? windowtest::pointOf(windowtest::drawerRow(*drawer, "bookmarkListSegue")) : std::nullopt;
        return at && program.driver().click(at->first, at->second);
    };
    struct Over {
        std::string name;
        std::function<bool()> open;
        std::string type;
    };
    const std::vector<Over> screens{
        {"the search screen", [&program] { return program.driver().key("ctrl+f"); }, "Search"},
        {"the bookmark list", bookmarks, "AnnotationList"},
    };
    for (const Over& over : screens) {
        const std::string& name = over.name;
        const std::string& type = over.type;
        const auto& open = over.open;
        SCOPED_TRACE(name);
        program.dropLinesWritten("screen");
        ASSERT_TRUE(open());
        ASSERT_TRUE(program.waitFor("screen", [&type](const Line& line) { return line["type"].find(type) != std::string::npos; }))
            << program.linesOf("screen");
        program.dropLinesWritten("shortcuts");
        ASSERT_TRUE(program.driver().key("ctrl+question"));
        auto shown = program.waitFor("shortcuts", [](const Line& line) { return line["shown"] == "true"; });
        ASSERT_TRUE(shown) << "Ctrl+? opens the shortcuts window over " << name << "\n" << program.log();
        EXPECT_EQ((*shown)["actions"], "show-shortcuts,back,close-window,quit");
        EXPECT_EQ((*shown)["groups"], "1");
        EXPECT_EQ((*shown)["repeated"], "");
        DisplayDriver overlay((*shown)["xid"]);
        ASSERT_TRUE(overlay.focus());
        ASSERT_TRUE(overlay.key("Escape"));
        ASSERT_TRUE(program.waitFor("shortcuts", [](const Line& line) { return line["shown"] == "false"; })) << program.log();
        ASSERT_TRUE(program.driver().focus());
        program.dropLinesWritten("screen");
        ASSERT_TRUE(program.driver().key("Escape"));
        ASSERT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }))
            << "Escape leaves " << name << "\n" << program.linesOf("screen");
    }
    EXPECT_EQ(program.close(), 0);
}

}  // namespace
