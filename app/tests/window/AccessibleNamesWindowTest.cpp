// What assistive technology reads of every screen and window of the built program, over AT-SPI
// on a session bus of the test's own, with input through the display server: on each, every
// object that takes the keyboard (a button, a grid's cell, a list's row, a tab, a switch, a
// field, a slider) carries a name a person reads, said once and without the signs drawn beside
// it; and a bar that is not shown (the verse's actions, the highlight colours, the signed-in
// account's buttons) is not in the tree. Read in turn: the reading screen, the chapter and
// verse grids, the screens and panels of the reading screen's keys (a table: the book list,
// search, the drawer, the text panel, the layout chooser), the account screens, history and
// bookmarks, the settings window and its list of values, the shortcuts window, the action and
// colour bars, the note editor, the share menu, the text over a picture and the More drop-down
// (the plan screens and the Bible pickers are read in their own window tests). An alert is named
// by its title and described by its message, and its button is read by its words once; Return
// takes it. The publication is a copy of the sample that offers accounts and text over pictures.
// Skips without a display, xdotool, python3-pyatspi or the built program.
#include "AccessibleTree.h"
#include "ReaderProgram.h"
#include "WindowTestText.h"

#include "../support/TempDataHome.h"
#include "context/Constants.h"

#include "imprint/picture/PictureEncoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Line = ReaderProgram::Line;
using windowtest::AccessibleObjects;

class AccessibleNamesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
        if (auto missing = windowtest::OwnSessionBus::unavailable()) GTEST_SKIP() << *missing;
        ASSERT_FALSE(bus.address.empty()) << "no session bus of its own";
    }

    /// The sample with accounts and text over pictures offered, and a background picture.
    std::filesystem::path publication() {
        const auto copy = windowtest::sampleWithMainFeature(home.path / "publication", "user-accounts");
        std::string config = windowtest::readText(copy / "Config.xml");
        config = windowtest::replacedOnce(config, "<features type=\"main\">",
                                          "<features type=\"main\">\n    <feature name=\"text-on-image\" value=\"true\"/>");
        config = windowtest::replacedOnce(config, "<features type=\"bc\">",
                                          "<features type=\"bc\">\n      <feature name=\"bc-allow-text-on-image\" value=\"true\"/>");
        config = windowtest::replacedOnce(
            config, "</images>",
            "</images>\n  <images type=\"background\">\n    <image width=\"64\" height=\"64\">verse-background.png</image>\n  </images>");
        windowtest::writeText(copy / "Config.xml", config);
        // A grey square, opaque.
        std::vector<std::uint8_t> pixels(64 * 64 * 4, 0x80);
        for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = 0xFF;
        const auto png = imprint::PictureEncoder::png(platform::Image(64, 64, pixels));
        if (png) std::ofstream(copy / "verse-background.png", std::ios::binary).write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
        return copy;
    }

    /// The tree once an object named with `shown` at its end is in it; every object of it that
    /// the reader acts on or lands on carries a human name.
    AccessibleObjects read(ReaderProgram& program, const std::string& screen, const std::string& shown) {
        SCOPED_TRACE(screen);
        auto objects = windowtest::accessibleObjects(bus.address, program.pid(), shown);
        EXPECT_TRUE(objects) << "the AT-SPI reader did not run\n" << program.log();
        if (!objects) return {};
        EXPECT_NE(objects->front().role, "#") << "\"" << shown << "\" is not in the tree: " << objects->front().name;
        std::string all;
        for (const auto& object : *objects) all += object.role + " \"" + object.name + "\"" + (object.focusable ? " (keys)" : "") + "\n";
        // Each unnamed kind once, with its count: a grid has a hundred of one.
        std::map<std::string, int> unnamed;
        for (const auto& control : windowtest::unnamedControls(*objects)) ++unnamed[control];
        std::string said;
        for (const auto& [control, count] : unnamed) said += "  " + control + (count > 1 ? " x" + std::to_string(count) : "") + "\n";
        EXPECT_TRUE(unnamed.empty()) << screen << ", unnamed:\n" << said << "in the tree:\n" << all;
        return *objects;
    }

    /// The names of the tree's controls.
    static std::set<std::string> controlNames(const AccessibleObjects& objects) {
        std::set<std::string> names;
        for (const auto& object : objects) {
            if (object.role == "push button" || object.role == "toggle button") names.insert(object.name);
        }
        return names;
    }

    /// Those of `names` that are in the tree.
    static std::vector<std::string> present(const AccessibleObjects& objects, const std::set<std::string>& names) {
        std::vector<std::string> found;
        for (const auto& object : objects) {
            if (names.count(object.name)) found.push_back(object.role + " \"" + object.name + "\"");
        }
        return found;
    }

    static bool clickAt(ReaderProgram& program, const std::string& point) {
        auto at = windowtest::pointOf(point);
        return at && program.driver().click(at->first, at->second);
    }

    /// Back on the reading screen, with the keyboard in its window.
    static bool backOnTheReadingScreen(ReaderProgram& program) {
        return program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; })
                   .has_value() &&
               program.driver().focus();
    }

    /// Selects the verse clicked on (one not selected yet) and presses its action bar's button.
    static bool pressForVerse(ReaderProgram& program, std::pair<int, int> verse, const std::string& button) {
        program.dropLinesWritten("action-bar");
        if (!program.driver().click(verse.first, verse.second)) return false;
        auto bar = program.waitFor("action-bar");
        auto at = bar ? windowtest::actionBarButton(*bar, button) : std::nullopt;
        return at && program.driver().click(at->first, at->second);
    }

    TempDataHome home;
    windowtest::OwnSessionBus bus;
};

