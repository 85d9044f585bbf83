/*
 * Checks how a quiz decides whether it is passed and how the library decides whether a quiz book
 * may be opened. The access type is read from the quiz's features; for the after type the answer
 * depends on the scores of another quiz in the same collection, for the code type on the unlocked
 * flag. The tests go from type parsing and the scores of a single quiz to access and presence
 * across collections.
 */
#include "QuestionsTestSupport.h"

#include "common/text/Exceptions.h"
#include "rizezivor/quiz/Quiz.h"
#include "rizezivor/quiz/QuizAccessType.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

using common::String;
using rizezivor::Book;
using rizezivor::BookCollection;
using rizezivor::BookType;
using rizezivor::Quiz;
using rizezivor::QuizAccessType;
using rizezivor::questionstest::addBook;
using rizezivor::questionstest::makeLibrary;

namespace {

// A fixed time for the scores, the clock's epoch, so that results do not depend on when the tests
// run.
const auto kRunEnded = std::chrono::system_clock::time_point{};

void setFeature(Quiz& quiz, const char16_t* name, const char16_t* value) {
    quiz.getFeatures().setValue(String(name), String(value));
}

} // namespace

TEST(QuizAccessTypeTest, TextsNamesAndUnknownTexts) {
    EXPECT_EQ(QuizAccessType::fromString(String(u"default")), QuizAccessType::DEFAULT);
    EXPECT_EQ(QuizAccessType::fromString(String(u"after")), QuizAccessType::AFTER);
    EXPECT_EQ(QuizAccessType::fromString(String(u"code")), QuizAccessType::CODE);
    // Case matters, and an unmatched text gives no value instead of falling back to DEFAULT.
    EXPECT_EQ(QuizAccessType::fromString(String(u"Code")), std::nullopt);
    EXPECT_EQ(QuizAccessType::fromString(String()), std::nullopt);
    EXPECT_EQ(QuizAccessType::valueOf("AFTER"), QuizAccessType::AFTER);
    EXPECT_THROW(QuizAccessType::valueOf("after"), common::InvalidArgumentException);
    EXPECT_EQ(QuizAccessType::CODE.getText(), u"code");
}

TEST(QuizTest, AccessTypeDefaultsOnlyWhenTheFeatureIsMissing) {
    Quiz quiz;
    EXPECT_EQ(quiz.getAccessType(), QuizAccessType::DEFAULT);
    EXPECT_EQ(quiz.getAccessAfterBookId(), u"");
    setFeature(quiz, u"access-type", u"after");
    setFeature(quiz, u"access-after", u"Q1");
    EXPECT_EQ(quiz.getAccessType(), QuizAccessType::AFTER);
    EXPECT_EQ(quiz.getAccessAfterBookId(), u"Q1");
    // A feature that is set but empty does not count as missing, so it gives no type; DEFAULT
    // fails by its case.
    for (const char16_t* unknown : {u"locked", u"", u"DEFAULT"}) {
        setFeature(quiz, u"access-type", unknown);
        EXPECT_EQ(quiz.getAccessType(), std::nullopt) << String(unknown).toUtf8();
    }
}

TEST(QuizTest, PassedNeedsAScoreThatReachesTheMark) {
    struct Case {
        const char16_t* passMark; // null: no pass mark
        std::vector<int> scores;
        bool passed;
    };
    // These quizzes have no questions, so a percentage or a missing mark asks for 0 right answers.
    const Case cases[] = {
        {u"3", {}, false},         {u"3", {2}, false},  {u"3", {1, 3, 2}, true}, {u"3 right", {3}, true},
        {u"75%", {0}, true},       {nullptr, {0}, true}, {nullptr, {}, false},   {u"  ", {0}, true},
    };
    for (const auto& c : cases) {
        Quiz quiz;
        if (c.passMark) quiz.setPassMark(String(c.passMark));
        for (int score : c.scores) quiz.addScore(score, kRunEnded);
        EXPECT_EQ(quiz.isPassed(), c.passed) << (c.passMark ? String(c.passMark).toUtf8() : "none");
    }
}

