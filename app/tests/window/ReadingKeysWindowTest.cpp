// Reading with the keyboard in the built program's window, through the display server: the keys
// that scroll a page scroll the text as soon as it is shown (the text has the keyboard, not a
// button of the bars), the keys that turn a page at a chapter's end also cross into the next
// book and back and add up when pressed faster than the pages load, and Ctrl+W and Ctrl+Q close the window as its close button does, keeping the
// place read.
#include "ReaderProgram.h"

#include "ApplicationCommon/SupportFolders.h"

#include "context/Constants.h"
#include "../support/TempDataHome.h"

#include "platform/core/KeyFileUserDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Line = ReaderProgram::Line;

class ReadingKeysWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// Starts the program and waits for its first chapter page.
    static std::optional<Line> startAtPage(ReaderProgram& program) {
        if (!program.start()) return std::nullopt;
        return program.waitFor("page");
    }

    /// Stores `book` `chapter` as the place read in the reader's defaults,
    /// which the program's first start reads.
    void storePlace(const std::string& book, int chapter) {
        const int index = ReaderProgram::bookIndexInFirstCollection(book);
        ASSERT_GE(index, 0) << book;
        auto folder = app::getCreateSupportDirectory(u"");
        ASSERT_TRUE(folder);
        platform::KeyFileUserDefaults defaults((*folder / "user-defaults.ini").string());
        defaults.set(app::Constants::BookNumberKey, platform::Value(int64_t{index}));
        defaults.set(app::Constants::ChapterNumberKey, platform::Value(int64_t{chapter}));
        ASSERT_TRUE(defaults.synchronize());
    }

    static std::string placeOf(const Line& page) { return page["book"] + " " + page["chapter"]; }

    TempDataHome home;
};

// At the end of John (21 chapters) Right goes on to Acts 1, and Left and Page Up at the top of
// Acts 1 come back, as Alt+Right and Alt+Left do; Right pressed 50 times faster than the pages
// load lands 50 chapters on.
TEST_F(ReadingKeysWindowTest, PageKeysAtAChaptersEndCrossIntoTheNextBookAndBack) {
    storePlace("JHN", 21);
    if (HasFatalFailure()) return;
    ReaderProgram program(home.path);
    auto first = startAtPage(program);
    ASSERT_TRUE(first) << program.log();
    ASSERT_EQ(placeOf(*first), "JHN 21");
    const std::vector<std::pair<std::string, std::string>> steps{
        {"Right", "ACT 1"}, {"Left", "JHN 21"}, {"Right", "ACT 1"}, {"Prior", "JHN 21"}};
    for (const auto& [key, place] : steps) {
        ASSERT_TRUE(program.driver().key(key));
        auto turn = program.waitFor("gesture", [](const Line& line) { return line["name"] == "page-key"; });
        ASSERT_TRUE(turn) << program.log();
        EXPECT_EQ((*turn)["handled"], "true") << key << " towards " << place;
        auto page = program.waitFor("page");
        ASSERT_TRUE(page) << key << " towards " << place << "\n" << program.log();
        ASSERT_EQ(placeOf(*page), place) << key;
    }

    SCOPED_TRACE("50 Right presses faster than the pages load");
    // From John 21 through Acts' 28 chapters and Romans' 16 to 1 Corinthians 6, showing only
    // the pages of the turns that acted, not every chapter on the way.
    const auto pagesShown = [&program] {
        const auto& lines = program.lines();
        return std::count_if(lines.begin(), lines.end(), [](const Line& line) { return line.event == "page"; });
    };
    program.dropLinesRead("page");
    const auto before = pagesShown();
    ASSERT_TRUE(program.driver().keyRepeated("Right", 50, std::chrono::milliseconds(15)));
    auto landed = program.waitFor("page", [](const Line& line) { return placeOf(line) == "1CO 6"; });
    ASSERT_TRUE(landed) << program.linesOf("page") << program.log();
    EXPECT_LT(pagesShown() - before, 25) << "pages shown on the way\n" << program.linesOf("page");
    // It stays there: one turn back from it is 1 Corinthians 5.
    program.dropLinesRead("page");
    ASSERT_TRUE(program.driver().key("Left"));
    auto back = program.waitFor("page");
    ASSERT_TRUE(back) << program.log();
    EXPECT_EQ(placeOf(*back), "1CO 5") << program.linesOf("page");
}

// Page Down, Down and Space move the text of the page just shown further down each time; none of
// them reaches a control of the bars (Space pressed the focused button: it opened the layout
// chooser). A step of the first start below.
void expectScrollKeysScrollThePageShown(ReaderProgram& program) {
    SCOPED_TRACE("scroll keys scroll the text of the page shown");
    long offset = 0;
    for (const std::string key : {"Next", "Down", "space", "Next"}) {
        ASSERT_TRUE(program.driver().key(key));
        auto scrolled = program.waitFor("scrolled", [offset](const Line& line) {
            return line["pane"] == "1" && std::stol(line["offset"]) > offset;
        });
        ASSERT_TRUE(scrolled) << key << " scrolls the text down from " << offset << "\n" << program.log();
        offset = std::stol((*scrolled)["offset"]);
    }
    EXPECT_FALSE(program.waitFor("layoutchooser", {}, std::chrono::milliseconds(0)));
    EXPECT_FALSE(program.waitFor("popover", {}, std::chrono::milliseconds(0)));
    auto turned = program.waitFor("page", {}, std::chrono::milliseconds(0));
    EXPECT_FALSE(turned) << "a key that scrolls turns no page before the chapter's end: "
                         << (*turned)["book"] << " " << (*turned)["chapter"];
}

// Ctrl+W closes the window and Ctrl+Q quits (GNOME's keys); either ends the program normally,
// and the chapter turned to is shown again by the next start, as after the close button. The
// first start's page is scrolled with the keys first (the scroll keys' step).
TEST_F(ReadingKeysWindowTest, ScrollKeysScrollThePageAndCtrlWAndCtrlQCloseTheWindowKeepingThePlace) {
    std::string expected = "GEN 1";
    for (const std::string key : {"ctrl+w", "ctrl+q"}) {
        SCOPED_TRACE(key);
        ReaderProgram program(home.path);
        auto shown = startAtPage(program);
        ASSERT_TRUE(shown) << program.log();
        EXPECT_EQ(placeOf(*shown), expected) << "the place kept by the last " << key;
        if (key == "ctrl+w") {
            expectScrollKeysScrollThePageShown(program);
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(program.driver().key("alt+Right"));
        auto turned = program.waitFor("page");
        ASSERT_TRUE(turned) << program.log();
        expected = placeOf(*turned);
        ASSERT_TRUE(program.driver().key(key));
        EXPECT_EQ(program.waitForExit(), 0) << key << " ends the program\n" << program.log();
    }
    ReaderProgram program(home.path);
    auto shown = startAtPage(program);
    ASSERT_TRUE(shown) << program.log();
    EXPECT_EQ(placeOf(*shown), expected);
    EXPECT_EQ(program.close(), 0);
}

}  // namespace
