/*
 * Builds the quiz records by hand, without a parser, and checks the rules they keep themselves.
 * Questions and answers take their content as one string and sort it by its ending into text,
 * picture or sound. The lists above them number the questions, pick a commentary for a score and
 * tell whether any answer has an explanation. Quiz brings these together: its pass mark depends on
 * the number of questions, so they must be added before asking whether a score passes. Tests that
 * run over a table put the case into the failure message.
 */
#include "rizezivor/quiz/Quiz.h"
#include "rizezivor/quiz/QuizCommentaries.h"
#include "rizezivor/quiz/QuizQuestion.h"
#include "rizezivor/quiz/QuizQuestions.h"

#include "common/config/CharacterInventory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;

TEST(QuizQuestionTest, ContentIsSortedIntoTextPictureOrSound) {
    // Blanks and tabs around the content are trimmed before the ending is looked at. The ending
    // matches in any letter case, but the name is kept as written, since file names can be
    // case-sensitive.
    QuizQuestion question(String(u"  pic.PNG \t"));
    EXPECT_EQ(question.getImageFilename(), u"pic.PNG");
    EXPECT_FALSE(question.hasText());
    // A question without text holds null here, whereas an answer made from a file has empty text,
    // as the next test shows. Code that tells the two apart must not treat them alike.
    EXPECT_TRUE(question.getText().isNull());

    question.setQuestionContent(String(u" Who spoke? "));
    question.setQuestionContent(String(u"voice.m4a"));
    EXPECT_EQ(question.getText(), u"Who spoke?");
    EXPECT_EQ(question.getAudioFilename(), u"voice.m4a");
    question.setQuestionContent(String(u"Who answered?"));
    // Null content changes nothing: the text set just before stays, and so do the sound and the
    // picture. Replacing the text likewise leaves the other two slots alone.
    question.setQuestionContent(String());
    EXPECT_EQ(question.getText(), u"Who answered?");
    EXPECT_EQ(question.getAudioFilename(), u"voice.m4a");
    EXPECT_EQ(question.getImageFilename(), u"pic.PNG");

    // The braces are needed: with round brackets this line would declare a function instead of a
    // question. The number stays 0 because only adding to a QuizQuestions list gives one, and
    // those start at 1.
    QuizQuestion empty{String()};
    EXPECT_TRUE(empty.getText().isNull());
    EXPECT_FALSE(empty.hasAnswer());
    EXPECT_EQ(empty.getNumber(), 0);
}

TEST(QuizQuestionTest, AnswersFromTextPictureOrSound) {
    struct Case {
        const char16_t* content;
        bool right;
        const char16_t* text;
        const char16_t* image; // null: none
        const char16_t* audio; // null: none
    };
    // An ending that is neither a known picture nor a known sound leaves the content as text, so
    // "file.txt" is an answer that reads just like that.
    const Case cases[] = {
        {u"Moses", true, u"Moses", nullptr, nullptr},
        {u"a.mp3", false, u"", nullptr, u"a.mp3"},
        {u"b.WAV", true, u"", nullptr, u"b.WAV"},
        {u"sheep.jpeg", false, u"", u"sheep.jpeg", nullptr},
        {u"file.txt", true, u"file.txt", nullptr, nullptr},
    };
    QuizQuestion question(String(u"Who?"));
    for (const auto& c : cases) {
        auto answer = question.addAnswer(String(c.content), c.right);
        const std::string what = String(c.content).toUtf8();
        EXPECT_EQ(answer->getText(), c.text) << what;
        EXPECT_EQ(answer->isRightAnswer(), c.right) << what;
        EXPECT_EQ(answer->hasImage(), c.image != nullptr) << what;
        // The name is compared only when one is expected, so that a null pointer is not handed to
        // the comparison as a string.
        if (c.image) {
            EXPECT_EQ(answer->getImageFilename(), c.image) << what;
        }
        EXPECT_EQ(answer->hasAudio(), c.audio != nullptr) << what;
        if (c.audio) {
            EXPECT_EQ(answer->getAudioFilename(), c.audio) << what;
        }
    }
    // addAnswer makes a new answer for each call, even for a sound that follows a text: a.mp3 did
    // not join Moses. Joining happens when marker lines are read, not here.
    ASSERT_EQ(question.getAnswers().size(), 5);
    EXPECT_EQ(question.getAnswers().get(3)->getImageFilename(), u"sheep.jpeg");
    EXPECT_TRUE(question.hasAnswer());
}

