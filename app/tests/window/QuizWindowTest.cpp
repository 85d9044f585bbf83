// A quiz of World English Bible verses in the built program, answered with clicks through the
// display server: the question is timed, a wrong answer turns its colour and shows the right
// one and the next button, a right one its explanation (apostrophes and quotes as written), the last
// answer leads to the score page, and its next-quiz button opens the next quiz, locked by a
// code: its keypad shows with no timer running. The quiz page reports where its answers and
// buttons are ("quiz" lines). The same quiz is answered by keys alone: Tab reaches the answers as
// one stop, the arrows move along them, Return picks one (told as checked), Tab goes on to the
// next button and a digit picks the answer of its number; the shortcuts window lists those keys.
// With KAV_SCREENSHOT_DIR set, the pictures of the question, the answered question, the keypad
// and the answer that has the keyboard are written there (the pictures kept beside this test).
#include "ReaderProgram.h"

#include "../support/TempDataHome.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using Line = ReaderProgram::Line;

class QuizWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = ReaderProgram::unavailable()) GTEST_SKIP() << *missing;
    }

    /// Clicks the spot a "quiz" line names ("x,y").
    static bool clickSpot(ReaderProgram& program, const Line& line, const std::string& name) {
        const std::string spot = line[name];
        if (spot.empty()) return false;
        return program.driver().click(std::stoi(spot), std::stoi(spot.substr(spot.find(',') + 1)));
    }

    /// The field name of the answer whose text begins so ("answer-2"); empty when none does.
    static std::string answerNamed(const Line& line, const std::string& start) {
        for (int i = 0; i < 8; ++i) {
            const std::string name = "answer-" + std::to_string(i);
            if (line[name + "-text"].rfind(start, 0) == 0) return name;
        }
        return "";
    }

    /// The next "quiz" line that matches.
    static std::optional<Line> quizLine(ReaderProgram& program, const ReaderProgram::Matches& matches) {
        return program.waitFor("quiz", matches);
    }

    /// Saves the window once it has changed from `before` and shows a page (more than 8
    /// colours); with `steady`, once two captures in a row agree too (a running question timer
    /// redraws its bar all the time).
    /// With `drawn` ("x,y", a spot the page fills, such as an answer), also once the window's
    /// pixel there differs from the page's left edge on the same row: the page has been painted
    /// (the window shows its bars before the page's first paint).
    bool picture(ReaderProgram& program, const std::optional<platform::testsupport::XwdImage>& before,
                 const std::string& name, bool steady = true, const std::string& drawn = {}) {
        const char* keep = std::getenv("KAV_SCREENSHOT_DIR");
        const auto png = (keep ? std::filesystem::path(keep) : home.path) / name;
        const auto deadline = std::chrono::steady_clock::now() + ReaderProgram::StepTimeout;
        std::optional<platform::testsupport::XwdImage> previous;
        auto painted = [&drawn](const platform::testsupport::XwdImage& image) {
            if (drawn.empty()) return true;
            const int x = std::stoi(drawn), y = std::stoi(drawn.substr(drawn.find(',') + 1));
            if (x <= 0 || y < 0 || x >= image.width || y >= image.height) return false;
            const std::size_t at = (std::size_t(y) * image.width + x) * 3, edge = std::size_t(y) * image.width * 3;
            return !std::equal(image.rgb.begin() + at, image.rgb.begin() + at + 3, image.rgb.begin() + edge);
        };
        while (std::chrono::steady_clock::now() < deadline) {
            auto image = steady ? program.settleCapture() : program.driver().capture();
            if (image && (!before || image->rgb != before->rgb) && (!steady || (previous && previous->rgb == image->rgb)) &&
                image->distinctColours(9) > 8 && painted(*image)) {
                return image->savePng(png.string());
            }
            previous = image;
        }
        return false;
    }

    /// Presses Tab until the quiz page says the keyboard is on `id`: that line, or none after `most` Tabs.
    static std::optional<Line> tabTo(ReaderProgram& program, const std::string& id, int most = 12) {
        for (int i = 0; i < most; ++i) {
            if (!program.driver().key("Tab")) return std::nullopt;
            // The window's line when the keyboard goes to one of its controls or to the page as a
            // whole; the page's when it goes to one of the page's controls.
            auto moved = program.waitForAny({"focus", "quiz"}, [](const Line& line) {
                return line.event == "focus" || !line["focused"].empty();
            });
            if (!moved) return std::nullopt;
            if (moved->event == "quiz" && (*moved)["focused"] == id) return moved;
        }
        return std::nullopt;
    }

    TempDataHome home;
};