TEST_F(AccessibleNamesWindowTest, EveryScreenAndWindowNamesWhatTheReaderActsOnAndHoldsNoBarItDoesNotShow) {
    // The words of the bars the reading screen shows only for a selected verse.
    const std::set<std::string> colourBar = {"Highlight in colour 1", "Highlight in colour 2", "Remove the highlight"};
    const std::set<std::string> signedIn = {"Change Profile", "Change Password", "Sign Out"};

    ReaderProgram program(home.path);
    program.environment = bus.environment();
    program.setAssets(publication());
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "GEN"; })) << program.log();
    auto links = program.waitFor("verse-links", [](const Line& line) { return line["book"] == "GEN"; });
    ASSERT_TRUE(links) << program.log();
    // Points on the text of verses 3 to 6, past their numbers (links of their own).
    std::vector<std::pair<int, int>> verses;
    for (int shown = 3; shown <= 6; ++shown) {
        const auto number = windowtest::verseNumberPoint((*links)["links"], shown);
        ASSERT_TRUE(number) << (*links)["links"];
        verses.emplace_back(number->first + 30, number->second);
    }
    const std::pair<int, int> verse = verses[0];
    ASSERT_TRUE(program.waitForSettledWindow());

    const auto reading = read(program, "the reading screen", "Text size and theme");
    EXPECT_EQ(present(reading, colourBar), std::vector<std::string>{}) << "the colour bar is not shown";

    // The grids.
    program.dropLinesWritten("chapter-selector");
    ASSERT_TRUE(program.driver().key("ctrl+l"));
    auto grid = program.waitFor("chapter-selector");
    ASSERT_TRUE(grid) << program.log();
    read(program, "the chapter grid", "Go to the book");
    ASSERT_TRUE(clickAt(program, (*grid)["chapter-5"])) << (*grid)["chapter-5"];
    ASSERT_TRUE(program.waitFor("verse-selector")) << program.log();
    read(program, "the verse grid", "Go to the chapter");
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(backOnTheReadingScreen(program)) << program.linesOf("screen");
    // The screens and panels the reading screen's keys open, each read once it tells itself
    // and left with Escape.
    const struct {
        const char* screen;
        const char* key;
        const char* event;
        const char* shown;
    } byKey[] = {
        {"the book list", "ctrl+b", "book-selector", "Deuteronomy"},
        {"the search screen", "ctrl+f", "search-entry", "Match whole words"},
        {"the drawer", "F9", "drawer", "Text Appearance"},
        {"the text panel", "ctrl+shift+a", "textpanel", " theme, selected"},
        {"the layout chooser", "ctrl+shift+l", "layoutchooser", "Select Language & Layout"},
    };
    for (const auto& each : byKey) {
        program.dropLinesWritten(each.event);
        ASSERT_TRUE(program.driver().key(each.key)) << each.screen;
        ASSERT_TRUE(program.waitFor(each.event)) << each.screen << "\n" << program.log();
        read(program, each.screen, each.shown);
        ASSERT_TRUE(program.driver().key("Escape"));
        // The drawer slides over the reading screen, which tells no new screen when it closes.
        if (std::string(each.event) == "drawer") {
            ASSERT_TRUE(program.waitFor("navigation", [](const Line& line) { return line["drawer"] == "closed"; }))
                << program.linesOf("navigation");
            ASSERT_TRUE(program.driver().focus());
        } else {
            ASSERT_TRUE(backOnTheReadingScreen(program)) << each.screen << "\n" << program.linesOf("screen");
        }
    }

    // The screens the drawer opens.
    const auto fromDrawer = [&](const common::String& segue) {
        program.dropLinesWritten("drawer");
        if (!program.driver().key("F9")) return false;
        auto drawer = program.waitFor("drawer");
        return drawer && clickAt(program, windowtest::drawerRow(*drawer, segue.toUtf8()));
    };

    ASSERT_TRUE(fromDrawer(app::Constants::UserAccountsSegue));
    const auto form = [&](const std::string& id) {
        return program.waitFor("account-form", [&](const Line& line) { return line["screen"] == id && line["busy"] == "no"; });
    };
    auto entry = form("accountEntry");
    ASSERT_TRUE(entry) << program.log();
    const auto account = read(program, "the account screen", "Sign Up");
    EXPECT_EQ(present(account, signedIn), std::vector<std::string>{}) << "the signed-in page is not shown";
    for (const auto& [button, screen, shown] : {std::tuple{"signinbutton", "accountSignIn", "Forgot Password?"},
                                                std::tuple{"signupbutton", "accountSignUp", "Sign Up"}}) {
        program.dropLinesWritten("account-form");
        ASSERT_TRUE(clickAt(program, (*entry)[button])) << (*entry)[button];
        ASSERT_TRUE(form(screen)) << program.linesOf("account-form");
        read(program, screen, shown);
        program.dropLinesWritten("account-form");
        ASSERT_TRUE(program.driver().key("Escape"));
        entry = form("accountEntry");
        ASSERT_TRUE(entry) << program.linesOf("account-form");
    }
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(backOnTheReadingScreen(program)) << program.linesOf("screen");

    for (const auto& [segue, type] : {std::pair{app::Constants::HistorySegue, std::string("app::HistoryViewController")},
                                      std::pair{app::Constants::BookmarkListSegue, std::string("app::AnnotationListViewController")}}) {
        ASSERT_TRUE(fromDrawer(segue)) << segue;
        const std::string screen = type;
        ASSERT_TRUE(program.waitFor("screen", [&screen](const Line& line) { return line["type"] == screen; }))
            << program.linesOf("screen");
        read(program, screen, "Back");
        ASSERT_TRUE(program.driver().key("Escape"));
        ASSERT_TRUE(backOnTheReadingScreen(program)) << program.linesOf("screen");
    }

    // The settings window, its main page and a list of values.
    program.dropLinesWritten("settings");
    ASSERT_TRUE(program.driver().key("ctrl+comma"));
    auto settings = program.waitFor("settings", [](const Line& line) { return line["shown"] == "main" && !line["xid"].empty(); });
    ASSERT_TRUE(settings) << program.log();
    platform::testsupport::DisplayDriver window((*settings)["xid"]);
    ASSERT_TRUE(window.focus());
    read(program, "the settings window", "Keep screen on");
    program.dropLinesWritten("settings");
    ASSERT_TRUE(clickAt(program, (*settings)["at-verse-layout"])) << program.linesOf("settings");
    ASSERT_TRUE(program.waitFor("settings", [](const Line& line) { return line["shown"] == "list-verse-layout"; }))
        << program.linesOf("settings");
    read(program, "the settings' list of values", "Selected");
    ASSERT_TRUE(window.key("Escape"));
    ASSERT_TRUE(program.waitFor("settings", [](const Line& line) { return line["shown"] == "main"; }));
    ASSERT_TRUE(window.key("Escape"));
    ASSERT_TRUE(program.waitFor("settings-closed")) << program.log();
    ASSERT_TRUE(program.driver().focus());

    // The shortcuts window.
    ASSERT_TRUE(program.driver().key("F1"));
    ASSERT_TRUE(program.waitFor("shortcuts", [](const Line& line) { return line["shown"] == "true"; })) << program.log();
    read(program, "the shortcuts window", "Choose a chapter");
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("shortcuts", [](const Line& line) { return line["shown"] == "false"; })) << program.log();
    ASSERT_TRUE(program.driver().focus());

    // A verse selected: the action bar, then the colours; once both have gone, nothing of them
    // is left in the tree. Clicked once the window, which had the shortcuts window over it, is
    // drawn again.
    ASSERT_TRUE(program.waitForSettledWindow());
    program.dropLinesWritten("action-bar");
    ASSERT_TRUE(program.driver().click(verse.first, verse.second));
    auto bar = program.waitFor("action-bar");
    ASSERT_TRUE(bar) << program.log();
    std::set<std::string> actionBar;
    for (const auto& name : controlNames(read(program, "the action bar", "Bookmark"))) {
        if (!controlNames(reading).count(name)) actionBar.insert(name);
    }
    EXPECT_TRUE(actionBar.count("Bookmark")) << "the bar's buttons are new in the tree";
    auto highlight = windowtest::actionBarButton(*bar, "ActionHighlight");
    ASSERT_TRUE(highlight) << (*bar)["buttons"];
    ASSERT_TRUE(program.driver().click(highlight->first, highlight->second));
    ASSERT_TRUE(program.waitFor("color-bar")) << program.log();
    read(program, "the colour bar", "Remove the highlight");
    // The action bar went when the colours came; Escape takes the colours, which slide away, and
    // brings back the verse's actions; Escape again ends the selection and they go too.
    program.dropLinesWritten("action-bar");
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("color-bar-hidden")) << program.log();
    ASSERT_TRUE(program.waitFor("action-bar")) << program.log();
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("action-bar-hidden")) << program.log();
    ASSERT_TRUE(program.waitForSettledWindow());
    const auto after = read(program, "the reading screen after a selection", "Text size and theme");
    EXPECT_EQ(present(after, actionBar), std::vector<std::string>{}) << "the action bar has gone";
    EXPECT_EQ(present(after, colourBar), std::vector<std::string>{}) << "the colour bar has gone";

    // The note editor, the share menu and the text over a picture, each for a verse.
    ASSERT_TRUE(pressForVerse(program, verses[1], "ActionNote")) << program.log();
    ASSERT_TRUE(program.waitFor("note-editor")) << program.log();
    read(program, "the note editor", "Back");
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(backOnTheReadingScreen(program)) << program.linesOf("screen");
    ASSERT_TRUE(pressForVerse(program, verses[2], "ActionShare")) << program.linesOf("action-bar");
    ASSERT_TRUE(program.waitFor("share-sheet")) << program.log();
    read(program, "the share menu", "Send by Email");
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(program.waitFor("share-sheet-closed")) << program.log();
    ASSERT_TRUE(pressForVerse(program, verses[3], "ActionVerseOnText")) << program.linesOf("action-bar");
    ASSERT_TRUE(program.waitFor("imprint-editor", [](const Line& line) { return line["ready"] == "true"; })) << program.log();
    read(program, "the text over a picture", "Letter spacing");
    ASSERT_TRUE(program.driver().key("Escape"));
    ASSERT_TRUE(backOnTheReadingScreen(program)) << program.linesOf("screen");

    // The More drop-down, which a narrow window's bar has.
    ASSERT_TRUE(program.driver().resize(300, 700));
    ASSERT_TRUE(program.waitFor("nav-bar", [](const Line& line) { return line["more-rows"] != "0"; })) << program.linesOf("nav-bar");
    ASSERT_TRUE(program.driver().key("F10"));
    ASSERT_TRUE(program.waitFor("more-dropdown")) << program.log();
    read(program, "the More drop-down", "Language & Layout");
    ASSERT_TRUE(program.driver().key("Escape"));
    EXPECT_EQ(program.close(), 0) << program.log();
}

