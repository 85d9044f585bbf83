// The place read and the window kept, in the built program's window through the display server:
// the verse in view comes back after a restart and after a layout change (not the chapter's top),
// and the window opens at a desktop size on a first start and at the size it was left at after.
#include "ReaderProgram.h"

#include "ApplicationCommon/SupportFolders.h"

#include "context/Constants.h"
#include "../support/TempDataHome.h"

#include "platform/core/KeyFileUserDefaults.h"

#include <gtest/gtest.h>

#include <sstream>
#include <signal.h>
#include <string>

namespace {

using Line = ReaderProgram::Line;

class ReadingPlaceWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    static std::optional<Line> startAtPage(ReaderProgram& program) {
        if (!program.start()) return std::nullopt;
        return program.waitFor("page");
    }

    /// Stores Mark 1 as the place read in the reader's defaults,
    /// which the program's first start reads.
    void storeMarkOne() {
        const int index = ReaderProgram::bookIndexInFirstCollection("MRK");
        ASSERT_GE(index, 0);
        auto folder = app::getCreateSupportDirectory(u"");
        ASSERT_TRUE(folder);
        platform::KeyFileUserDefaults defaults((*folder / "user-defaults.ini").string());
        defaults.set(app::Constants::BookNumberKey, platform::Value(int64_t{index}));
        defaults.set(app::Constants::ChapterNumberKey, platform::Value(int64_t{1}));
        ASSERT_TRUE(defaults.synchronize());
    }

    /// Turns the wheel over pane 1 until the page rests with verse 9 or later at its top; that
    /// verse.
    static std::optional<std::string> scrollToVerseNine(ReaderProgram& program) {
        for (int turns = 0; turns < 40; ++turns) {
            if (!program.driver().wheel(200, 300, 2)) return std::nullopt;
            auto rest = program.waitFor("scrolled", [](const Line& line) { return line["pane"] == "1"; });
            if (!rest) return std::nullopt;
            const std::string verse = (*rest)["verse"];
            if (!verse.empty() && std::stoi(verse) >= 9) return verse;
        }
        return std::nullopt;
    }

    /// The first rest of pane 1 at `verse`; none when the page came to rest elsewhere first.
    static std::optional<Line> restsAt(ReaderProgram& program, const std::string& verse) {
        auto rest = program.waitFor("scrolled", [](const Line& line) { return line["pane"] == "1"; });
        if (!rest || (*rest)["verse"] != verse) {
            ADD_FAILURE() << "pane 1 rests at verse " << (rest ? (*rest)["verse"] : std::string("none")) << ", not "
                          << verse;
            return std::nullopt;
        }
        return rest;
    }

    TempDataHome home;
};

