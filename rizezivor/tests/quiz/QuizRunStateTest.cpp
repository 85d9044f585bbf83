// A quiz during a run: preparing it, its score, time and completion, the settings that shape
// a run, the answer sounds and the date texts of its scores.
#include "rizezivor/quiz/Quiz.h"
#include "rizezivor/quiz/QuizAnswer.h"
#include "rizezivor/quiz/QuizQuestion.h"

#include <gtest/gtest.h>
#include <unicode/smpdtfmt.h>

#include <set>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;

/// A quiz of `count` questions "Q1".., each with the answers "right" (right) and "wrong".
Quiz quizOf(int count) {
    Quiz quiz;
    for (int i = 1; i <= count; ++i) {
        // addQuestion returns a pointer to the question the quiz holds, so the answers added
        // through it end up in the quiz itself.
        auto question = quiz.addQuestion(String(u"Q").appendNumber(i));
        question->addAnswer(String(u"right"), true);
        question->addAnswer(String(u"wrong"), false);
    }
    return quiz;
}

// Lists the names in stored order, so a comparison with a vector checks place as well as presence.
// UTF-8 strings let a failed comparison print readable names.
std::vector<std::string> featureNames(const Quiz& quiz) {
    std::vector<std::string> names;
    for (const auto& feature : quiz.getFeatures()) names.push_back(feature->getName().toUtf8());
    return names;
}

TEST(QuizRunStateTest, DefaultFeaturesComeInTheirOrderAndKeepTheirPlace) {
    const std::vector<std::string> defaults = {"shuffle-questions",  "auto-advance",
                                               "auto-advance-delay", "introduction-page",
                                               "introduction-page-text", "question-time-limit",
                                               "question-time-limit-seconds", "show-progress"};
    Quiz quiz;
    EXPECT_EQ(featureNames(quiz), defaults);
    EXPECT_TRUE(quiz.showsQuizProgress());
    EXPECT_FALSE(quiz.hasQuestionTimeLimit());
    EXPECT_FALSE(quiz.hasIntroductionPage());
    EXPECT_EQ(quiz.getIntroductionPageText(), u"");

    // Set again, an existing feature keeps its place and only gets its default back.
    quiz.getFeatures().setValue(u"pass-mark", u"5");
    // Both flags are moved off their defaults first, or the reset by initFeatures would not show.
    // The pass mark is not among the defaults, so it has to survive with its value and stay behind
    // the eight.
    quiz.setShowQuizProgress(false);
    quiz.setQuestionTimeLimit(true);
    quiz.initFeatures();
    std::vector<std::string> expected = defaults;
    expected.push_back("pass-mark");
    EXPECT_EQ(featureNames(quiz), expected);
    EXPECT_TRUE(quiz.showsQuizProgress());
    EXPECT_FALSE(quiz.hasQuestionTimeLimit());
    EXPECT_EQ(quiz.getPassMark(), u"5");
}

TEST(QuizRunStateTest, TimeLimitSecondsFallBackToThirty) {
    struct Case {
        const char16_t* value;  // null: the feature removed
        int seconds;
    };
    // Only a positive number is taken as it stands, with 1 as the smallest. Zero, a negative
    // number, a word, an empty text and a missing feature all give 30 seconds, so a question can't
    // end up with no time at all.
    const Case cases[] = {{u"45", 45}, {u"0", 30}, {u"-5", 30}, {u"soon", 30}, {u"", 30}, {nullptr, 30}, {u"1", 1}};
    for (const auto& c : cases) {
        Quiz quiz;
        if (c.value) {
            quiz.getFeatures().setValue(String(Quiz::FEATURE_QUESTION_TIME_LIMIT_SECONDS), String(c.value));
        } else {
            // A new quiz already holds this feature, so merely not setting it would not test its
            // absence. Copying an empty set over the list takes it out.
            const common::Features none;
            quiz.getFeatures().copyFrom(&none);
        }
        EXPECT_EQ(quiz.getQuestionTimeLimitSeconds(), c.seconds) << (c.value ? String(c.value).toUtf8() : "absent");
    }
    // The setter writes the number as decimal text into the same feature that the cases above fill
    // by hand.
    Quiz quiz;
    quiz.setQuestionTimeLimitSeconds(12);
    EXPECT_EQ(quiz.getFeatures().getValue(String(Quiz::FEATURE_QUESTION_TIME_LIMIT_SECONDS)), u"12");
}

