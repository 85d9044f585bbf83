/*
 * Feeds short lists of marker lines through SfmParser and checks the quiz that ends up in the
 * book. Most tests call loadQuiz, which parses a complete text into the fixture's Book, and then
 * read the result back through quiz() and question(). Answers are compared as one-line strings
 * from describe, so one failure message shows all six fields of each answer. The Book lives for
 * the whole test, so a test that loads several times relies on each load starting the questions
 * afresh. The last test reads a longer book with names, messages and scores, and does so twice to
 * check just that.
 */
#include "rizezivor/tests/parser/SfmParserTestSupport.h"

#include "rizezivor/library/Book.h"
#include "rizezivor/parser/sfm/SfmParser.h"
#include "rizezivor/quiz/Quiz.h"
#include "rizezivor/quiz/QuizQuestion.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using common::StringList;
using testing::linesOf;

/// One answer as "text|image|audio|right|explanation|explanation audio", nulls as "-".
std::string describe(const QuizAnswer& answer) {
    // Null and empty stay apart in the output: an answer made from a sound has empty text and
    // gives "|-|yes.mp3|right|-|-", while a file name that was not set prints as "-".
    auto text = [](const String& value) { return value.isNull() ? std::string("-") : value.toUtf8(); };
    return text(answer.getText()) + "|" + text(answer.getImageFilename()) + "|" + text(answer.getAudioFilename()) +
           "|" + (answer.isRightAnswer() ? "right" : "wrong") + "|" + text(answer.getExplanation()) + "|" +
           text(answer.getExplanationAudioFilename());
}

// The order of the answers is kept, so comparing the result with a vector checks their number and
// order as well as their fields.
std::vector<std::string> describeAnswers(const QuizQuestion& question) {
    std::vector<std::string> result;
    for (const auto& answer : question.getAnswers()) result.push_back(describe(*answer));
    return result;
}

// The test framework builds a new fixture object for each test, so tests share neither library nor
// book. Within one test both stay the same through all loads.
class QuizReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        mLibrary = testing::makeLibraryWithMarkers();
        mBook = std::make_shared<Book>();
    }

    /// Reads "\quiz" followed by the lines.
    void loadQuiz(std::initializer_list<const char16_t*> lines) {
        StringList all = linesOf({u"\\quiz"});
        for (const char16_t* line : lines) all.emplace_back(line);
        // Each load gets its own parser, so the book is the only thing through which one load
        // could affect the next.
        SfmParser parser(*mLibrary);
        parser.loadBookFromStringList(all, mBook);
    }

    Quiz& quiz() { return mBook->getQuiz(); }
    QuizQuestion& question(int number) {
        // Numbers start at 1. A failed lookup gives null, which is turned into an exception here
        // so that the test fails with the missing number instead of dereferencing null. Ask for
        // the question again after each loadQuiz, because a reload replaces the questions.
        auto found = quiz().getQuestions().getFromNumber(number);
        if (!found) throw std::logic_error("no question " + std::to_string(number));
        return *found;
    }

    std::shared_ptr<AppLibrary> mLibrary;
    std::shared_ptr<Book> mBook;
};

TEST_F(QuizReadingTest, ExplanationGoesToItsAnswerOrToTheQuestion) {
    // "Because" follows the only answer, so it belongs to Yes. "Wrong" comes after two answers,
    // but Yes already has an explanation, which shows that explanations are given per answer here,
    // so it goes to No.
    loadQuiz({u"\\qu What?", u"\\ar Yes", u"\\ae Because", u"\\aw No", u"\\ae Wrong"});
    ASSERT_EQ(quiz().getQuestions().size(), 1);
    EXPECT_EQ(describeAnswers(question(1)),
              (std::vector<std::string>{"Yes|-|-|right|Because|-", "No|-|-|wrong|Wrong|-"}));
    EXPECT_TRUE(question(1).getExplanation().isNull());

    // The same kind of line now comes after two answers of which neither has an explanation, so it
    // is taken as explaining the question as a whole. The position right after No is not enough to
    // tie it to No.
    loadQuiz({u"\\qu What?", u"\\ar Yes", u"\\aw No", u"\\ae Because"});
    ASSERT_EQ(quiz().getQuestions().size(), 1);
    EXPECT_EQ(question(1).getExplanation(), u"Because");
    EXPECT_FALSE(question(1).getAnswers().hasExplanation());

    // An explanation before any answer is the question's.
    loadQuiz({u"\\qu What?", u"\\ae First", u"\\ar Yes"});
    EXPECT_EQ(question(1).getExplanation(), u"First");
    EXPECT_EQ(describeAnswers(question(1)), (std::vector<std::string>{"Yes|-|-|right|-|-"}));
}