// Scrolled to Mark 1:9 and closed, the app opens at Mark 1:9 again, not at the top of Mark 1.
// There the death of the page process brings the page back at that verse, and another layout
// (two panes) rebuilds the page at the verse that was in view.
TEST_F(ReadingPlaceWindowTest, TheVerseInViewIsShownAgainAfterARestartAndStaysWhenTheLayoutChanges) {
    storeMarkOne();
    if (HasFatalFailure()) return;
    std::string verse;
    {
        ReaderProgram program(home.path);
        auto page = startAtPage(program);
        ASSERT_TRUE(page) << program.log();
        ASSERT_EQ((*page)["book"] + " " + (*page)["chapter"], "MRK 1");
        auto reached = scrollToVerseNine(program);
        ASSERT_TRUE(reached) << program.log();
        verse = *reached;
        ASSERT_EQ(program.close(), 0) << program.log();
    }
    ReaderProgram program(home.path);
    auto page = startAtPage(program);
    ASSERT_TRUE(page) << program.log();
    EXPECT_EQ((*page)["book"] + " " + (*page)["chapter"], "MRK 1");
    ASSERT_TRUE(restsAt(program, verse)) << program.log();

    {
        SCOPED_TRACE("the page process dies: the page comes back at the verse in view");
        program.dropLinesRead("scrolled");
        program.dropLinesRead("page");
        // The page shown and its neighbours, in the one page process of the app's pages.
        const std::vector<int> processes = program.pageProcesses();
        ASSERT_EQ(processes.size(), 1u) << program.log();
        kill(processes[0], SIGKILL);
        page = program.waitFor("page");
        ASSERT_TRUE(page) << program.log();
        EXPECT_EQ((*page)["book"] + " " + (*page)["chapter"], "MRK 1");
        ASSERT_TRUE(restsAt(program, verse)) << program.log();
        EXPECT_EQ(program.pageProcesses().size(), 1u);
    }

    SCOPED_TRACE("the verse in view stays when the layout changes");
    // The rests and pages of the restart are not this step's.
    program.dropLinesRead("scrolled");
    program.dropLinesRead("page");
    auto inView = scrollToVerseNine(program);
    ASSERT_TRUE(inView) << program.log();
    ASSERT_TRUE(program.driver().key("ctrl+shift+l"));
    auto chooser = program.waitFor("layoutchooser", [](const Line& line) { return !line["tab-two"].empty(); });
    ASSERT_TRUE(chooser) << program.log();
    const auto point = [](const std::string& text) {
        int x = 0, y = 0;
        char comma = 0;
        std::istringstream in(text);
        in >> x >> comma >> y;
        return std::make_pair(x, y);
    };
    const auto tab = point((*chooser)["tab-two"]);
    ASSERT_TRUE(program.driver().click(tab.first, tab.second));
    auto picked = program.waitFor("layoutchooser", [](const Line& line) {
        return line["selected"] == "two" && line["ok-enabled"] == "true" && !line["ok"].empty();
    });
    ASSERT_TRUE(picked) << program.log();
    const auto ok = point((*picked)["ok"]);
    ASSERT_TRUE(program.driver().click(ok.first, ok.second));
    page = program.waitFor("page");
    ASSERT_TRUE(page) << program.log();
    EXPECT_EQ((*page)["book"] + " " + (*page)["chapter"], "MRK 1");
    EXPECT_TRUE(restsAt(program, *inView)) << program.log();
    EXPECT_EQ(program.close(), 0);
}

// A first start opens a window of a desktop's size (not a phone's 400 by 700); the size the
// reader gave it is kept for the next start.
TEST_F(ReadingPlaceWindowTest, TheWindowOpensAtADesktopSizeAndKeepsTheSizeGiven) {
    {
        ReaderProgram program(home.path);
        program.phoneSizedWindow = false;
        ASSERT_TRUE(startAtPage(program)) << program.log();
        auto size = program.driver().size();
        ASSERT_TRUE(size);
        EXPECT_GE(size->first, 900) << "width on a first start";
        EXPECT_GE(size->second, 650) << "height on a first start";
        EXPECT_GT(size->first, size->second) << "a desktop window is wider than high";
        ASSERT_TRUE(program.driver().resize(820, 610));
        ASSERT_EQ(program.driver().size(), std::make_pair(820, 610));
        // The program has seen the new size once its page is laid out again to fit it.
        auto fitted = program.waitFor("pagelayout", [](const Line& line) {
            int x = 0, y = 0, width = 0;
            char comma = 0;
            std::istringstream in(line["pane1"]);
            in >> x >> comma >> y >> comma >> width;
            return width > 0 && width <= 820;
        });
        ASSERT_TRUE(fitted) << program.log();
        ASSERT_EQ(program.close(), 0) << program.log();
    }
    ReaderProgram program(home.path);
    program.phoneSizedWindow = false;
    ASSERT_TRUE(startAtPage(program)) << program.log();
    EXPECT_EQ(program.driver().size(), std::make_pair(820, 610));
    EXPECT_EQ(program.close(), 0);
}

}  // namespace
