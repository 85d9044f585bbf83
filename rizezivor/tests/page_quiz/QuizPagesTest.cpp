// The quiz pages as written: quiz text, the question page's header, status row, timer and
// answer grid, numerals and illustrations, the intro, score, keypad and locked pages, and the
// style sheet. Every page is read back with an HTML5 parser.
#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/numbers/NumeralSystem.h"
#include "common/tests/writer/engine/HtmlStructure.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/quiz/QuizAnswer.h"
#include "rizezivor/tests/pagesupport/QuizPageFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using common::testing::findUnbalancedMarkup;
using common::testing::readHtmlInventory;

// Resumes the search one character after each hit rather than after its end, so overlapping
// matches count too: "aa" is found twice in "aaa". The row and cell counts below search for whole
// tags, which cannot overlap themselves.
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Compares the raw text, so an expected fragment fixes the order of attributes, the quotes and the
// line breaks as well as the words.
bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

/// The values of one attribute on the page, in page order.
std::vector<std::string> attributeValues(const std::string& page, const std::string& attribute) {
    // Reads the parsed attributes instead of searching the raw text, so a look-alike in a script
    // or style sheet does not count. Repeated values are kept, which lets callers compare the
    // whole sequence.
    std::vector<std::string> values;
    for (const auto& [name, value] : readHtmlInventory(page).attributes) {
        if (name == attribute) values.push_back(value);
    }
    return values;
}

/// The classes of the status cells, in page order.
std::vector<std::string> statusCells(const std::string& page) {
    std::vector<std::string> cells;
    for (const auto& value : attributeValues(page, "class")) {
        // 26 is the length of the prefix with its trailing space, so "quiz-question-status-cell
        // unanswered current" gives "unanswered current". A cell with no state after the
        // space-terminated prefix would be left out of the list.
        if (value.rfind("quiz-question-status-cell ", 0) == 0) cells.push_back(value.substr(26));
    }
    return cells;
}

/// The link codes of the page's buttons, in page order.
std::vector<std::string> buttons(const std::string& page) {
    std::vector<std::string> codes;
    auto inventory = readHtmlInventory(page);
    // The bound is written as i + 1 < size because size() - 1 would wrap around to a huge number
    // on a page without attributes. It also keeps the look at the next attribute in range.
    for (std::size_t i = 0; i + 1 < inventory.attributes.size(); ++i) {
        const auto& [name, value] = inventory.attributes[i];
        // The inventory is one flat list of name and value pairs, so a button is recognised by its
        // class being followed directly by its id. Writing the id first, or another attribute
        // between the two, would drop the button from the list.
        if (name == "class" && value == "quiz-button" && inventory.attributes[i + 1].first == "id") {
            codes.push_back(inventory.attributes[i + 1].second);
        }
    }
    return codes;
}

// Google Test builds this fixture anew for each test, so questions, scores and styles set in one
// test do not reach the next. The members depend on their order: the book is made by f, and quiz
// refers into the book.
struct QuizPagesTest : ::testing::Test {
    quiztest::QuizPageFixture f;
    std::shared_ptr<Book> book = f.addQuizBook(u"QZ1", u"Journeys");
    // A reference to the book's own quiz, so a change made through it shows in the next page
    // written for the book.
    Quiz& quiz = book->getQuiz();

    // Writes the page of one question, counted from 1, of the given book or of the fixture's book
    // when none is given. A new writer is made on each call, so nothing set on another writer,
    // such as its list of illustrations, applies here. Unbalanced markup is reported as a
    // non-fatal failure and the page is still returned, so the caller's own checks run too.
    std::string question(int number, const std::shared_ptr<Book>& of = nullptr) {
        auto writer = f.writer(of ? of : book);
        std::string html = writer.getHtmlForQuizQuestion((of ? of : book)->getQuiz().getQuestion(number)).toUtf8();
        for (const auto& problem : findUnbalancedMarkup(html)) ADD_FAILURE() << problem;
        return html;
    }

    // Appends to the questions already there. The two answers give each page the ids answer-0 and
    // answer-1, and the numerals test relies on the second one.
    void addQuestions(int n) {
        for (int i = 1; i <= n; ++i) {
            quiztest::QuizPageFixture::addQuestion(quiz, String(u"Question ").appendNumber(i), {u"Yes", u"No"});
        }
    }
};