TEST_F(QuizReadingTest, ExplanationSoundsAndTextsAreCountedApart) {
    // b.mp3 finds an answer with explanation audio, so it stays with answer B; the text finds
    // none with explanation text among two answers, so it goes to the question.
    loadQuiz({u"\\qu Q", u"\\ar A", u"\\ae a.mp3", u"\\aw B", u"\\ae b.mp3", u"\\ae Text"});
    EXPECT_EQ(describeAnswers(question(1)),
              (std::vector<std::string>{"A|-|-|right|-|a.mp3", "B|-|-|wrong|-|b.mp3"}));
    EXPECT_EQ(question(1).getExplanation(), u"Text");
    // Both sounds found an answer: a.mp3 went to A while A was the only one, and b.mp3 went to B.
    // Nothing is left for the question's own sound.
    EXPECT_TRUE(question(1).getExplanationAudioFilename().isNull());
}

TEST_F(QuizReadingTest, SoundLineGivesTheLatestAnswerItsSound) {
    // A sound line joins the answer before it only if that answer has no sound yet. Otherwise it
    // starts an answer of its own, which is right or wrong by its own marker: again.mp3 becomes a
    // wrong answer although Yes before it is right.
    loadQuiz({u"\\qu Q", u"\\ar Yes", u"\\ar yes.mp3", u"\\aw again.mp3", u"\\aw No"});
    EXPECT_EQ(describeAnswers(question(1)), (std::vector<std::string>{
                                                "Yes|-|yes.mp3|right|-|-", // the sound joins Yes
                                                "|-|again.mp3|wrong|-|-",  // Yes had a sound already
                                                "No|-|-|wrong|-|-",
                                            }));

    // With no answer to join, yes.mp3 makes the first one itself. A picture line does not join the
    // answer before it, so no.png starts the second.
    loadQuiz({u"\\qu Q", u"\\ar yes.mp3", u"\\aw no.png", u"\\aw other.wav"});
    EXPECT_EQ(describeAnswers(question(1)), (std::vector<std::string>{
                                                "|-|yes.mp3|right|-|-",
                                                "|no.png|other.wav|wrong|-|-", // a picture answer takes a sound too
                                            }));
}

TEST_F(QuizReadingTest, QuestionLinesBeforeTheFirstAnswerBuildOneQuestion) {
    // Until an answer arrives, each question line fills the slot for its kind: text, picture or
    // sound. A second text replaces the first, so "Where?" wins over "What?", and the blanks
    // around map.jpg are trimmed. After the answer Here, the next question line opens question 2.
    loadQuiz({u"\\qu What?", u"\\qu  map.jpg ", u"\\qu ask.mp3", u"\\qu Where?", u"\\ar Here", u"\\qu Next",
              u"\\ar There"});
    ASSERT_EQ(quiz().getQuestions().size(), 2);
    EXPECT_EQ(question(1).getText(), u"Where?");
    EXPECT_EQ(question(1).getImageFilename(), u"map.jpg");
    EXPECT_EQ(question(1).getAudioFilename(), u"ask.mp3");
    EXPECT_EQ(question(2).getNumber(), 2);
    EXPECT_EQ(question(2).getText(), u"Next");
    EXPECT_EQ(describeAnswers(question(2)), (std::vector<std::string>{"There|-|-|right|-|-"}));

    // A picture or sound alone is a question without text; an answer picture is an answer.
    loadQuiz({u"\\qu lamb.gif", u"\\ar sheep.png", u"\\aw Goat"});
    EXPECT_FALSE(question(1).hasText());
    EXPECT_EQ(question(1).getImageFilename(), u"lamb.gif");
    EXPECT_EQ(describeAnswers(question(1)),
              (std::vector<std::string>{"|sheep.png|-|right|-|-", "Goat|-|-|wrong|-|-"}));
}