TEST(QuizQuestionTest, ExplanationSoundAndTextAreKeptApart) {
    QuizQuestion question(String(u"Who?"));
    question.setExplanation(String(u"Because."));
    // The sound goes into its own slot, so it does not overwrite the text set before. The answer
    // below is given the two in the opposite order.
    question.setExplanation(String(u"why.mp3"));
    EXPECT_EQ(question.getExplanation(), u"Because.");
    EXPECT_EQ(question.getExplanationAudioFilename(), u"why.mp3");

    auto answer = question.addAnswer(String(u"Yes"), true);
    answer->setExplanation(String(u"yes.webm"));
    EXPECT_TRUE(answer->hasExplanationAudio());
    EXPECT_FALSE(answer->hasExplanation());
    // The list reports an explanation of a kind as soon as one of its answers has it, and looks at
    // the answers anew each time: the text added below turns the second result to true.
    EXPECT_TRUE(question.getAnswers().hasExplanationAudio());
    EXPECT_FALSE(question.getAnswers().hasExplanation());
    answer->setExplanation(String(u"Right."));
    EXPECT_EQ(answer->getExplanation(), u"Right.");
    EXPECT_EQ(answer->getExplanationAudioFilename(), u"yes.webm");
    EXPECT_TRUE(question.getAnswers().hasExplanation());
}