TEST(QuizTest, HighestScoreIsNeverBelowZero) {
    Quiz quiz;
    EXPECT_EQ(quiz.getHighestScore(), 0);
    EXPECT_FALSE(quiz.hasScore());
    quiz.addScore(-2, kRunEnded);
    // The negative score is stored, as the count of 3 below shows, yet the highest score does not
    // drop under 0.
    EXPECT_EQ(quiz.getHighestScore(), 0);
    quiz.addScore(4, kRunEnded);
    quiz.addScore(1, kRunEnded);
    EXPECT_EQ(quiz.getHighestScore(), 4);
    EXPECT_EQ(quiz.getScores().size(), 3);
}

class QuizAccessLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        library = makeLibrary();
        collection = library->addBookCollection(String(u"C01"));
        first = addBook(*collection, u"Q1", BookType::QUIZ);
        // With this mark, a first score of 2 passes and 1 fails in the access table.
        first->getQuiz().setPassMark(String(u"2"));
        second = addBook(*collection, u"Q2", BookType::QUIZ);
    }

    std::shared_ptr<rizezivor::AppLibrary> library;
    std::shared_ptr<BookCollection> collection;
    std::shared_ptr<Book> first;
    std::shared_ptr<Book> second;
};

TEST_F(QuizAccessLibraryTest, AccessByType) {
    struct Case {
        const char16_t* accessType; // null: feature not set
        const char16_t* accessAfter;
        int firstScore; // -1: the first quiz has no score
        bool unlocked;
        bool access;
        const char* what;
    };
    // The flag is true in the locked and empty rows and still gives no access, so it opens the
    // code type but not an unknown one.
    const Case cases[] = {
        {nullptr, nullptr, -1, false, true, "no access type"},
        {u"default", nullptr, -1, false, true, "default"},
        {u"after", u"Q1", 2, false, true, "after a passed quiz"},
        {u"after", u"q1", 2, false, true, "after: book ids ignore case"},
        {u"after", u"Q1", 1, false, false, "after a failed quiz"},
        {u"after", u"Q1", -1, false, false, "after a quiz without score"},
        {u"after", u"Q9", 2, false, false, "after a book the collection lacks"},
        {u"after", nullptr, 2, false, false, "after without a book"},
        {u"code", nullptr, -1, false, false, "code not entered"},
        {u"code", nullptr, -1, true, true, "code entered"},
        {u"locked", nullptr, 2, true, false, "unknown type stays locked"},
        {u"", nullptr, 2, true, false, "empty type stays locked"},
    };
    for (const auto& c : cases) {
        // Run again for each case so that scores, features and the flag start afresh; the quiz
        // reference must be taken afterwards, because this replaces the books.
        SetUp();
        Quiz& quiz = second->getQuiz();
        if (c.accessType) quiz.getFeatures().setValue(String(u"access-type"), String(c.accessType));
        if (c.accessAfter) quiz.getFeatures().setValue(String(u"access-after"), String(c.accessAfter));
        // For -1 nothing is added, so the quiz has no score at all, not a negative one.
        if (c.firstScore >= 0) first->getQuiz().addScore(c.firstScore, kRunEnded);
        quiz.setUnlocked(c.unlocked);
        EXPECT_EQ(library->hasAccessToQuiz(*collection, *second), c.access) << c.what;
    }
}

TEST_F(QuizAccessLibraryTest, AfterLooksOnlyInTheGivenCollection) {
    auto other = library->addBookCollection(String(u"C02"));
    auto elsewhere = addBook(*other, u"Q5", BookType::QUIZ);
    // Q5 has no pass mark, so this score passes it; access is refused because Q5 is in C02 and not
    // in the collection asked about.
    elsewhere->getQuiz().addScore(9, kRunEnded);
    second->getQuiz().getFeatures().setValue(String(u"access-type"), String(u"after"));
    second->getQuiz().getFeatures().setValue(String(u"access-after"), String(u"Q5"));
    EXPECT_FALSE(library->hasAccessToQuiz(*collection, *second));
}

TEST(QuizPresenceTest, AnyQuizBookOfAnyCollection) {
    auto library = makeLibrary();
    EXPECT_FALSE(library->hasQuiz());
    auto c1 = library->addBookCollection(String(u"C01"));
    addBook(*c1, u"MAT");
    EXPECT_FALSE(library->hasQuiz());
    auto c2 = library->addBookCollection(String(u"C02"));
    addBook(*c2, u"JHN");
    // The quiz is the second book of the second collection, so the search has to go past ordinary
    // books and the first collection.
    addBook(*c2, u"Q1", BookType::QUIZ);
    EXPECT_TRUE(library->hasQuiz());
}
