// The book list and the chapter and verse grids by keys, as the reader opens them (Ctrl+B, in
// the window of a first start under a window manager, where they show as popovers): the list
// opens with the keyboard on the book read, a book's name typed goes to it, Page Down and Page Up
// take the keyboard a screen on with the view, Space opens the ringed chapter (it did nothing in
// a popover), and the chapter grid's heading names the book. The keys from Genesis 1 to John
// 3:16 are counted (71 before in this window, 60 of them Down; 14 with the name typed). A name
// typed with its space ("1 J") finds its book, only Return opens it, and Escape in its chapters
// goes back to the books.
#include "AccessibleTree.h"
#include "ReaderProgram.h"

#include "OwnWindowManager.h"
#include "WindowTestText.h"
#include "../support/TempDataHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <set>
#include <string>

namespace {

using Line = ReaderProgram::Line;

class SelectorKeysWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
        if (auto missing = windowtest::OwnWindowManager::unavailable()) GTEST_SKIP() << *missing;
    }

    /// Presses the key and waits until the keyboard is on the widget of that name.
    bool keyTo(ReaderProgram& program, const std::string& key, const std::string& name) {
        program.dropLinesWritten("focus");
        ++keys;
        return program.driver().key(key) &&
               program.waitFor("focus", [&name](const Line& line) { return line["name"] == name; }).has_value();
    }
    /// Presses the key and waits for the keyboard to move: the name of the widget that has it.
    std::optional<std::string> keyMoves(ReaderProgram& program, const std::string& key) {
        program.dropLinesWritten("focus");
        if (!program.driver().key(key)) return std::nullopt;
        auto moved = program.waitFor("focus");
        return moved ? std::optional((*moved)["name"]) : std::nullopt;
    }
    static int bookIndex(const std::string& name) {
        return name.rfind("book_", 0) == 0 ? ReaderProgram::bookIndexInFirstCollection(name.substr(5)) : -1;
    }

    TempDataHome home;
    int keys = 0;
};

TEST_F(SelectorKeysWindowTest, TheBookListAndTheGridsLeadByKeysFromGenesisToJohnThreeSixteen) {
    windowtest::OwnWindowManager manager;
    ASSERT_TRUE(manager.start()) << "the window manager did not start";
    ReaderProgram program(home.path);
    // A first start's window: wide enough for the lists to show as popovers.
    program.phoneSizedWindow = false;
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "GEN"; })) << program.log();

    SCOPED_TRACE("the book list, from Genesis");
    ASSERT_TRUE(keyTo(program, "ctrl+b", "book_GEN")) << "the list opens on the book read\n" << program.linesOf("focus");
    for (const std::string letter : {"j", "o"}) {
        ++keys;
        ASSERT_TRUE(program.driver().key(letter));
    }
    ASSERT_TRUE(keyTo(program, "h", "book_JHN")) << "\"joh\" typed finds John\n" << program.linesOf("focus");
    program.dropLinesWritten("chapter-selector");
    ASSERT_TRUE(keyTo(program, "Return", "GoToBook")) << program.linesOf("focus");
    auto grid = program.waitFor("chapter-selector");
    ASSERT_TRUE(grid) << program.log();
    EXPECT_EQ((*grid)["book"], "JHN");
    EXPECT_NE((*grid)["heading"].find("John"), std::string::npos) << "the grid's heading names the book: " << (*grid)["heading"];

    SCOPED_TRACE("the chapter grid");
    for (const std::string cell : {"chapter_1", "chapter_2", "chapter_3"}) ASSERT_TRUE(keyTo(program, "Right", cell));
    program.dropLinesWritten("verse-selector");
    ASSERT_TRUE(keyTo(program, "space", "GoToChapter")) << "Space opens the ringed chapter\n" << program.linesOf("focus");
    auto verses = program.waitFor("verse-selector");
    ASSERT_TRUE(verses) << program.log();
    ASSERT_EQ((*verses)["chapter"], "3");

    SCOPED_TRACE("the verse grid");
    // The cells of its first row: the go-to-chapter cell's and the verses' at its height.
    const auto rowOf = [&verses](const std::string& key) {
        auto at = windowtest::pointOf((*verses)[key]);
        return at ? at->second : -1;
    };
    int columns = 1;
    while (rowOf("verse-" + std::to_string(columns)) == rowOf("go-to-chapter")) ++columns;
    for (int down = 0; down < 16 / columns; ++down) {
        ASSERT_TRUE(keyTo(program, "Down", "verse_" + std::to_string((down + 1) * columns))) << program.linesOf("focus");
    }
    for (int right = 16 / columns * columns + 1; right <= 16; ++right) {
        ASSERT_TRUE(keyTo(program, "Right", "verse_" + std::to_string(right))) << program.linesOf("focus");
    }
    program.dropLinesWritten("page");
    ++keys;
    ASSERT_TRUE(program.driver().key("Return"));
    auto page = program.waitFor("page", [](const Line& line) { return line["book"] == "JHN"; });
    ASSERT_TRUE(page) << program.log();
    EXPECT_EQ((*page)["chapter"], "3");
    EXPECT_EQ((*page)["verse"], "16");
    std::printf("[ keys     ] Genesis 1 to John 3:16: %d keys (a grid row of %d cells)\n", keys, columns);

    SCOPED_TRACE("Page Down and Page Up in the book list");
    ASSERT_TRUE(keyTo(program, "ctrl+b", "book_JHN")) << "the list opens on the book read\n" << program.linesOf("focus");
    auto paged = keyMoves(program, "Next");
    ASSERT_TRUE(paged) << "Page Down leaves the keyboard behind\n" << program.linesOf("focus");
    const int below = bookIndex(*paged);
    EXPECT_GT(below, bookIndex("book_JHN") + 3) << *paged;
    // The next arrow goes on from there, not back to John.
    auto next = keyMoves(program, "Down");
    ASSERT_TRUE(next);
    EXPECT_EQ(bookIndex(*next), below + 1) << *next;
    auto back = keyMoves(program, "Prior");
    ASSERT_TRUE(back);
    EXPECT_LT(bookIndex(*back), below) << *back;
    EXPECT_EQ(program.close(), 0);
}

