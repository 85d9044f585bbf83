// The selected verses' bars from the keyboard alone, in the built program's window, through the
// display server: an action of the action bar chosen with the keys that opens a bar or a menu
// (the highlight colours, the share menu, the overflow menu) puts the keyboard in it with its
// focus ring shown, and Escape gives it back to the page, whose keys act again (Highlight left
// the keyboard on the top bar's Menu button: Tab never reached a colour and the next Page Down
// did nothing). In the colours the arrows and Tab move the keyboard, turning no chapter, Return
// picks the colour the keyboard is on, and Escape goes back to the verse, still selected with its
// actions shown. Skips without a display, xdotool or the built program.
#include "ReaderProgram.h"

#include "../support/TempDataHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Line = ReaderProgram::Line;

class SelectionBarKeysWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// The keys that reach `button` of the bar that has the keyboard on its first button: a Tab
    /// for each button before it in the bar's last line.
    static bool pressBarButton(ReaderProgram& program, const Line& bar, const std::string& button) {
        std::istringstream names(bar["buttons"]);
        bool found = false;
        int steps = 0;
        for (std::string name; std::getline(names, name, ',');) {
            if (name == button) {
                found = true;
                break;
            }
            ++steps;
        }
        EXPECT_TRUE(found) << button << " is not in the bar: " << bar["buttons"];
        for (int step = 0; found && step < steps; ++step) {
            if (!program.driver().key("Tab")) return false;
        }
        return found && program.driver().key("Return");
    }

    /// Selects the verse in view from the keyboard and opens its actions (Tab, then Shift+F10),
    /// which have the keyboard then: the action bar's line.
    static std::optional<Line> openActions(ReaderProgram& program) {
        program.dropLinesWritten("action-bar");
        if (!program.driver().key("Tab") || !program.driver().key("shift+F10")) return std::nullopt;
        auto bar = program.waitFor("action-bar");
        if (!bar || !program.waitFor("action-bar-keyboard")) return std::nullopt;
        return bar;
    }

    /// The next move of the keyboard onto a widget of that name (a part of it for a menu's rows).
    static std::optional<Line> focusOn(ReaderProgram& program, const std::string& name) {
        return program.waitFor("focus", [&name](const Line& line) { return line["name"].find(name) != std::string::npos; });
    }

    /// Page Down scrolls the page on from where it was.
    static void expectPageDownScrolls(ReaderProgram& program, const std::string& after) {
        program.dropLinesWritten("scrolled");
        ASSERT_TRUE(program.driver().key("Next"));
        EXPECT_TRUE(program.waitFor("scrolled", [](const Line& line) { return line["pane"] == "1" && std::stol(line["offset"]) > 0; }))
            << "Page Down after " << after << " scrolls nothing\n" << program.linesOf("focus") << program.linesOf("keyboard");
    }

    TempDataHome home;
};

TEST_F(SelectionBarKeysWindowTest, TheColoursChosenFromTheKeysTakeTheKeyboardAndEscapeGivesItBackToTheVerse) {
    // A long chapter: Page Down scrolls it, and the verse in view is its first.
    ASSERT_TRUE(ReaderProgram::storePlace("PSA", 119));
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    auto bar = openActions(program);
    ASSERT_TRUE(bar) << program.linesOf("focus");
    ASSERT_TRUE(pressBarButton(program, *bar, "ActionHighlight"));
    auto colour = focusOn(program, "colorBar-");
    ASSERT_TRUE(colour) << "the colours never take the keyboard\n" << program.linesOf("focus");
    EXPECT_EQ((*colour)["name"], "colorBar-1");
    EXPECT_EQ((*colour)["ring"], "shown");

    SCOPED_TRACE("the arrows and Tab move the keyboard over the colours, turning no chapter");
    program.dropLinesWritten("page");
    const std::pair<std::string, std::string> moves[] = {{"Right", "colorBar-2"}, {"Tab", "colorBar-3"}, {"Left", "colorBar-2"}};
    for (const auto& [key, name] : moves) {
        ASSERT_TRUE(program.driver().key(key));
        auto moved = focusOn(program, "colorBar-");
        ASSERT_TRUE(moved) << key << "\n" << program.linesOf("focus");
        EXPECT_EQ((*moved)["name"], name) << key;
    }
    // Any page shown since the first move (the page shown before it was dropped).
    EXPECT_FALSE(program.waitForSinceStart("page", {}, std::chrono::milliseconds(0))) << "an arrow turned the chapter";
    // The colours with the keyboard on the second one, its ring drawn. With KAV_SCREENSHOT_DIR
    // set the picture is written there (the one kept beside this test).
    const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
    ASSERT_TRUE(program.saveSettledPicture((keep ? std::filesystem::path(keep) : home.path) / "color-bar-keyboard.png"));

    SCOPED_TRACE("Return picks the colour with the keyboard, and the page has the keys again");
    ASSERT_TRUE(program.driver().key("Return"));
    auto chosen = program.waitFor("color-bar-choice");
    ASSERT_TRUE(chosen) << program.log();
    EXPECT_EQ((*chosen)["choice"], "2");
    EXPECT_TRUE(focusOn(program, "webViewPane1")) << program.linesOf("focus");
    expectPageDownScrolls(program, "a colour picked");
    if (HasFatalFailure()) return;

    SCOPED_TRACE("Escape in the colours goes back to the verse, still selected, with its actions");
    // The keyboard is still on the verse's number the first Tab gave it.
    program.dropLinesWritten("action-bar");
    ASSERT_TRUE(program.driver().key("shift+F10"));
    bar = program.waitFor("action-bar");
    ASSERT_TRUE(bar && program.waitFor("action-bar-keyboard")) << program.linesOf("focus");
    ASSERT_TRUE(pressBarButton(program, *bar, "ActionHighlight"));
    ASSERT_TRUE(focusOn(program, "colorBar-1")) << program.linesOf("focus");
    program.dropLinesWritten("selection");
    program.dropLinesWritten("action-bar");
    ASSERT_TRUE(program.driver().key("Escape"));
    EXPECT_TRUE(focusOn(program, "webViewPane1")) << program.linesOf("focus");
    EXPECT_TRUE(program.waitFor("action-bar")) << "the verse's actions come back\n" << program.linesOf("keyboard");
    EXPECT_FALSE(program.waitFor("selection", {}, std::chrono::milliseconds(0))) << "Escape unselected the verse";
    // The keyboard is on the verse: Shift+Down selects on to the next one.
    ASSERT_TRUE(program.driver().key("shift+Down"));
    auto selected = program.waitFor("selection");
    ASSERT_TRUE(selected) << program.linesOf("focus");
    const std::string ids = (*selected)["ids"];
    EXPECT_EQ(std::count(ids.begin(), ids.end(), ','), 1) << "two verses selected: " << ids;
    EXPECT_EQ(program.close(), 0);
}