TEST(QuizRunStateTest, ARunWithoutShuffleKeepsTheOrderAndClearsEveryQuestion) {
    // With no questions there is nothing left to answer, so the quiz counts as completed at once,
    // and a null question counts as the last one.
    Quiz empty;
    empty.initialize();
    EXPECT_TRUE(empty.isCompleted());
    EXPECT_TRUE(empty.isLastQuestion(nullptr));

    Quiz quiz = quizOf(4);
    // Leaves marks as an earlier run would, so that initialize has something to clear. Without
    // them the checks for false and 0 below would pass on fresh questions anyway.
    for (const auto& question : quiz.getQuestions()) {
        question->setAnswered(true);
        question->setAnsweredCorrectly(true);
        question->setTimeUsedMs(900);
    }
    // Preparing the quiz again must not shift the order or the numbers, so the same checks run
    // after each of three calls.
    for (int run = 0; run < 3; ++run) {
        quiz.initialize();
        for (int i = 0; i < 4; ++i) {
            // The list counts from 0 and question numbers from 1: index 0 holds "Q1" with number
            // 1.
            const auto& question = quiz.getQuestions().get(i);
            EXPECT_EQ(question->getText(), String(u"Q").appendNumber(i + 1));
            EXPECT_EQ(question->getNumber(), i + 1);
            EXPECT_EQ(question->getOriginalNumber(), i + 1);
            EXPECT_FALSE(question->isAnswered());
            EXPECT_FALSE(question->isAnsweredCorrectly());
            EXPECT_EQ(question->getTimeUsedMs(), 0);
            // The answers may come in another order; the right one stays known by its flag.
            EXPECT_EQ(question->getRightAnswer()->getText(), u"right");
            EXPECT_EQ(question->getAnswers().get(question->getRightAnswerIndex())->getText(), u"right");
        }
        EXPECT_EQ(quiz.getCurrentScore(), 0);
        EXPECT_EQ(quiz.getTimeUsedMs(), 0);
        EXPECT_FALSE(quiz.isCompleted());
    }
}

// If a later run took its original numbers from the order already shuffled, they would drift. Say
// Q7 comes first in run one: run two would then give it original number 1, and the comparison with
// its text would fail.
TEST(QuizRunStateTest, ShuffledRunsKeepTheFirstRunsOriginalNumbers) {
    Quiz quiz = quizOf(30);
    quiz.getFeatures().setBooleanValue(String(Quiz::FEATURE_SHUFFLE_QUESTIONS), true);
    // Each run's order becomes one string such as "3,1,2,", so the size of the set is the number
    // of different orders seen.
    std::set<std::string> orders;
    for (int run = 0; run < 4; ++run) {
        quiz.initialize();
        std::string order;
        for (int i = 0; i < quiz.getQuestions().size(); ++i) {
            const auto& question = quiz.getQuestions().get(i);
            EXPECT_EQ(question->getNumber(), i + 1);
            // The original number is the place in the file, which the text names.
            EXPECT_EQ(question->getText(), String(u"Q").appendNumber(question->getOriginalNumber()));
            // Looking up by number must follow the shuffled order and return the very same object
            // as the list does at that place.
            EXPECT_EQ(quiz.getQuestion(i + 1), question);
            order += std::to_string(question->getOriginalNumber()) + ",";
        }
        orders.insert(order);
    }
    // Four runs of 30 questions in one order would be a broken shuffle (chance 1 in 30!^3).
    EXPECT_GT(orders.size(), 1u);
    // Numbers run from 1 to 30 here, so 0 and 31 lie just outside on either side and give null.
    EXPECT_EQ(quiz.getQuestion(0), nullptr);
    EXPECT_EQ(quiz.getQuestion(31), nullptr);
}

TEST(QuizRunStateTest, ScoreTimeAndCompletionFollowTheAnswers) {
    Quiz quiz = quizOf(3);
    quiz.initialize();
    auto first = quiz.getQuestion(1);
    auto second = quiz.getQuestion(2);
    auto third = quiz.getQuestion(3);
    first->setAnswered(true);
    first->setAnsweredCorrectly(true);
    quiz.recordQuestionTimeUsed(first.get(), 1500);
    // The second question is answered but not marked correct, so it counts towards completion and
    // not towards the score.
    second->setAnswered(true);
    // A negative time is stored as 0, and a time for a null question is dropped. The total
    // therefore stays at 1500 + 0, without the 99.
    quiz.recordQuestionTimeUsed(second.get(), -20);
    quiz.recordQuestionTimeUsed(nullptr, 99);
    EXPECT_EQ(quiz.getCurrentScore(), 1);
    EXPECT_EQ(second->getTimeUsedMs(), 0);
    EXPECT_EQ(quiz.getTimeUsedMs(), 1500);
    EXPECT_FALSE(quiz.isCompleted());
    third->setAnswered(true);
    third->setAnsweredCorrectly(true);
    EXPECT_TRUE(quiz.isCompleted());
    EXPECT_EQ(quiz.getCurrentScore(), 2);
    // 2 of 3 reaches half the questions; 1 of 3 does not.
    EXPECT_TRUE(quiz.isCurrentScorePassed());
    // Takes the score back from 2 to 1. Half of 3 questions is 1.5, so 1 falls short, and the
    // result follows the change because it comes from the flags as they are now.
    third->setAnsweredCorrectly(false);
    EXPECT_FALSE(quiz.isCurrentScorePassed());

    EXPECT_TRUE(quiz.isLastQuestion(third.get()));
    EXPECT_FALSE(quiz.isLastQuestion(second.get()));
    // A question that doesn't belong to the quiz is never its last one, unlike null in an empty
    // quiz.
    QuizQuestion stranger(String(u"elsewhere"));
    EXPECT_FALSE(quiz.isLastQuestion(&stranger));
}

