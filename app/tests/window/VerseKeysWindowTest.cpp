// Selecting verses from the keyboard in the built program's window, through the display server:
// Tab into the page starts at the verse number in view, Return or Space selects its verse and
// shows the action bar, Shift+arrows select on to the next or previous verse (and back), Escape
// unselects them and gives the page its keys back, and Shift+F10 or the Menu key open the
// selected verses' actions in the bar under the page (the verse with the keyboard, or the one in
// view, selected first), never a menu of Cut, Copy and Paste. With the verse numbers turned off
// the keyboard stops at each verse's text instead; in a right-to-left text Shift and the sideways
// arrows select the way the text reads; and every change of the selection is told to assistive
// technology, as an AT-SPI listener hears it.
#include "ReaderProgram.h"

#include "AccessibleTree.h"

#include "../support/TempDataHome.h"
#include "ApplicationCommon/SupportFolders.h"
#include "context/Constants.h"

#include "platform/core/KeyFileUserDefaults.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Line = ReaderProgram::Line;

class VerseKeysWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// Presses the keys and waits for the selection they make, `expected` (the ids of the verses
    /// selected, in their order), or else for the first one they make; none when they made none.
    static std::optional<std::string> selectionAfter(ReaderProgram& program, const std::vector<std::string>& keys,
                                                     const std::string& expected = "*") {
        program.dropLinesWritten("selection");
        for (const std::string& key : keys) {
            if (!program.driver().key(key)) return std::nullopt;
        }
        auto line = program.waitFor("selection", [&expected](const Line& selection) {
            return expected == "*" || selection["ids"] == expected;
        });
        if (line || expected == "*") return line ? std::optional((*line)["ids"]) : std::nullopt;
        // The last one written, for the failure's message.
        std::optional<std::string> last;
        for (const Line& written : program.lines()) {
            if (written.event == "selection") last = written["ids"];
        }
        return last;
    }

    TempDataHome home;
};