// A name typed with its space finds the book past the one its digit found first ("1 J", 1 John
// past 1 Samuel, where the space opened 1 Samuel); only Return opens it. Escape in its chapter
// grid goes back to the books, with the keyboard on the book opened, and Escape there closes the
// selection.
TEST_F(SelectorKeysWindowTest, ANameTypedWithItsSpaceFindsTheBookAndEscapeStepsBackFromItsChapters) {
    windowtest::OwnWindowManager manager;
    ASSERT_TRUE(manager.start()) << "the window manager did not start";
    // GTK's accessibility on, as a desktop has it.
    windowtest::OwnSessionBus bus;
    if (auto missing = windowtest::OwnSessionBus::unavailable()) GTEST_SKIP() << *missing;
    ReaderProgram program(home.path);
    program.environment = bus.environment();
    program.phoneSizedWindow = false;
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "GEN"; })) << program.log();

    ASSERT_TRUE(keyTo(program, "ctrl+b", "book_GEN")) << program.linesOf("focus");
    ASSERT_TRUE(keyTo(program, "1", "book_1SA")) << "\"1\" finds 1 Samuel\n" << program.linesOf("focus");
    program.dropLinesWritten("chapter-selector");
    ASSERT_TRUE(program.driver().key("space"));
    ASSERT_TRUE(keyTo(program, "j", "book_1JN")) << "\"1 j\" finds 1 John, the space opened nothing\n"
                                                  << program.linesOf("focus") << program.linesOf("chapter-selector");
    ASSERT_TRUE(keyTo(program, "Return", "GoToBook")) << program.linesOf("focus");
    auto grid = program.waitFor("chapter-selector");
    ASSERT_TRUE(grid) << program.log();
    EXPECT_EQ((*grid)["book"], "1JN");

    // Escape: back to the books, the keyboard on the book opened; Escape again closes the list.
    program.dropLinesWritten("book-selector");
    ASSERT_TRUE(keyTo(program, "Escape", "book_1JN")) << "Escape in the chapters goes back to the books\n"
                                                     << program.linesOf("focus") << program.linesOf("screen");
    program.dropLinesWritten("screen");
    ASSERT_TRUE(program.driver().key("Escape"));
    EXPECT_TRUE(program.waitFor("screen", [](const Line& line) { return line["type"] == "app::RizezivorPageViewController"; }))
        << program.linesOf("screen");
    EXPECT_EQ(program.close(), 0);
}