TEST(QuizRunStateTest, ExplanationsAndSoundsOfTheChosenAnswer) {
    QuizQuestion question(String(u"Who?"));
    question.setExplanation(String(u"Own"));
    // setExplanation sorts its argument by what it looks like: a sound file name is kept as the
    // audio, other text as the wording. The second call therefore adds to the first instead of
    // replacing it.
    question.setExplanation(String(u"own.mp3"));
    auto blank = question.addAnswer(String(u"A"), false);
    // An explanation of spaces only counts as none, so the question's own text and sound are used
    // for this answer, as they are when no answer is given.
    blank->setExplanation(String(u"  "));
    auto explained = question.addAnswer(String(u"B"), true);
    explained->setExplanation(String(u"Because"));
    explained->setExplanation(String(u"because.m4a"));
    EXPECT_EQ(question.getExplanation(blank.get()), u"Own");
    EXPECT_EQ(question.getExplanation(nullptr), u"Own");
    EXPECT_EQ(question.getExplanation(explained.get()), u"Because");
    EXPECT_EQ(question.getExplanationAudioFilename(blank.get()), u"own.mp3");
    EXPECT_EQ(question.getExplanationAudioFilename(nullptr), u"own.mp3");
    EXPECT_EQ(question.getExplanationAudioFilename(explained.get()), u"because.m4a");

    // Explanation sounds are not the question's sounds; an answer's sound is.
    EXPECT_FALSE(question.hasAudio());
    Quiz quiz;
    // The quiz gets a copy of the question, which is why the next answer is added through the
    // quiz's list and not through the local variable.
    quiz.getQuestions().add(std::make_shared<QuizQuestion>(question));
    EXPECT_FALSE(quiz.hasAudio());
    // An answer whose text is a sound file name gives the question a sound, and so the quiz.
    quiz.getQuestions().get(0)->addAnswer(String(u"c.wav"), false);
    EXPECT_TRUE(quiz.hasAudio());

    QuizQuestion noRight(String(u"?"));
    noRight.addAnswer(String(u"x"), false);
    EXPECT_EQ(noRight.getRightAnswer(), nullptr);
    EXPECT_EQ(noRight.getRightAnswerIndex(), -1);
    // With two answers marked right, the first one wins. Its index is 1 because the wrong answer
    // "x" holds index 0.
    auto twice = noRight.addAnswer(String(u"y"), true);
    noRight.addAnswer(String(u"z"), true);
    EXPECT_EQ(noRight.getRightAnswer(), twice);
    EXPECT_EQ(noRight.getRightAnswerIndex(), 1);
}

TEST(QuizRunStateTest, AnswerSoundsComeFromTheQuizListsOrTheBuiltInOnes) {
    Quiz quiz;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(quiz.getAudioFilenameForQuizAnswerSound(true), u"quiz-right-answer.mp3");
        EXPECT_EQ(quiz.getAudioFilenameForQuizAnswerSound(false), u"quiz-wrong-answer.mp3");
    }
    // The built-in names are only a fallback at the time of asking and are not put into the quiz's
    // list.
    EXPECT_FALSE(quiz.hasRightAnswerAudioFilename());
    quiz.getWrongAnswerAudioFilenames().push_back(String(u"groan.mp3"));
    // Names are drawn at random from the list. With even odds, the chance that 200 draws miss one
    // of the three files is about 3 * (2/3)^200, far below anything a test run would meet.
    quiz.getRightAnswerAudioFilenames() = {String(u"a.mp3"), String(u"b.mp3"), String(u"c.mp3")};
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) {
        drawn.insert(quiz.getAudioFilenameForQuizAnswerSound(true).toUtf8());
        EXPECT_EQ(quiz.getAudioFilenameForQuizAnswerSound(false), u"groan.mp3");
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"a.mp3", "b.mp3", "c.mp3"}));
    // Drawing a name doesn't use it up, so the list still holds all three.
    EXPECT_EQ(quiz.getRightAnswerAudioFilenames().size(), 3u);
}

TEST(QuizRunStateTest, ScoreDatesReadTheirPatternOnly) {
    const auto date = Quiz::dateFromString(u"2024-03-05 07:09:30");
    // An assertion that stops the test, because the value is dereferenced below.
    ASSERT_TRUE(date.has_value());
    Quiz quiz;
    quiz.addScore(4, *date);
    EXPECT_EQ(quiz.getScores().get(0)->getDate(), *date);
    // The whole pattern of date and time is needed: a date without a time is refused instead of
    // being read as midnight.
    for (const char16_t* unreadable : {u"", u"yesterday", u"2024-03-05"}) {
        EXPECT_FALSE(Quiz::dateFromString(String(unreadable)).has_value()) << String(unreadable).toUtf8();
    }
    EXPECT_FALSE(Quiz::dateFromString(String()).has_value());
    EXPECT_NE(Quiz::getDateTimeFormat(), nullptr);
}

} // namespace
} // namespace rizezivor