// The expected texts show which space is held: the one directly before a mark, or just inside
// angle quotation marks. In "Yes  !" the first of the two spaces stays an ordinary one and the
// second becomes &nbsp;. The spaces outside the quotation marks in the sixth case stay ordinary.
TEST_F(QuizPagesTest, QuizTextIsEscapedAndItsSpacesBeforeMarksHeld) {
    auto writer = f.writer(book);
    struct Case {
        const char16_t* text;
        const char* expected;
    };
    const Case cases[] = {
        {u"Jesus~wept", "Jesus&nbsp;wept"},
        {u"one\u00A0two", "one&nbsp;two"},
        {u"Who ?", "Who&nbsp;?"},
        {u"Yes  !", "Yes &nbsp;!"},
        {u"\u00AB Bonjour \u00BB", "\u00AB&nbsp;Bonjour&nbsp;\u00BB"},
        {u"a \u00ABb\u00BB c", "a \u00ABb\u00BB c"},
        {u"Plain text.", "Plain text."},
        // Markup from the book becomes text; an entity it writes keeps its meaning.
        {u"<b onclick=\"x()\">bold</b> &amp; \u00E9t\u00E9", "&lt;b onclick=&quot;x()&quot;&gt;bold&lt;/b&gt; &amp; \u00E9t\u00E9"},
        {u"caf&#233; &lt;", "caf\u00E9 &lt;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writer.formatText(String(c.text)).toUtf8(), c.expected) << String(c.text).toUtf8();
    }
    // A String made without text must format to an empty text, so callers need no check of their
    // own.
    EXPECT_EQ(writer.formatText(String()), u"");
}

TEST_F(QuizPagesTest, WithoutAQuestionThePageIsEmpty) {
    auto writer = f.writer(book);
    // Compares the whole page, so not even a head or an empty body may be written for a null
    // question. The helper question() is bypassed because it looks the question up by number.
    EXPECT_EQ(writer.getHtmlForQuizQuestion(nullptr).toUtf8(), "<html>\n</html>\n");
}

// Runs through the four combinations of the two settings. The header with its score line appears
// when at least one is on, the timer follows the time limit alone and the status row follows the
// progress setting alone.
TEST_F(QuizPagesTest, HeaderFollowsTimeLimitAndProgress) {
    struct Case {
        bool timeLimit;
        bool progress;
        const char* bodyClass;
    };
    const Case cases[] = {{false, false, "quiz"},
                          {true, false, "quiz quiz-timed"},
                          {false, true, "quiz quiz-status"},
                          {true, true, "quiz quiz-status quiz-timed"}};
    addQuestions(3);
    for (const auto& c : cases) {
        // Both settings are assigned on each pass because the quiz is shared by the cases; a value
        // left from the case before would change the header.
        quiz.setQuestionTimeLimit(c.timeLimit);
        quiz.setShowQuizProgress(c.progress);
        const std::string page = question(2);
        const std::string where = std::string(c.bodyClass);
        // The closing quote and bracket make this an exact match of the class list, so quiz-status
        // has to come before quiz-timed and no further class may follow.
        EXPECT_TRUE(has(page, std::string("<body class=\"") + c.bodyClass + "\">")) << where;
        EXPECT_TRUE(has(page, "<title>Quiz Question 2</title>")) << where;
        // Comparing has() with the expected flag checks both directions: the part is there when
        // wanted and gone when not.
        EXPECT_EQ(has(page, "id=\"quiz-header\""), c.timeLimit || c.progress) << where;
        EXPECT_EQ(has(page, "Score: <span id=\"quiz-header-score\">0</span> / 3"), c.timeLimit || c.progress) << where;
        EXPECT_EQ(has(page, "id=\"quiz-timing-progress-container\""), c.timeLimit) << where;
        EXPECT_EQ(has(page, "id=\"quiz-question-status-row\""), c.progress) << where;
    }
}

// A cell's state comes from the question's two flags and its place relative to the question shown.
// With question 1 shown, the later ones are "not-reached"; with question 4 shown, the unanswered
// third one becomes plain "unanswered".
TEST_F(QuizPagesTest, StatusRowShowsEachQuestionOfTheRun) {
    addQuestions(4);
    quiz.initialize();
    EXPECT_EQ(statusCells(question(1)),
              (std::vector<std::string>{"unanswered current", "not-reached", "not-reached", "not-reached"}));
    // The first answered right, the second wrong, the third skipped; the fourth is shown.
    quiz.getQuestion(1)->setAnswered(true);
    // Right answers need both flags. Question 2 below gets setAnswered alone and therefore counts
    // as "incorrect", which also keeps the score at 1 of 4.
    quiz.getQuestion(1)->setAnsweredCorrectly(true);
    quiz.getQuestion(2)->setAnswered(true);
    const std::string page = question(4);
    EXPECT_EQ(statusCells(page), (std::vector<std::string>{"correct", "incorrect", "unanswered", "unanswered current"}));
    // The number of grid columns is the number of questions, so the four cells share one row. The
    // ids of the cells count from 1, unlike those of the answers.
    EXPECT_TRUE(has(page, "style=\"grid-template-columns: repeat(4, 1fr);\""));
    EXPECT_TRUE(has(page, "id=\"quiz-question-status-3\""));
    EXPECT_TRUE(has(page, "<span id=\"quiz-header-score\">1</span> / 4"));
}

// The page has to carry the right classes from the first moment, so a short limit starts in its
// late state: 3 and 2 seconds start as "warning", 1 second as "urgent active", and 30 seconds with
// no state. A limit of 0 falls back to 30 seconds.
TEST_F(QuizPagesTest, TimerStartsInTheStateOfTheWholeLimit) {
    addQuestions(1);
    quiz.setQuestionTimeLimit(true);
    struct Case {
        int seconds;
        const char* start;
    };
    const Case cases[] = {
        {2, "class=\"warning\" data-duration-seconds=\"2\">\n<div id=\"quiz-timing-progress\"></div>\n"
            "<div id=\"quiz-timing-countdown\">2.00</div>"},
        {1, "class=\"urgent active\" data-duration-seconds=\"1\">"},
        {3, "class=\"warning\" data-duration-seconds=\"3\">"},
        {30, "class=\"\" data-duration-seconds=\"30\">\n<div id=\"quiz-timing-progress\"></div>\n"
             "<div id=\"quiz-timing-countdown\">30.00</div>"},
        {0, "class=\"\" data-duration-seconds=\"30\">"},
    };
    for (const auto& c : cases) {
        quiz.setQuestionTimeLimitSeconds(c.seconds);
        EXPECT_TRUE(has(question(1), c.start)) << c.seconds;
    }
    // The limits belong to the stricter state: 3.0 is already "warning" and 1.0 already "urgent",
    // while 3.5 has no state. The active class begins at 1.0 as well, so 1.5 has none. It carries
    // a leading space because it is appended to the state class.
    EXPECT_EQ(QuizDisplayWriter::getQuizTimingStateClass(3.5), u"");
    EXPECT_EQ(QuizDisplayWriter::getQuizTimingStateClass(3.0), u"warning");
    EXPECT_EQ(QuizDisplayWriter::getQuizTimingStateClass(1.0), u"urgent");
    EXPECT_EQ(QuizDisplayWriter::getQuizTimingActiveClass(1.0), u" active");
    EXPECT_EQ(QuizDisplayWriter::getQuizTimingActiveClass(1.5), u"");
    auto writer = f.writer(book);
    // Time below zero is held at zero, so a countdown that overshoots does not show a minus sign.
    // Whole seconds still get two decimals.
    EXPECT_EQ(writer.formatQuizTimingSeconds(-4), u"0.00");
    EXPECT_EQ(writer.formatQuizTimingSeconds(7), u"7.00");
}

// Rows are the answers divided by the columns, rounded up, and the last row is filled with empty
// cells: 5 answers in 2 columns give 3 rows of 6 places, so 1 is padding. The width is 100 divided
// by the columns with the fraction dropped, hence 33% for three.
TEST_F(QuizPagesTest, AnswersFillRowsOfTheColumnCount) {
    struct Case {
        int answers;
        int columns;
        int rows;
        int padding;
        const char* width;
    };
    // The two extreme counts trace the clamping: -3 acts as 1 column, so 2 answers take 2 rows at
    // 100%. Two thousand million acts as 100 columns, so 1 answer leaves 99 empty cells at 1%
    // each.
    const Case cases[] = {
        {5, 2, 3, 1, "50%"}, {3, 3, 1, 0, "33%"}, {4, 1, 4, 0, "100%"}, {1, 4, 1, 3, "25%"}, {0, 2, 0, 0, nullptr},
        // A count the grid cannot use is held to one column or to the most a page lays out.
        {2, -3, 2, 0, "100%"}, {1, 2000000000, 1, 99, "1%"},
    };
    for (const auto& c : cases) {
        // Clearing first makes the question added next number 1 again, which is the one
        // question(1) writes below.
        quiz.clear();
        auto q = quiz.addQuestion(u"Pick");
        for (int i = 0; i < c.answers; ++i) q->addAnswer(String(u"A").appendNumber(i), i == 0);
        q->setColumnCount(c.columns);
        const std::string page = question(1);
        const std::string where = std::to_string(c.answers) + " in " + std::to_string(c.columns);
        EXPECT_EQ(count(page, "<tr role=\"none\">"), c.rows) << where;
        EXPECT_EQ(count(page, "</tr>"), c.rows) << where;
        // Padding cells are told apart by having no width attribute; the cells that hold an answer
        // have one.
        EXPECT_EQ(count(page, "<td role=\"none\"></td>"), c.padding) << where;
        // The case without answers has no cell to measure and gives a null width, which must not
        // be joined to a string. Its table element is still expected by the check that follows.
        if (c.width) { EXPECT_TRUE(has(page, std::string("<td role=\"none\" width=\"") + c.width + "\">")) << where; }
        EXPECT_TRUE(has(page, "<table class=\"quiz-answer-block\" width=\"100%\" role=\"radiogroup\" "
                              "aria-labelledby=\"quiz-question-text\">\n")) << where;
    }
}

// An answer's form follows from its text: one that names an available picture becomes an image,
// another stays text. "goat.PNG" finds "C01-QZ1-Goat.png" despite its letter case and the prefix
// of collection and book, and the address uses the spelling of the list.
TEST_F(QuizPagesTest, TextAndPictureAnswersKeepTheirForms) {
    auto q = quiz.addQuestion(u"Which?");
    q->addAnswer(u"Sheep", true);
    q->addAnswer(u"goat.PNG", false);
    // An empty explanation counts as none, so it does not bring up the explanation area.
    q->setExplanation(u"");
    auto writer = f.writer(book);
    // The list belongs to this writer, so the page is written with it directly; question() would
    // make a new writer without the list.
    writer.setIllustrationFilenames({u"C01-QZ1-Goat.png"});
    const std::string page = writer.getHtmlForQuizQuestion(q).toUtf8();
    // Each answer a radio button of the answers' group, the first holding its keyboard stop.
    EXPECT_TRUE(has(page, "<td role=\"none\" width=\"50%\">\n<div class=\"quiz-answer\" id=\"answer-0\" role=\"radio\" "
                          "aria-checked=\"false\" tabindex=\"0\" onclick=\"selectQuizAnswer(0)\">Sheep</div>\n</td>"));
    // A picture answer puts the radio role on the table cell itself, not on an inner div. As the
    // image has an empty alt text, the cell is named by its place, "2", for screen readers. Its id
    // and its script argument still count from 0.
    EXPECT_TRUE(has(page, "<td id=\"answer-1\" role=\"radio\" aria-checked=\"false\" tabindex=\"-1\" aria-label=\"2\" "
                          "width=\"50%\" style=\"padding:2%;\">\n<img style=\"display:block;\" width=\"100%\" alt=\"\" "
                          "onclick=\"selectQuizAnswer(1)\" src=\"illustrations/C01-QZ1-Goat.png\">"))
        << page;
    // No explanation anywhere: no explanation area.
    EXPECT_FALSE(has(page, "id=\"explanation\""));
    // An explanation on a single answer is enough to write the area, which starts hidden.
    q->getAnswers().get(1)->setExplanation(u"Goats climb.");
    EXPECT_TRUE(has(writer.getHtmlForQuizQuestion(q).toUtf8(), "class=\"quiz-answer-explanation hidden\" id=\"explanation\""));
}

// A name is looked up in the list, never turned into a path by itself. The lookup ignores letter
// case and accepts an entry that has the collection and book ids in front, so "SEA.PNG" gives
// "illustrations/C01-QZ1-sea.png".
TEST_F(QuizPagesTest, IllustrationsComeOnlyFromTheAvailableList) {
    auto writer = f.writer(book);
    EXPECT_TRUE(writer.getIllustrationFilename(u"a.png").isNull()) << "no list set";
    // The first two entries contain a folder part and are asked for below by exactly these names.
    // They still give no path, so being in the list is not enough.
    writer.setIllustrationFilenames({u"../secret.png", u"sub/b.png", u"MAP.JPG", u"C01-QZ1-sea.png"});
    struct Case {
        const char16_t* name;
        const char16_t* path;  // null: none
    };
    const Case cases[] = {{u"map.jpg", u"illustrations/MAP.JPG"},   {u"sea.png", u"illustrations/C01-QZ1-sea.png"},
                          {u"SEA.PNG", u"illustrations/C01-QZ1-sea.png"}, {u"../secret.png", nullptr},
                          {u"sub/b.png", nullptr},                   {u"missing.png", nullptr},
                          {u"  ", nullptr}};
    for (const auto& c : cases) {
        const String path = writer.getIllustrationFilename(String(c.name));
        // No picture is a null String, not just an empty one, and the check insists on the
        // difference.
        if (c.path) {
            EXPECT_EQ(path, c.path) << String(c.name).toUtf8();
        } else {
            EXPECT_TRUE(path.isNull()) << String(c.name).toUtf8();
        }
    }
    // A picture that is not available still has its element, without an address.
    auto q = quiz.addQuestion(u"missing.png");
    // The file name given to addQuestion is shown as the question's picture, and the content set
    // here becomes its text, so the page has both elements.
    q->setQuestionContent(u"Where?");
    const std::string page = writer.getHtmlForQuizQuestion(q).toUtf8();
    EXPECT_TRUE(has(page, "<img class=\"quiz-question-image\" height=\"160px\">\n"));
    EXPECT_TRUE(has(page, "<div class=\"quiz-question\" id=\"quiz-question-text\">Where?</div>"));
}

TEST_F(QuizPagesTest, NumbersReadersSeeUseTheBooksNumerals) {
    // The book follows the collection's text settings or its own.
    StylesInfo& styles = f.pages.collection->getStylesInfo(book.get());
    // The settings are made on the styles of this book, and both are put back later in the test to
    // show that the page follows them on each writing.
    styles.setNumeralSystem(common::NumeralSystem::EASTERN_ARABIC);
    styles.setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
    // Twelve questions and a limit of 15 seconds give numbers of two digits, which shows that each
    // digit is converted and that their order is kept in a right-to-left book.
    addQuestions(12);
    quiz.setQuestionTimeLimit(true);
    quiz.setQuestionTimeLimitSeconds(15);
    quiz.initialize();
    quiz.getQuestion(1)->setAnswered(true);
    quiz.getQuestion(1)->setAnsweredCorrectly(true);
    const std::string page = question(12);
    EXPECT_TRUE(has(page, "<div class=\"quiz-question-number\">\u0661\u0662</div>")) << page;
    EXPECT_TRUE(has(page, "<span id=\"quiz-header-score\">\u0661</span> / \u0661\u0662"));
    // The digits change but the decimal point stays a full stop.
    EXPECT_TRUE(has(page, "<div id=\"quiz-timing-countdown\">\u0661\u0665.\u0660\u0660</div>"));
    // Ids, the title, the duration and the script's arguments keep the digits 0-9.
    EXPECT_TRUE(has(page, "<title>Quiz Question 12</title>"));
    // Numbers that the page's script or its element lookups use must stay in plain digits;
    // JavaScript does not read Eastern Arabic digits as numbers.
    EXPECT_TRUE(has(page, "data-duration-seconds=\"15\""));
    EXPECT_TRUE(has(page, "id=\"quiz-question-status-12\""));
    EXPECT_TRUE(has(page, "onclick=\"selectQuizAnswer(1)\""));
    // Entry n of the array is the digit for n, so the script's running countdown can match the
    // numerals written in the page.
    EXPECT_TRUE(has(page, "var quizTimingDigits = ['\u0660','\u0661','\u0662','\u0663','\u0664','\u0665','\u0666',"
                          "'\u0667','\u0668','\u0669'];"));
    EXPECT_TRUE(has(page, "<div class=\"quiz-next-button arrow-rtl hidden\" id='next-button' role=\"button\" tabindex=\"0\" "
                          "aria-label=\"Next\" onclick=\"goToNextQuizQuestion()\"></div>")) << page;
    styles.setTextDirection(common::TextDirection::LEFT_TO_RIGHT);
    styles.setNumeralSystem(common::NumeralSystem::DEFAULT);
    const std::string plain = question(12);
    EXPECT_TRUE(has(plain, "class=\"quiz-next-button arrow-ltr hidden\""));
    EXPECT_TRUE(has(plain, "var quizTimingDigits = ['0','1','2','3','4','5','6','7','8','9'];"));
}

// With a pass mark of 70% and 10 questions, 7 right pass and 6 fail. Failing offers another try;
// passing offers the next quiz if the following book is one. The contents button depends only on
// whether there is a contents screen, and comes last.
TEST_F(QuizPagesTest, ScorePageButtonsFollowThePassAndWhatComesNext) {
    struct Case {
        int right;
        bool nextIsQuiz;
        bool contents;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {7, true, true, {"Q-NEXT-QUIZ", "Q-CONTENTS"}},
        {6, true, true, {"Q-TRY-AGAIN", "Q-CONTENTS"}},
        {7, false, false, {}},
        {6, false, false, {"Q-TRY-AGAIN"}},
        {7, false, true, {"Q-CONTENTS"}},
    };
    // These lines prepare the fixture's own book for the checks after the loop; the cases use
    // books of their own.
    addQuestions(10);
    quiz.setPassMark(u"70%");
    quiz.getCommentaries().add(u"Good ~ work !", 7, 10);
    for (const auto& c : cases) {
        // Each case gets a fixture of its own, so that the scored book is followed directly by
        // just the one book added for that case.
        quiztest::QuizPageFixture g;
        auto scored = g.addQuizBook(u"QZ1", u"First");
        scored->getQuiz().setPassMark(u"70%");
        scored->getQuiz().getCommentaries().add(u"Good ~ work !", 7, 10);
        for (int i = 1; i <= 10; ++i) {
            auto q = quiztest::QuizPageFixture::addQuestion(scored->getQuiz(), u"Q", {u"a", u"b"});
            q->setAnswered(true);
            // The first c.right questions are marked right and the others wrong, and all ten count
            // as answered.
            q->setAnsweredCorrectly(i <= c.right);
        }
        auto next = g.addQuizBook(u"QZ2", u"Second");
        // The following book stays in the collection and only its type changes, so the test shows
        // that a next book that is no quiz gives no button.
        if (!c.nextIsQuiz) next->setBookType(BookType::DEFAULT);
        g.pages.library->getContents().setHasScreenWithItems(c.contents);
        const std::string page = g.writer(scored).getHtmlForScorePage().toUtf8();
        const std::string where = std::to_string(c.right) + (c.nextIsQuiz ? " next quiz" : "") +
                                  (c.contents ? " contents" : "");
        EXPECT_EQ(buttons(page), c.buttons) << where;
        // Without buttons the block around them is left out too, not written empty.
        EXPECT_EQ(has(page, "class=\"quiz-button-block\""), !c.buttons.empty()) << where;
        EXPECT_TRUE(has(page, "<div class=\"quiz-score-before\">You scored</div>")) << where;
        EXPECT_TRUE(has(page, "<div class=\"quiz-score-block\"><span class=\"quiz-score\">" + std::to_string(c.right) +
                                  "</span></div>"))
            << where;
        EXPECT_TRUE(has(page, "<div class=\"quiz-score-after\">out of 10 questions</div>")) << where;
        // The comment covers 7 to 10 right answers, so 7 shows that the lower end is included and
        // 6 that nothing is shown below it. The tilde becomes a held space between the two
        // ordinary ones around it.
        EXPECT_EQ(has(page, "<div class=\"quiz-score-commentary\">Good &nbsp; work&nbsp;!</div>"), c.right == 7) << where;
        for (const auto& problem : findUnbalancedMarkup(page)) ADD_FAILURE() << where << ": " << problem;
    }
    // The last book of a collection has no quiz after it; the book's own messages win.
    auto writer = f.writer(book);
    quiz.getFeatures().setValue(String(Quiz::FEATURE_SCORE_PAGE_MESSAGE_BEFORE), u"Bravo ?");
    quiz.getFeatures().setValue(String(Quiz::FEATURE_SCORE_PAGE_MESSAGE_AFTER), u"right <b>answers</b>");
    const std::string page = writer.getHtmlForScorePage().toUtf8();
    // No question of this book was answered, so its score is 0: it fails the pass mark and falls
    // outside the comment's range. That leaves the button to try again and no comment.
    EXPECT_EQ(buttons(page), std::vector<std::string>{"Q-TRY-AGAIN"});
    EXPECT_TRUE(has(page, "<div class=\"quiz-score-before\">Bravo&nbsp;?</div>"));
    EXPECT_TRUE(has(page, "<div class=\"quiz-score-after\">right &lt;b&gt;answers&lt;/b&gt;</div>"));
    EXPECT_FALSE(has(page, "class=\"quiz-score-commentary\""));
}

TEST_F(QuizPagesTest, IntroPageShowsTheNameTheTextAndTheStartButton) {
    auto writer = f.writer(book);
    std::string page = writer.getHtmlForIntroPage().toUtf8();
    EXPECT_TRUE(has(page, "<title>Quiz Intro</title>"));
    EXPECT_TRUE(has(page, "<body class=\"quiz quiz-intro\">"));
    EXPECT_TRUE(has(page, "<div class=\"quiz-intro-title\">Journeys</div>"));
    // An introduction that was not set leaves out its element altogether.
    EXPECT_FALSE(has(page, "class=\"quiz-intro-text\""));
    EXPECT_EQ(buttons(page), std::vector<std::string>{"Q-START"});
    EXPECT_TRUE(has(page, "<div class=\"quiz-button\" id=\"Q-START\" role=\"button\" tabindex=\"0\">Start</div>"));

    // The text mixes the three kinds of line end. The pair \r\n must give one break, not two, and
    // a single \r or \n gives one each.
    quiz.setIntroductionPageText(u"Read <Acts> & pray~now\r\nline two\rline three\nend");
    page = writer.getHtmlForQuizIntroPage().toUtf8();
    EXPECT_TRUE(has(page, "<div class=\"quiz-intro-text\">Read &lt;Acts&gt; &amp; pray&nbsp;now<br/>line two<br/>"
                          "line three<br/>end</div>"))
        << page;
    for (const auto& problem : findUnbalancedMarkup(page)) ADD_FAILURE() << problem;
}

// The order of the onclick values is the order of the keys: 1 to 9, then backspace, 0 and unlock
// in the last row. A changed layout shows up here even if the twelve keys are still present.
TEST_F(QuizPagesTest, KeypadPageHasTwelveKeysInReadingOrder) {
    book->setName(u"Locked <quiz>");
    const std::string page = f.writer(book).getHtmlForKeypadWhenLocked().toUtf8();
    EXPECT_TRUE(has(page, "<body class=\"quiz-keypad\">"));
    EXPECT_TRUE(has(page, "<div class=\"\" id=\"quiz-keypad-container\">"));
    EXPECT_TRUE(has(page, "<div class=\"quiz-keypad-title\">Locked &lt;quiz&gt;</div>"));
    EXPECT_TRUE(has(page, "<div class=\"quiz-keypad-message\">Please enter the access code to unlock this quiz.</div>"));
    // The box is read-only, so what it holds comes from the keys' scripts and not from typing into
    // it.
    EXPECT_TRUE(has(page, "\n<input id=\"input-box\" readonly/>\n"));
    EXPECT_EQ(attributeValues(page, "onclick"),
              (std::vector<std::string>{"addNumber(1)", "addNumber(2)", "addNumber(3)", "addNumber(4)", "addNumber(5)",
                                        "addNumber(6)", "addNumber(7)", "addNumber(8)", "addNumber(9)",
                                        "backspaceInput()", "addNumber(0)", "unlock()"}));
    EXPECT_EQ(attributeValues(page, "src"),
              (std::vector<std::string>{"ic_backspace_black_24.png", "ic_lock_open_black_24.png"}));
    for (const auto& problem : findUnbalancedMarkup(page)) ADD_FAILURE() << problem;
}

// The walk starts at the given book and follows each "after" setting backwards, listing the
// quizzes not yet passed with the earliest first. Gamma needs Beta and Beta needs Alpha, so Gamma
// lists Alpha, then Beta. The book asked about is not listed itself.
TEST_F(QuizPagesTest, LockedPageListsTheChainStillToPass) {
    auto a = f.addQuizBook(u"QA", u"Alpha");
    auto b = f.addQuizBook(u"QB", u"Beta");
    auto c = f.addQuizBook(u"QC", u"Gamma");
    // Both features are set together: the access type that makes the quiz wait, and the id of the
    // book it waits for. A second call for the same book replaces its earlier target.
    auto after = [](const std::shared_ptr<Book>& quizBook, const char16_t* id) {
        quizBook->getQuiz().getFeatures().setValue(String(Quiz::FEATURE_QUIZ_ACCESS_TYPE), u"after");
        quizBook->getQuiz().getFeatures().setValue(String(Quiz::FEATURE_QUIZ_ACCESS_AFTER), String(id));
    };
    after(c, u"QB");
    after(b, u"QA");
    auto names = [&](Book& of) {
        std::vector<std::string> listed;
        // The writer is made for the fixture's book while the walk starts at the book passed in,
        // so the list depends on the argument and not on the writer's book.
        const std::string page = f.writer(book).getHtmlForNeedToPassOtherQuizFirst(*f.pages.collection, of).toUtf8();
        for (const auto& problem : findUnbalancedMarkup(page)) ADD_FAILURE() << problem;
        const std::string open = "<div class=\"quiz-locked-name\">";
        for (auto at = page.find(open); at != std::string::npos; at = page.find(open, at + 1)) {
            // Takes the text between the opening tag and the next closing one. It is cut from the
            // raw page, so escaped characters stay escaped in the expected names.
            listed.push_back(page.substr(at + open.size(), page.find("</div>", at) - at - open.size()));
        }
        EXPECT_TRUE(has(page, "<body class=\"quiz-locked\">"));
        EXPECT_TRUE(has(page, "<div class=\"quiz-locked-message\">Before accessing this quiz, you need to pass the "
                              "following quizzes:</div>"));
        return listed;
    };
    EXPECT_EQ(names(*c), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(names(*b), std::vector<std::string>{"Alpha"});
    EXPECT_TRUE(names(*a).empty()) << "not an after quiz";

    // Passing Alpha removes just that name; Beta has not been passed and is still listed.
    a->getQuiz().addScore(0, {});  // no questions: every score passes
    EXPECT_EQ(names(*c), std::vector<std::string>{"Beta"});

    // A chain that comes back to a book already met ends there.
    after(a, u"QC");
    // The pass recorded above has to go first, otherwise Alpha would be missing from the list for
    // that reason and the loop from Gamma through Beta and Alpha back to Gamma would not be shown.
    a->getQuiz().getScores().clear();
    EXPECT_EQ(names(*c), (std::vector<std::string>{"Alpha", "Beta"}));
    // A book that is not in the collection ends the walk; one that is no quiz is listed and ends it.
    after(b, u"QX");
    EXPECT_EQ(names(*c), std::vector<std::string>{"Beta"});
    // An ordinary book has no quiz to pass and no further condition to follow. It appears ahead of
    // Beta, and its name is escaped like the others.
    auto text = f.pages.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\v 1 In"}));
    text->setName(u"Genesis <1>");
    after(b, u"GEN");
    EXPECT_EQ(names(*c), (std::vector<std::string>{"Genesis &lt;1&gt;", "Beta"}));
}

TEST_F(QuizPagesTest, StyleSheetTakesTheConfiguredStylesAndColours) {
    auto& config = f.pages.library->getConfig();
    // A style whose name begins with "ui." is configured here only to show that it does not reach
    // the page's style sheet.
    config.getStyles().add(std::make_shared<common::Style>(String(u"ui.quiz-hidden")));
    auto right = config.getColorDefs().add(u"QuizRightAnswerBackgroundColor");
    // Colours are looked up by theme, so the mapping is made for the theme that is current when
    // the page is written.
    right->addColorMapping(config.getCurrentColorTheme(), u"#00FF00");
    auto wrong = config.getColorDefs().add(u"QuizWrongAnswerBackgroundColor");
    wrong->addColorMapping(config.getCurrentColorTheme(), u"red;}</style><script>x()</script>");
    // The colours were added and mapped after the configuration was set up, so the lookup is
    // rebuilt before the page asks for them.
    config.getColorDefs().rebuildLookup();
    // The keypad page carries the rules of the other quiz pages as well, so this one page is
    // enough to check the shared style sheet.
    const std::string page = f.writer(book).getHtmlForKeypadWhenLocked().toUtf8();
    EXPECT_TRUE(has(page, "body.quiz {"));
    EXPECT_TRUE(has(page, "div.quiz-answer {"));
    EXPECT_FALSE(has(page, "ui.quiz-hidden"));
    EXPECT_TRUE(has(page, ".quiz-question-status-cell.correct { background: #00FF00; }"));
    // A colour text that could end the rule or the style element gives way to the default.
    EXPECT_TRUE(has(page, ".quiz-question-status-cell.incorrect { background: red; }"));
    // The one script is the page's own. Had the colour text been written as it stands, its script
    // element would have raised the count to 2.
    EXPECT_EQ(readHtmlInventory(page).scripts.size(), 1u);
    EXPECT_TRUE(has(page, "#content {\n    -webkit-tap-highlight-color: rgba(0,0,0,0);\n"
                          "    -webkit-tap-highlight-color: transparent;\n}\n\n.hidden { display: none; }"));
    EXPECT_TRUE(has(page, ".arrow-ltr { background-image: url('arrow_right_48_black.png'); }"));
    EXPECT_TRUE(has(page, "body.quiz-intro .quiz-button-block { text-align: center; }\n\n"));
    EXPECT_TRUE(has(page, "#quiz-timing-progress-container.urgent #quiz-timing-countdown { color: white; }\n\n"));
    EXPECT_TRUE(has(page, "</head>\n\n<body"));
}

} // namespace
} // namespace rizezivor