// Escape in a book's chapters gives the keyboard back to that book, and leaves it there: the next
// arrow goes on from it (the keyboard went on to the next book, Genesis to Exodus, Exodus to
// Leviticus, once the grid was gone).
TEST_F(SelectorKeysWindowTest, EscapeInABooksChaptersLeavesTheKeyboardOnThatBook) {
    windowtest::OwnWindowManager manager;
    ASSERT_TRUE(manager.start()) << "the window manager did not start";
    ReaderProgram program(home.path);
    program.phoneSizedWindow = false;
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "GEN"; })) << program.log();
    ASSERT_TRUE(keyTo(program, "ctrl+b", "book_GEN")) << program.linesOf("focus");
    const std::pair<std::string, std::string> books[] = {{"GEN", "EXO"}, {"EXO", "LEV"}, {"LEV", "NUM"}};
    for (const auto& [book, next] : books) {
        SCOPED_TRACE("the chapters of " + book);
        program.dropLinesWritten("chapter-selector");
        ASSERT_TRUE(keyTo(program, "Return", "GoToBook")) << program.linesOf("focus");
        auto grid = program.waitFor("chapter-selector");
        ASSERT_TRUE(grid) << program.log();
        ASSERT_EQ((*grid)["book"], book);
        ASSERT_TRUE(keyTo(program, "Escape", "book_" + book)) << program.linesOf("focus");
        // The list shown and still, the keyboard is on the book left, and nowhere else since.
        ASSERT_TRUE(program.waitForSettledWindow());
        program.dropLinesWritten("focus");
        const auto& lines = program.lines();
        const auto last = std::find_if(lines.rbegin(), lines.rend(), [](const Line& line) { return line.event == "focus"; });
        ASSERT_NE(last, lines.rend());
        EXPECT_EQ((*last)["name"], "book_" + book) << program.linesOf("focus");
        const auto moved = keyMoves(program, "Down");
        ASSERT_TRUE(moved) << program.linesOf("focus");
        ASSERT_EQ(*moved, "book_" + next) << "the arrow goes on from the book left\n" << program.linesOf("focus");
    }
    EXPECT_EQ(program.close(), 0);
}

// Every key in the book list and its grids shows where the keyboard is: once GTK has hidden the
// ring (no key came for a few seconds), a name typed and Return on it each show it again (in the
// popover GTK's window saw none of the keys the lists take, and the grid opened by a name typed
// showed no ring until an arrow was pressed).
TEST_F(SelectorKeysWindowTest, EachKeyOfTheListsShowsTheFocusRingAgain) {
    windowtest::OwnWindowManager manager;
    ASSERT_TRUE(manager.start()) << "the window manager did not start";
    ReaderProgram program(home.path);
    program.phoneSizedWindow = false;
    ASSERT_TRUE(program.start()) << program.log();
    ASSERT_TRUE(program.waitFor("page", [](const Line& line) { return line["book"] == "GEN"; })) << program.log();
    ASSERT_TRUE(keyTo(program, "ctrl+b", "book_GEN")) << program.linesOf("focus");
    // The state the steps start from: the window draws no ring (already, or once GTK hides it).
    const auto ringHidden = [&program] {
        program.dropLinesWritten("focus-ring");
        std::string last = "shown";
        for (const Line& line : program.lines()) {
            if (line.event == "focus-ring") last = line["ring"];
        }
        return last == "hidden" ||
               program.waitFor("focus-ring", [](const Line& line) { return line["ring"] == "hidden"; }).has_value();
    };
    const auto ringOf = [&program](const std::string& name) {
        for (auto line = program.lines().rbegin(); line != program.lines().rend(); ++line) {
            if (line->event == "focus" && (*line)["name"] == name) return (*line)["ring"];
        }
        return std::string("(no focus line)");
    };
    ASSERT_TRUE(ringHidden()) << "GTK never hid the ring\n" << program.linesOf("focus-ring");
    for (const std::string letter : {"j", "o"}) ASSERT_TRUE(program.driver().key(letter));
    ASSERT_TRUE(keyTo(program, "h", "book_JHN")) << program.linesOf("focus");
    EXPECT_EQ(ringOf("book_JHN"), "shown") << "the name typed moved the keyboard without its ring\n"
                                           << program.linesOf("focus");
    ASSERT_TRUE(ringHidden()) << program.linesOf("focus-ring");
    ASSERT_TRUE(keyTo(program, "Return", "GoToBook")) << program.linesOf("focus");
    EXPECT_EQ(ringOf("GoToBook"), "shown") << "the grid opened on Return showed no ring\n" << program.linesOf("focus");
    ASSERT_TRUE(keyTo(program, "Right", "chapter_1")) << program.linesOf("focus");
    EXPECT_EQ(ringOf("chapter_1"), "shown") << program.linesOf("focus");
    EXPECT_EQ(program.close(), 0);
}

}  // namespace