TEST_F(QuizReadingTest, LinesThatNeedAQuestionChangeNothingBeforeTheFirst) {
    loadQuiz({u"\\ac 3", u"\\ar Yes", u"\\aw No", u"\\ae Because", u"\\qu Q", u"\\ae Later"});
    ASSERT_EQ(quiz().getQuestions().size(), 1);
    EXPECT_FALSE(question(1).hasAnswer());
    // Had the 3 been held back for the next question, it would show up here. With no count set and
    // no answers, the column count falls back to 1.
    EXPECT_EQ(question(1).getColumnCount(), 1);
    // The explanation after the question (no answer yet) is the question's own.
    EXPECT_EQ(question(1).getExplanation(), u"Later");
}

TEST_F(QuizReadingTest, ColumnCountTakesEveryDigit) {
    // The digits are gathered across blanks, so "1 0" gives 10 and not 1. "two" has no digit and
    // leaves the count unset, which lets the question work it out from its answers.
    loadQuiz({u"\\qu Q1", u"\\ac 3", u"\\ar A", u"\\qu Q2", u"\\ac 1 0", u"\\ar B",
              u"\\qu Q3", u"\\ac two", u"\\ar a.png"});
    EXPECT_EQ(question(1).getColumnCount(), 3);
    EXPECT_EQ(question(2).getColumnCount(), 10);
    EXPECT_EQ(question(3).getColumnCount(), 2); // none set: an answer picture asks for two
}