TEST_F(VerseKeysWindowTest, TheKeyboardSelectsVersesFromTheVerseInViewAndOpensTheirActions) {
    ASSERT_TRUE(ReaderProgram::storePlace("JHN", 3));
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "JHN"; })) << program.log();
    auto top = program.scrollToVerse(16);
    ASSERT_TRUE(top) << "the wheel brings verse 16 to the top\n" << program.linesOf("scrolled");
    // The first verse number wholly in view: the top verse's, or the next one's where the
    // top verse's first line (and its number) lies above the page's edge.
    const int inView = std::stoi(*top);

    SCOPED_TRACE("Tab and Return select the verse in view");
    program.dropLinesWritten("scrolled");
    auto selected = selectionAfter(program, {"Tab", "Return"});
    ASSERT_TRUE(selected == std::to_string(inView) || selected == std::to_string(inView + 1))
        << "Tab went to the chapter's first verse, or Return selected nothing: " << selected.value_or("(no line)") << "\n"
        << program.linesOf("selection") << program.linesOf("scrolled");
    const int first = std::stoi(*selected);
    const auto ids = [first](std::initializer_list<int> offsets) {
        std::string text;
        for (int offset : offsets) text += (text.empty() ? "" : ",") + std::to_string(first + offset);
        return text;
    };
    EXPECT_TRUE(program.waitFor("action-bar")) << "the action bar shows\n" << program.log();
    // The page stayed at the verse in view: nothing scrolled it back to the chapter's top.
    EXPECT_FALSE(program.waitFor("scrolled", [](const Line& line) { return line["pane"] == "1" && line["offset"] == "0"; },
                                 std::chrono::milliseconds(0)))
        << program.linesOf("scrolled");

    SCOPED_TRACE("Shift+arrows select on, and back towards the first verse");
    EXPECT_EQ(selectionAfter(program, {"shift+Down"}, ids({0, 1})), ids({0, 1}));
    EXPECT_EQ(selectionAfter(program, {"shift+Right"}, ids({0, 1, 2})), ids({0, 1, 2}));
    EXPECT_EQ(selectionAfter(program, {"shift+Up"}, ids({0, 1})), ids({0, 1}));
    EXPECT_EQ(selectionAfter(program, {"space"}, ids({0})), ids({0})) << "Space on a selected verse unselects it";

    SCOPED_TRACE("Escape unselects, and the page keys act again");
    program.dropLinesWritten("action-bar-hidden");
    EXPECT_EQ(selectionAfter(program, {"Escape"}, ""), "");
    EXPECT_TRUE(program.waitFor("action-bar-hidden")) << program.log();
    program.dropLinesWritten("scrolled");
    ASSERT_TRUE(program.driver().key("Next"));
    EXPECT_TRUE(program.waitFor("scrolled", [](const Line& line) { return line["pane"] == "1"; }))
        << "Page Down after Escape\n" << program.linesOf("keyboard");

    SCOPED_TRACE("Shift+F10 and the Menu key open the verse's actions");
    program.dropLinesWritten("focus");
    program.dropLinesWritten("action-bar-keyboard");
    // The keyboard is still on the verse number Shift+Down left it on.
    EXPECT_EQ(selectionAfter(program, {"shift+F10"}, ids({1})), ids({1}));
    auto bar = program.waitFor("action-bar-keyboard");
    ASSERT_TRUE(bar) << "the action bar takes the keyboard\n" << program.linesOf("focus");
    EXPECT_FALSE((*bar)["button"].empty());
    // The bar's keys: Escape ends the selection and gives the page the keyboard back.
    EXPECT_EQ(selectionAfter(program, {"Escape"}, ""), "");
    // Off the verse numbers (the page turned), the Menu key takes the verse in view.
    ASSERT_TRUE(program.driver().key("Right"));
    auto next = program.waitFor("page", [](const Line& line) { return line["chapter"] == "4"; });
    ASSERT_TRUE(next) << program.log();
    // The chapter's first verse in view: verse 1, whose number is the chapter's.
    EXPECT_EQ(selectionAfter(program, {"Menu"}, "1"), "1");
    EXPECT_TRUE(program.waitFor("action-bar-keyboard")) << program.linesOf("focus");
    // No menu of the engine's opened (its items are GTK's model buttons).
    EXPECT_FALSE(program.waitFor("focus", [](const Line& line) { return line["widget"] == "GtkModelButton"; },
                                 std::chrono::milliseconds(0)))
        << program.linesOf("focus");
    EXPECT_EQ(program.close(), 0);
}

// Verse 1 of a chapter, whose number is the chapter's (a drop cap), is a stop of its own: Tab at
// the chapter's top starts there and Return selects it alone; Shift+Tab from verse 2 goes back
// over verse 1's footnote to verse 1, not out of the page; Shift+F10 at a chapter's top selects
// verse 1. Tab started at verse 2, Shift+Tab went from the footnote to the top bar and Shift+F10
// selected verse 2.
TEST_F(VerseKeysWindowTest, VerseOneUnderTheChaptersNumberIsSelectedAloneByKeys) {
    ASSERT_TRUE(ReaderProgram::storePlace("REV", 22));
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("keyboard", [](const Line& line) { return line["answer"] == "given"; })) << program.log();
    EXPECT_EQ(selectionAfter(program, {"Tab", "Return"}, "1"), "1") << "Tab at the chapter's top starts at verse 1";
    EXPECT_EQ(selectionAfter(program, {"Escape"}, ""), "");
    // On over verse 1's footnote to verse 2's number, and back.
    EXPECT_EQ(selectionAfter(program, {"Tab", "Tab", "Return"}, "2"), "2") << program.linesOf("selection");
    EXPECT_EQ(selectionAfter(program, {"Escape"}, ""), "");
    EXPECT_EQ(selectionAfter(program, {"shift+Tab", "shift+Tab", "Return"}, "1"), "1")
        << "Shift+Tab from verse 2 comes back to verse 1\n" << program.linesOf("focus");
    EXPECT_EQ(selectionAfter(program, {"Escape"}, ""), "");
    // The chapter before, at its top with the page's text holding the keyboard: Shift+F10.
    ASSERT_TRUE(program.driver().key("Left"));
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["chapter"] == "21"; })) << program.log();
    ASSERT_TRUE(program.waitFor("keyboard", [](const Line& line) { return line["answer"] == "given"; })) << program.log();
    EXPECT_EQ(selectionAfter(program, {"shift+F10"}, "1"), "1");
    EXPECT_TRUE(program.waitFor("action-bar-keyboard")) << program.linesOf("focus");
    EXPECT_EQ(program.close(), 0);
}

