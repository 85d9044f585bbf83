// The mouse wheel at a chapter's edge in the built program's window, through the display
// server: a chapter turns only by a deliberate pull past the page's edge (more than one notch
// in one gesture), and one gesture turns at most one chapter. One notch up at the top of
// Jonah 1 opened Obadiah 1, and notches at a reader's pace went on a chapter each.
#include "ReaderProgram.h"

#include "../support/TempDataHome.h"

#include "platform/testing/ChildProcess.h"
#include "platform/ui/WheelPageTurn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Line = ReaderProgram::Line;

class ReadingWheelWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// The turns of the notches past the page's edge that the program tells of, `count` of them,
    /// once the wheel has rested long enough to end their gesture (the next notches begin another).
    static std::string turnsOf(ReaderProgram& program, int count) {
        std::string turns;
        for (int notch = 0; notch < count; ++notch) {
            auto line = program.waitFor("wheel-turn");
            turns += (turns.empty() ? "" : ",") + (line ? (*line)["turn"] : std::string("missing"));
        }
        if (!program.waitFor("wheel-rest")) turns += ",no rest";
        program.dropLinesRead("wheel-rest");
        return turns;
    }

    /// Notches of the wheel over the page, `pause` apart (up for a negative count): a reader's
    /// wheel turned on at a steady pace, slower than the display driver's quick run.
    static bool wheelSteadily(ReaderProgram& program, int notches, std::chrono::milliseconds pause) {
        const std::vector<std::string> command{"xdotool", "mousemove", "--window", program.driver().window(), "200", "300",
                                               "click", "--repeat", std::to_string(std::abs(notches)), "--delay",
                                               std::to_string(pause.count()), notches > 0 ? "5" : "4"};
        return platform::testsupport::runProgram(command, ReaderProgram::StepTimeout).has_value();
    }

    static int pagesShown(ReaderProgram& program) {
        const auto& lines = program.lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const Line& line) { return line.event == "page"; }));
    }

    TempDataHome home;
};

/// Slower than a carousel's own wheel turns repeat (a page a notch, 150 ms apart at the most),
/// well within a gesture's pause.
constexpr std::chrono::milliseconds Pace{platform::WheelPageTurn::GesturePauseMilliseconds / 2};

TEST_F(ReadingWheelWindowTest, AChapterTurnsOnlyByAPullPastTheEdgeAndOnceAGesture) {
    ASSERT_TRUE(ReaderProgram::storePlace("JON", 1));
    ReaderProgram program(home.path);
    ASSERT_TRUE(program.start()) << program.log();
    auto first = program.waitFor("page");
    ASSERT_TRUE(first) << program.log();
    ASSERT_EQ((*first)["book"] + " " + (*first)["chapter"], "JON 1");
    ASSERT_TRUE(program.waitForSettledWindow());

    // One notch up at the top: the page passes it on, and nothing turns.
    ASSERT_TRUE(program.driver().wheel(200, 300, -1));
    EXPECT_EQ(turnsOf(program, 1), "none") << program.log();
    const int shown = pagesShown(program);

    // Four notches up at a steady pace, each within the gesture's pause of the one before: one
    // turn, to Obadiah 1 (Obadiah's one chapter), not on to Amos 9 and further.
    ASSERT_TRUE(wheelSteadily(program, -4, Pace));
    EXPECT_EQ(turnsOf(program, 4), "none,previous,none,none") << program.log();
    auto turned = program.waitFor("page");
    ASSERT_TRUE(turned) << program.log();
    EXPECT_EQ((*turned)["book"] + " " + (*turned)["chapter"], "OBA 1");
    EXPECT_EQ(pagesShown(program), shown + 1) << "one page for the gesture\n" << program.linesOf("page");

    // Down again: Obadiah's text scrolls first, no chapter turns on the way.
    ASSERT_TRUE(program.driver().wheel(200, 300, 2));
    EXPECT_TRUE(program.waitFor("scrolled", [](const Line& line) { return line["pane"] == "1"; })) << program.log();
    EXPECT_EQ(pagesShown(program), shown + 1) << program.linesOf("page");
    EXPECT_EQ(program.close(), 0);
}

}  // namespace