// The sign-in form's alert for an empty form (Return in its first field asks for it): the alert
// is named by its title and described by its message (it was unnamed), its one button is read
// as "OK" (it was "OK OK"), and Return or Escape takes it, the keyboard back in the form.
TEST_F(AccessibleNamesWindowTest, AnAlertIsNamedByItsTitleAndMessageAndItsButtonOnce) {
    ReaderProgram program(home.path);
    program.environment = bus.environment();
    program.setAssets(publication());
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page")) << program.log();
    ASSERT_TRUE(program.waitForSettledWindow());
    ASSERT_TRUE(program.driver().key("F9"));
    auto drawer = program.waitFor("drawer");
    ASSERT_TRUE(drawer && clickAt(program, windowtest::drawerRow(*drawer, app::Constants::UserAccountsSegue.toUtf8())))
        << program.linesOf("drawer");
    const auto form = [&](const std::string& id) {
        return program.waitFor("account-form", [&](const Line& line) { return line["screen"] == id && line["busy"] == "no"; });
    };
    auto entry = form("accountEntry");
    ASSERT_TRUE(entry && clickAt(program, (*entry)["signinbutton"])) << program.linesOf("account-form");
    ASSERT_TRUE(program.waitFor("account-form", [](const Line& line) {
        return line["screen"] == "accountSignIn" && line["focused"] == "emailaddressfield";
    })) << program.linesOf("account-form");

    program.dropLinesWritten("alert");
    ASSERT_TRUE(program.driver().key("Return"));
    auto alert = program.waitFor("alert");
    ASSERT_TRUE(alert) << program.log();
    const std::string title = (*alert)["title"], message = (*alert)["message"];
    ASSERT_FALSE(title.empty());
    ASSERT_FALSE(message.empty());
    const auto objects = read(program, "the alert", (*alert)["action-0"]);
    std::vector<std::string> alerts, buttons;
    for (const auto& object : objects) {
        if (object.role == "alert" || object.role == "dialog") alerts.push_back(object.name + " | " + object.description);
        if (object.role == "push button" && object.name.find((*alert)["action-0"]) != std::string::npos) buttons.push_back(object.name);
    }
    EXPECT_EQ(alerts, std::vector<std::string>{title + " | " + message}) << "the alert's name and description";
    EXPECT_EQ(buttons, std::vector<std::string>{(*alert)["action-0"]}) << "its button, read once";
    ASSERT_TRUE(program.driver().key("Return"));
    EXPECT_TRUE(program.waitFor("alert-closed")) << "Return takes the alert\n" << program.log();
    // Return in the form's field asks again: the keyboard is back there.
    ASSERT_TRUE(program.driver().key("Return"));
    EXPECT_TRUE(program.waitFor("alert")) << "the keyboard is back in the form\n" << program.log();
    ASSERT_TRUE(program.driver().key("Escape"));
    EXPECT_TRUE(program.waitFor("alert-closed")) << "Escape takes the alert too";
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