// With the verse numbers turned off in Settings, the keyboard still reaches the verses (Tab went
// only to the footnotes, and Shift+F10 and the Menu key selected nothing): Tab stops at the verse
// in view, Return selects it, Shift+Down selects on (the keyboard with it), Escape unselects, and
// the Menu key selects the verse with the keyboard and opens its actions.
TEST_F(VerseKeysWindowTest, WithTheVerseNumbersHiddenTheKeyboardStillSelectsVerses) {
    {
        auto folder = app::getCreateSupportDirectory(u"");
        ASSERT_TRUE(folder);
        platform::KeyFileUserDefaults defaults((*folder / "user-defaults.ini").string());
        defaults.set(app::Constants::ShowVerseNumbersKey, platform::Value(u"false"));
        ASSERT_TRUE(defaults.synchronize());
    }
    ASSERT_TRUE(ReaderProgram::storePlace("PSA", 119));
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "PSA"; })) << program.log();
    EXPECT_EQ(selectionAfter(program, {"Tab", "Return"}, "1"), "1") << "Tab and Return select the verse in view";
    EXPECT_EQ(selectionAfter(program, {"shift+Down"}, "1,2"), "1,2");
    EXPECT_EQ(selectionAfter(program, {"Escape"}, ""), "");
    program.dropLinesWritten("action-bar-keyboard");
    EXPECT_EQ(selectionAfter(program, {"Menu"}, "2"), "2") << "the Menu key selects the verse with the keyboard";
    EXPECT_TRUE(program.waitFor("action-bar-keyboard")) << program.linesOf("focus");
    EXPECT_EQ(program.close(), 0);
}

// Each change of the selection, from the keys, is told to assistive technology: the words of
// the verses selected are selected as a text (AT-SPI's text selection event, which no change
// made: the page's text is no object AT-SPI reaches) and describe the page while verses are
// selected.
TEST_F(VerseKeysWindowTest, EachChangeOfTheSelectionIsToldToAssistiveTechnology) {
    if (auto missing = windowtest::OwnSessionBus::unavailable()) GTEST_SKIP() << *missing;
    windowtest::OwnSessionBus bus;
    ASSERT_FALSE(bus.address.empty()) << "no session bus of the test's own";
    ASSERT_TRUE(ReaderProgram::storePlace("PSA", 119));
    ReaderProgram program(home.path);
    program.environment = bus.environment();
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "PSA"; })) << program.log();
    // The listener makes a selection in the stand-in text itself until it hears it.
    windowtest::SelectionListener listener(bus.address, program.pid(), "Selected verses");
    ASSERT_TRUE(listener.ready()) << "the program told the AT-SPI listener nothing of its stand-in\n" << listener.heard();
    struct Step {
        std::vector<std::string> keys;
        std::string ids;
        std::string words;
        /// The page's description: the words while verses are selected.
        std::string description;
    };
    const std::vector<Step> steps{{{"Tab", "Return"}, "1", "Psalms 119:1 selected", "Psalms 119:1 selected"},
                                  {{"shift+Down"}, "1,2", "Psalms 119:1-2 selected", "Psalms 119:1-2 selected"},
                                  {{"Escape"}, "", "No verses selected", ""}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.words);
        listener.dropHeard();
        ASSERT_EQ(selectionAfter(program, step.keys, step.ids), step.ids);
        const auto told = [](const std::string& kind, const std::string& words) {
            return [kind, words](const std::string& line) {
                return line.rfind(kind + "\t", 0) == 0 && line.substr(line.rfind('\t') + 1) == words;
            };
        };
        EXPECT_TRUE(listener.next(told("text-selection", step.words))) << "no text selection event\n" << listener.heard();
        EXPECT_TRUE(listener.next(told("description", step.description))) << "the page is not described so\n"
                                                                          << listener.heard();
    }
    EXPECT_EQ(program.close(), 0);
}

}  // namespace