TEST_F(QuizReadingTest, ScoreCommentariesForRangesAndSingleScores) {
    // A single score is stored as a range with equal ends, so "100 Perfect" becomes 100 to 100.
    // The text starts after the blank that follows the scores.
    loadQuiz({u"\\sc 0-49 Try again", u"\\sc 50-100 Well done", u"\\sc 100 Perfect"});
    const auto& commentaries = quiz().getCommentaries();
    // This has to stop the test on a mismatch, since the loop below fetches three entries by
    // index.
    ASSERT_EQ(commentaries.size(), 3);
    struct Expected {
        int from;
        int to;
        const char16_t* text;
    };
    const Expected expected[] = {{0, 49, u"Try again"}, {50, 100, u"Well done"}, {100, 100, u"Perfect"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(commentaries.get(i)->getFromScore(), expected[i].from) << i;
        EXPECT_EQ(commentaries.get(i)->getToScore(), expected[i].to) << i;
        EXPECT_EQ(commentaries.get(i)->getText(), expected[i].text) << i;
    }
    EXPECT_EQ(commentaries.getCommentaryForScore(49), u"Try again");
    // 100 lies in both 50-100 and 100-100. The commentary that was read first wins, so "Perfect"
    // is not reached while the wider range stands before it.
    EXPECT_EQ(commentaries.getCommentaryForScore(100), u"Well done");
}

TEST_F(QuizReadingTest, QuizMarkersIgnoreLetterCase) {
    loadQuiz({u"\\QU Q", u"\\AR Yes", u"\\Ae Why", u"\\AC 2", u"\\SC 1-2 Fine", u"\\PM 1"});
    ASSERT_EQ(quiz().getQuestions().size(), 1);
    EXPECT_EQ(describeAnswers(question(1)), (std::vector<std::string>{"Yes|-|-|right|Why|-"}));
    // The single text answer would give one column, so the 2 can only come from the upper-case
    // marker. It also shows that the count may follow the answers.
    EXPECT_EQ(question(1).getColumnCount(), 2);
    EXPECT_EQ(quiz().getCommentaries().getCommentaryForScore(2), u"Fine");
    EXPECT_EQ(quiz().getPassMark(), u"1");
}

TEST_F(QuizReadingTest, BlankPassMarkCountsAsNone) {
    // The first pass mark with content is kept: the empty line does not take the place, 80% does,
    // and 90% no longer replaces it.
    loadQuiz({u"\\pm", u"\\pm 80%", u"\\pm 90%"});
    EXPECT_EQ(quiz().getPassMark(), u"80%");
}

TEST_F(QuizReadingTest, WholeQuizBook) {
    const StringList lines = linesOf({
        u"\\id Q01",
        u"\\quiz",
        u"\\qn Journeys of Paul",
        u"\\qs Paul",
        u"\\pm 60%",
        u"\\sb You answered",
        u"\\sa questions right.",
        u"\\ra cheer.mp3",
        u"\\wa groan.mp3",
        u"\\qu Where was Paul born?",
        u"\\qu tarsus.jpg",
        u"\\ac 2",
        u"\\ar Tarsus",
        u"\\ae Acts 22:3",
        u"\\aw Rome",
        u"\\ae Rome came later.",
        u"\\qu Who travelled with Paul first?",
        u"\\ar Barnabas",
        u"\\ar barnabas.mp3",
        u"\\aw Timothy",
        u"\\aw Luke",
        u"\\ae Acts 13:2",
        u"\\qu paul.mp3",
        u"\\ar Yes",
        u"\\aw No",
        u"\\sc 0-1 Read Acts again.",
        u"\\sc 2-3 Well done!",
    });
    // One parser object serves both passes, so this also checks that the parser itself carries
    // nothing over from the first reading.
    SfmParser parser(*mLibrary);
    // Reading twice must give the same quiz: a reload starts the questions afresh.
    for (int pass = 0; pass < 2; ++pass) parser.loadBookFromStringList(lines, mBook);

    EXPECT_TRUE(mBook->isQuizBook());
    EXPECT_TRUE(mBook->hasQuiz());
    EXPECT_EQ(mBook->getName(), u"Journeys of Paul");
    EXPECT_EQ(mBook->getAbbrevName(), u"Paul");
    EXPECT_EQ(quiz().getPassMark(), u"60%");
    // If the second reading had added to the first, there would be six questions here and four
    // commentaries further down. The lookups by number below need this to hold, so the test stops
    // otherwise.
    ASSERT_EQ(quiz().getQuestions().size(), 3);

    QuizQuestion& first = question(1);
    EXPECT_EQ(first.getText(), u"Where was Paul born?");
    EXPECT_EQ(first.getImageFilename(), u"tarsus.jpg");
    EXPECT_EQ(first.getColumnCount(), 2);
    EXPECT_EQ(describeAnswers(first), (std::vector<std::string>{"Tarsus|-|-|right|Acts 22:3|-",
                                                                "Rome|-|-|wrong|Rome came later.|-"}));

    QuizQuestion& second = question(2);
    EXPECT_EQ(describeAnswers(second), (std::vector<std::string>{
                                           "Barnabas|-|barnabas.mp3|right|-|-",
                                           "Timothy|-|-|wrong|-|-",
                                           "Luke|-|-|wrong|-|-",
                                       }));
    // Three answers stand before this line and none has an explanation, so it goes to the question
    // and not to Luke.
    EXPECT_EQ(second.getExplanation(), u"Acts 13:2");

    QuizQuestion& third = question(3);
    // The line paul.mp3 comes after answers, so it opens a third question even though it holds
    // only a sound.
    EXPECT_FALSE(third.hasText());
    EXPECT_EQ(third.getAudioFilename(), u"paul.mp3");
    EXPECT_EQ(third.getAnswers().size(), 2);

    EXPECT_EQ(quiz().getCommentaries().size(), 2);
    EXPECT_EQ(quiz().getCommentaries().getCommentaryForScore(3), u"Well done!");
    EXPECT_EQ(quiz().getFeatures().getValue(String(Quiz::FEATURE_SCORE_PAGE_MESSAGE_BEFORE)), u"You answered");

    // 60% of three questions is 1.8 right answers: one does not reach it, two do.
    quiz().addScore(1, {});
    EXPECT_FALSE(quiz().isPassed());
    // The failing score of 1 was added before and does not keep the quiz from being passed now.
    quiz().addScore(2, {});
    EXPECT_TRUE(quiz().isPassed());
}

} // namespace
} // namespace rizezivor