// Every action of the bar that opens a bar or a menu over the page keeps the keyboard in what it
// opened, its ring drawn, and Escape gives it back to the page: Page Down scrolls it then. The
// bar of icons alone offers the overflow menu (comparing versions).
TEST_F(SelectionBarKeysWindowTest, EveryActionThatOpensABarOrMenuTakesTheKeyboardThereAndEscapeGivesItBack) {
    const auto publication = windowtest::sampleWithDefinition(home.path / "publication", [](const std::string& definition) {
        return windowtest::replacedOnce(definition, "<features type=\"main\">",
                                        "<features type=\"main\">\n    <feature name=\"text-select-toolbar-style\" value=\"icons-only\"/>");
    });
    // Ruth, which other collections hold too: its verses offer a comparison.
    ASSERT_TRUE(ReaderProgram::storePlace("RUT", 1));
    ReaderProgram program(home.path);
    program.setAssets(publication);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    struct Case {
        std::string button;
        /// Part of the name of the widget that takes the keyboard in what the button opens.
        std::string taker;
        std::string shownEvent;
    };
    const std::vector<Case> cases{
        {"ActionHighlight", "colorBar-1", "color-bar"},
        {"ActionShare", "GtkModelButton", "share-sheet"},
        {"ActionMore", "", "popover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        program.dropLinesWritten(c.shownEvent);
        program.dropLinesWritten("focus");
        auto bar = openActions(program);
        ASSERT_TRUE(bar) << program.linesOf("focus");
        ASSERT_TRUE(pressBarButton(program, *bar, c.button));
        ASSERT_TRUE(program.waitFor(c.shownEvent)) << c.button << " opens nothing\n" << program.log();
        // The keyboard leaves the bar for what it opened, never for a widget elsewhere.
        auto taken = program.waitFor("focus", [&c](const Line& line) { return line["name"] != c.button; });
        ASSERT_TRUE(taken) << program.linesOf("focus");
        if (!c.taker.empty()) {
            EXPECT_NE((*taken)["name"].find(c.taker), std::string::npos) << program.linesOf("focus");
        }
        EXPECT_NE((*taken)["name"], "menu") << "the keyboard went to the top bar";
        EXPECT_NE((*taken)["widget"], "WebKitWebView") << "the keyboard went back to the page";
        EXPECT_EQ((*taken)["ring"], "shown");
        ASSERT_TRUE(program.driver().key("Escape"));
        EXPECT_TRUE(focusOn(program, "webViewPane1")) << program.linesOf("focus");
        // Out of the selection, then the page's keys.
        ASSERT_TRUE(program.driver().key("Escape"));
        ASSERT_TRUE(program.waitFor("action-bar-hidden")) << program.log();
        expectPageDownScrolls(program, "Escape from what " + c.button + " opened");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(program.driver().key("Home"));
    }
    EXPECT_EQ(program.close(), 0);
}

}  // namespace