TEST_F(QuizWindowTest, AQuizIsAnsweredScoredAndTheNextQuizShowsItsLock) {
    ReaderProgram program(home.path);
    program.setAssets(testenv::sourceDir() / "app" / "tests" / "window" / "fixtures" /
                      "quiz");
    ASSERT_TRUE(program.start()) << program.log();
    auto first = quizLine(program, [](const Line& line) {
        return line["page"] == "question" && line["question"] == "1" && line["timer"] == "running" && !line["answer-2"].empty();
    });
    ASSERT_TRUE(first) << program.linesOf("quiz") << program.log();
    EXPECT_EQ((*first)["answers"], "3");
    EXPECT_EQ((*first)["explanation"], "");
    EXPECT_TRUE((*first)["next"].empty()) << "the next button shows before an answer";
    ASSERT_TRUE(picture(program, std::nullopt, "quiz-question.png", false, (*first)["answer-0"]));

    // A wrong answer: it turns, the right one turns another colour, the next button shows and
    // the timer stops. The answers come in a new order each run.
    const std::string wrong = answerNamed(*first, "sea"), rightOne = answerNamed(*first, "earth"),
                      other = answerNamed(*first, "light");
    ASSERT_TRUE(!wrong.empty() && !rightOne.empty() && !other.empty()) << program.linesOf("quiz");
    const std::string plain = (*first)[wrong + "-background"];
    auto before = program.driver().capture();
    ASSERT_TRUE(clickSpot(program, *first, wrong));
    auto answered = quizLine(program, [&](const Line& line) {
        return line["question"] == "1" && !line["next"].empty() && line[wrong + "-background"] != plain;
    });
    ASSERT_TRUE(answered) << program.linesOf("quiz") << program.log();
    EXPECT_NE((*answered)[wrong + "-background"], plain) << "the wrong answer kept its colour";
    EXPECT_NE((*answered)[rightOne + "-background"], plain) << "the right answer was not shown";
    EXPECT_NE((*answered)[rightOne + "-background"], (*answered)[wrong + "-background"]);
    EXPECT_EQ((*answered)[other + "-background"], plain);
    EXPECT_EQ((*answered)["timer"], "stopped");
    ASSERT_TRUE(picture(program, before, "quiz-answered.png"));

    // The second question, answered right: its explanation arrives with its apostrophe.
    ASSERT_TRUE(clickSpot(program, *answered, "next"));
    auto second = quizLine(program, [](const Line& line) {
        return line["page"] == "question" && line["question"] == "2" && !line["answer-2"].empty() && line["next"].empty();
    });
    ASSERT_TRUE(second) << program.linesOf("quiz") << program.log();
    ASSERT_TRUE(clickSpot(program, *second, answerNamed(*second, "Word")));
    auto right = quizLine(program, [](const Line& line) {
        return line["question"] == "2" && !line["next"].empty() && !line["explanation"].empty();
    });
    ASSERT_TRUE(right) << program.linesOf("quiz") << program.log();
    EXPECT_NE((*right)["explanation"].find("it's the Word's \u201cbeginning\u201d"), std::string::npos)
        << (*right)["explanation"];

    // One right answer reaches the pass mark of one: the score page offers the next quiz, which is locked.
    ASSERT_TRUE(clickSpot(program, *right, "next"));
    auto score = quizLine(program, [](const Line& line) { return line["page"] == "score" && !line["q-next-quiz"].empty(); });
    ASSERT_TRUE(score) << program.linesOf("quiz") << program.log();
    before = program.driver().capture();
    ASSERT_TRUE(clickSpot(program, *score, "q-next-quiz"));
    auto keypad = quizLine(program, [](const Line& line) { return line["page"] == "keypad"; });
    ASSERT_TRUE(keypad) << program.linesOf("quiz") << program.log();
    EXPECT_EQ((*keypad)["timer"], "stopped") << "a locked quiz timed its question";
    EXPECT_EQ((*keypad)["answers"], "0");
    ASSERT_TRUE(picture(program, before, "quiz-keypad.png"));
    EXPECT_EQ(program.close(), 0) << program.log();
}