TEST(QuizQuestionTest, ColumnCount) {
    struct Case {
        int set;
        bool questionPicture;
        std::vector<const char16_t*> answers;
        int expected;
    };
    // A count that was set wins, even 1 against three picture answers; 0 means none was set. Then
    // a picture among the answers gives two columns. A picture in the question gives two as well,
    // but only with enough answers: three text answers get 2, two get 1. Everything else,
    // including no answers at all, gives 1.
    const Case cases[] = {
        {3, false, {u"a", u"b"}, 3},
        {1, true, {u"a.png", u"b.png", u"c.png"}, 1},
        {0, true, {u"a", u"b", u"c"}, 2},
        {0, true, {u"a", u"b"}, 1},
        {0, false, {u"a", u"b.gif"}, 2},
        {0, false, {u"a", u"b", u"c", u"d"}, 1},
        {0, false, {}, 1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        QuizQuestion question(String(u"Q"));
        // The picture is added beside the text "Q" and does not replace it.
        if (c.questionPicture) question.setQuestionContent(String(u"q.svg"));
        question.setColumnCount(c.set);
        for (const char16_t* answer : c.answers) question.addAnswer(String(answer), false);
        EXPECT_EQ(question.getColumnCount(), c.expected) << "case " << i;
    }
}

TEST(QuizQuestionsTest, NumberedByPositionAndFoundByNumber) {
    QuizQuestions questions;
    auto first = questions.addQuestion(String(u"One"));
    auto second = questions.addQuestion(String(u"Two"));
    EXPECT_EQ(first->getNumber(), 1);
    EXPECT_EQ(second->getNumber(), 2);
    // The lookup returns the very object that was added, not an equal copy, so changes made
    // through either pointer reach the same question.
    EXPECT_EQ(questions.getFromNumber(1), first);
    EXPECT_EQ(questions.getFromNumber(2), second);
    // These lie just outside the valid numbers 1 and 2, plus a negative one. They give null, so
    // callers must check before using the result.
    for (int outside : {0, -1, 3}) EXPECT_EQ(questions.getFromNumber(outside), nullptr) << outside;
}

TEST(QuizCommentariesTest, FirstRangeHoldingTheScoreWins) {
    QuizCommentaries commentaries;
    // Both ends of a range count. Low and Middle overlap from 3 to 5, where Low wins because it
    // was added first, so 5 gives Low and 6 gives Middle. The range from 20 to 15 holds no score,
    // and its ends are not swapped: 17 finds nothing.
    commentaries.add(String(u"Low"), 0, 5);
    commentaries.add(String(u"Middle"), 3, 10);
    commentaries.add(String(u"Never"), 20, 15);
    struct Case {
        int score;
        const char16_t* text; // null: none
    };
    const Case cases[] = {{0, u"Low"}, {4, u"Low"}, {5, u"Low"}, {6, u"Middle"}, {10, u"Middle"},
                          {11, nullptr}, {17, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        String found = commentaries.getCommentaryForScore(c.score);
        if (c.text) {
            EXPECT_EQ(found, c.text) << c.score;
        } else {
            EXPECT_TRUE(found.isNull()) << c.score;
        }
    }
}

TEST(QuizTest, ClearEmptiesQuestionsAndCommentariesOnly) {
    Quiz quiz;
    quiz.addQuestion(String(u"Q"))->addAnswer(String(u"A"), true);
    quiz.getCommentaries().add(String(u"Well done"), 1, 1);
    quiz.addScore(1, std::chrono::system_clock::time_point{});
    quiz.getRightAnswerAudioFilenames().push_back(String(u"yes.mp3"));
    quiz.setUnlocked(true);
    quiz.setPassMark(String(u"1"));
    ASSERT_TRUE(quiz.hasQuestion());

    // Only what the calls above filled as content is dropped. Scores, the unlocked state, the pass
    // mark and the answer sounds outlive it, so reloading the questions does not cost the user
    // their progress.
    quiz.clear();
    EXPECT_FALSE(quiz.hasQuestion());
    EXPECT_TRUE(quiz.getCommentaries().isEmpty());
    EXPECT_TRUE(quiz.hasScore());
    EXPECT_TRUE(quiz.hasRightAnswerAudioFilename());
    EXPECT_TRUE(quiz.isUnlocked());
    EXPECT_EQ(quiz.getPassMark(), u"1");
    // Numbering starts again after a clear.
    EXPECT_EQ(quiz.addQuestion(String(u"Again"))->getNumber(), 1);
}

TEST(QuizTest, PassMarkCountsTheQuestions) {
    struct Case {
        const char16_t* passMark; // null: no pass mark
        int questions;
        int score;
        bool passed;
    };
    // With a percent sign the mark is a share of the questions, rounded up: 70% of 7 is 4.9, so 5
    // are needed. A bare number is a count of right answers. Without a mark half is needed, so 7
    // questions ask for 4. A mark without digits asks for nothing, and an empty quiz passes with
    // 0.
    const Case cases[] = {
        // A share of the questions is reached only in full: 4 of 7 (57%) is not 70%, 7 of 10
        // not 75%, 3 of 7 not half.
        {u"70%", 7, 5, true},     {u"70%", 7, 4, false},  {u"75%", 10, 8, true},  {u"75%", 10, 7, false},
        {u"50 %", 10, 5, true},   {u"50 %", 10, 4, false}, {u"5", 7, 5, true},    {u"5", 7, 4, false},
        {nullptr, 7, 4, true},    {nullptr, 7, 3, false}, {nullptr, 10, 5, true}, {nullptr, 10, 4, false},
        {nullptr, 0, 0, true},    {u"half", 7, 0, true},  {u"60%", 5, 3, true},   {u"60%", 5, 2, false},
        {u"100%", 3, 2, false},   {u"100%", 3, 3, true},
        // A huge percentage must not wrap around to a small or negative threshold.
        {u"2000000000%", 10, 10, false},
    };
    for (const auto& c : cases) {
        Quiz quiz;
        if (c.passMark) quiz.setPassMark(String(c.passMark));
        // The questions have to be in place before the check below, because shares are taken from
        // their number.
        for (int i = 0; i < c.questions; ++i) quiz.addQuestion(String(u"Q"));
        quiz.addScore(c.score, std::chrono::system_clock::time_point{});
        EXPECT_EQ(quiz.isPassed(), c.passed)
            << (c.passMark ? String(c.passMark).toUtf8() : "none") << " " << c.questions << " " << c.score;
        // Asking about a score directly must agree with the result for the stored score.
        EXPECT_EQ(quiz.isScorePassed(c.score), c.passed);
    }
}

TEST(QuizTest, InventoryHoldsTheQuizTextsWithoutMarkers) {
    Quiz quiz;
    // The markers cover the plain, the closing and the nested form. The 1 occurs nowhere else in
    // the texts, so finding it below proves that it came from this marker.
    auto question = quiz.addQuestion(String(u"\\q1 Who \\bd led\\bd* \\+w Israel\\+w*?"));
    question->setExplanation(String(u"Exodus"));
    question->setExplanation(String(u"zebra.mp3"));
    auto answer = question->addAnswer(String(u"Moses"), true);
    answer->setExplanation(String(u"Jethro's son-in-law"));
    question->addAnswer(String(u"quail.png"), false);
    quiz.getCommentaries().add(String(u"Keep going \\k!\\k*"), 0, 1);
    // This message holds the only capital V, and its backslash would be lost if it went through
    // the same marker removal as the other texts.
    quiz.getFeatures().setValue(String(Quiz::FEATURE_SCORE_PAGE_MESSAGE_AFTER), String(u"\\V"));

    common::CharacterInventory inventory;
    quiz.addCharsToCharacterInventory(inventory);
    // Question, answer, both explanations and the commentary; the digit after a marker stays.
    for (char32_t present : {U'W', U'1', U' ', U'I', U'?', U'E', U'x', U'M', U'J', U'\'', U'-', U'K', U'!'}) {
        EXPECT_TRUE(inventory.hasCharacter(static_cast<std::int32_t>(present))) << static_cast<int>(present);
    }
    // Marker letters and signs go; file names are not text. The score message is added as is.
    for (char32_t absent : {U'q', U'b', U'*', U'+', U'k', U'z'}) {
        EXPECT_FALSE(inventory.hasCharacter(static_cast<std::int32_t>(absent))) << static_cast<int>(absent);
    }
    // Both come from the score message alone, since the backslashes of the other texts went with
    // their markers.
    EXPECT_TRUE(inventory.hasCharacter(U'\\'));
    EXPECT_TRUE(inventory.hasCharacter(U'V'));
}

} // namespace
} // namespace rizezivor
