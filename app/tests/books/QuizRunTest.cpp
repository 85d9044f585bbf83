#include "rizezivor/quiz/Quiz.h"
#include "rizezivor/quiz/QuizAnswer.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using common::String;

/// A quiz of `count` questions, each with four answers of which the first is right.
std::unique_ptr<rizezivor::Quiz> quizOf(int count) {
    auto quiz = std::make_unique<rizezivor::Quiz>();
    for (int q = 1; q <= count; ++q) {
        auto question = quiz->addQuestion(String(u"Question ").appendNumber(q));
        for (int a = 1; a <= 4; ++a) question->addAnswer(String(u"Q").appendNumber(q).append(u'A').appendNumber(a), a == 1);
    }
    return quiz;
}

TEST(QuizRunTest, ARunRenumbersClearsAndKeepsTheFileOrderOnce) {
    auto quiz = quizOf(12);
    quiz->getQuestions().get(3)->setAnswered(true);
    quiz->getQuestions().get(3)->setAnsweredCorrectly(true);
    quiz->getQuestions().get(3)->setTimeUsedMs(500);
    quiz->getFeatures().setBooleanValue(String(rizezivor::Quiz::FEATURE_SHUFFLE_QUESTIONS), true);
    quiz->initialize();
    std::set<int> originals;
    for (int i = 0; i < quiz->getQuestions().size(); ++i) {
        const auto& question = quiz->getQuestions().get(i);
        EXPECT_EQ(question->getNumber(), i + 1);
        EXPECT_FALSE(question->isAnswered());
        EXPECT_FALSE(question->isAnsweredCorrectly());
        EXPECT_EQ(question->getTimeUsedMs(), 0);
        // The original number names the question's place in the file: its own text says it.
        EXPECT_EQ(question->getText(), String(u"Question ").appendNumber(question->getOriginalNumber()));
        originals.insert(question->getOriginalNumber());
        // The answers are a permutation with exactly one right answer, still the right one.
        int right = 0;
        for (int a = 0; a < question->getAnswers().size(); ++a) {
            const auto& answer = question->getAnswers().get(a);
            if (answer->isRightAnswer()) {
                ++right;
                EXPECT_EQ(answer->getText(), String(u"Q").appendNumber(question->getOriginalNumber()).append(u"A1"));
            }
        }
        EXPECT_EQ(right, 1);
    }
    EXPECT_EQ(originals.size(), 12u);
    // A second run keeps the first run's original numbers.
    quiz->initialize();
    for (int i = 0; i < quiz->getQuestions().size(); ++i) {
        const auto& question = quiz->getQuestions().get(i);
        EXPECT_EQ(question->getText(), String(u"Question ").appendNumber(question->getOriginalNumber()));
    }
}

TEST(QuizRunTest, WithoutShufflingTheQuestionOrderStays) {
    auto quiz = quizOf(6);
    quiz->initialize();
    for (int i = 0; i < quiz->getQuestions().size(); ++i) {
        EXPECT_EQ(quiz->getQuestions().get(i)->getOriginalNumber(), i + 1);
        EXPECT_EQ(quiz->getQuestions().get(i)->getNumber(), i + 1);
    }
    rizezivor::Quiz empty;
    empty.initialize();
    EXPECT_FALSE(empty.hasQuestion());
    auto question = quiz->getQuestions().get(0);
    question->setTimeUsedMs(-20);
    EXPECT_EQ(question->getTimeUsedMs(), 0);
}

}  // namespace