TEST_F(QuizWindowTest, AQuizIsAnsweredByKeysAlone) {
    ReaderProgram program(home.path);
    program.setAssets(testenv::sourceDir() / "app" / "tests" / "window" / "fixtures" / "quiz");
    ASSERT_TRUE(program.start()) << program.log();
    auto first = quizLine(program, [](const Line& line) {
        return line["page"] == "question" && line["question"] == "1" && !line["answer-2"].empty();
    });
    ASSERT_TRUE(first) << program.linesOf("quiz") << program.log();
    const std::string plain = (*first)["answer-1-background"];

    // The answers are one stop, at the first answer; the arrows move along them.
    ASSERT_TRUE(tabTo(program, "answer-0")) << "Tab reaches the answers\n" << program.linesOf("quiz") << program.linesOf("focus");
    ASSERT_TRUE(program.driver().key("Down"));
    ASSERT_TRUE(quizLine(program, [](const Line& line) { return line["focused"] == "answer-1"; })) << program.linesOf("quiz");
    ASSERT_TRUE(program.driver().key("Down"));
    auto focused = quizLine(program, [](const Line& line) { return line["focused"] == "answer-2"; });
    ASSERT_TRUE(focused) << program.linesOf("quiz");
    // The question's timer redraws its bar all the time: the picture is taken once the page is drawn.
    ASSERT_TRUE(picture(program, std::nullopt, "quiz-answer-focused.png", false, (*focused)["answer-2"]));
    ASSERT_TRUE(program.driver().key("Up"));
    ASSERT_TRUE(quizLine(program, [](const Line& line) { return line["focused"] == "answer-1"; })) << program.linesOf("quiz");

    // Return picks the answer that has the keyboard, as a click does; Tab goes on to the next button.
    ASSERT_TRUE(program.driver().key("Return"));
    auto answered = quizLine(program, [&](const Line& line) {
        return line["checked"] == "answer-1" && !line["next"].empty() && line["answer-1-background"] != plain;
    });
    ASSERT_TRUE(answered) << program.linesOf("quiz") << program.log();
    EXPECT_EQ((*answered)["timer"], "stopped");
    ASSERT_TRUE(program.driver().key("Tab"));
    ASSERT_TRUE(quizLine(program, [](const Line& line) { return line["focused"] == "next-button"; }))
        << "Tab leaves the answers for the next button\n" << program.linesOf("quiz") << program.linesOf("focus");
    ASSERT_TRUE(program.driver().key("Return"));

    // The next question comes with the keyboard on its answers; the digit 3 picks the third.
    auto second = quizLine(program, [](const Line& line) {
        return line["page"] == "question" && line["question"] == "2" && line["focused"] == "answer-0";
    });
    ASSERT_TRUE(second) << program.linesOf("quiz");
    const std::string untouched = (*second)["answer-2-background"];
    ASSERT_TRUE(program.driver().key("3"));
    auto byDigit = quizLine(program, [&](const Line& line) {
        return line["question"] == "2" && line["checked"] == "answer-2" && line["answer-2-background"] != untouched;
    });
    ASSERT_TRUE(byDigit) << program.linesOf("quiz") << program.log();

    // The shortcuts window lists the quiz's keys over its page.
    ASSERT_TRUE(program.driver().key("ctrl+question"));
    auto shortcuts = program.waitFor("shortcuts", [](const Line& line) { return line["shown"] == "true"; });
    ASSERT_TRUE(shortcuts) << program.log();
    const std::string actions = "," + (*shortcuts)["actions"] + ",";
    for (const char* action : {",quiz-answers,", ",quiz-answer-ends,", ",quiz-pick,"}) {
        EXPECT_NE(actions.find(action), std::string::npos) << action << " in " << actions;
    }
    EXPECT_EQ(actions.find(",list-open,"), std::string::npos) << actions;
    ASSERT_TRUE(program.driver().key("Escape"));
    EXPECT_EQ(program.close(), 0) << program.log();
}

}  // namespace
