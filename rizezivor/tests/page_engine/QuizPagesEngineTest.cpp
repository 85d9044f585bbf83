// The quiz pages in the real web engine: taps send the link codes the quiz runner answers,
// one navigation per tap; the keypad builds the typed code; the script functions the runner
// calls change the shown page; the answers are one keyboard stop that the arrows move along and
// Return, Space and the digits pick from; and the scripts run without errors.

#include "common/numbers/NumeralSystem.h"
#include "common/tests/writer/engine/EngineTestBase.h"
#include "common/writer/PageEscapes.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/tests/pagesupport/QuizPageFixture.h"

#include <gmock/gmock.h>

#include <optional>

namespace rizezivor {
namespace {

using common::String;
using common::testing::PageProbe;
using common::testing::PageProbeRun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays the quiz's question, intro, score and keypad pages in a real web engine and compares the
// link codes and script results they give. Each test first calls load, tap, click and eval on a
// PageProbe; load and eval hand back numbers, not results. Only the PageProbeRun that run()
// returns turns those numbers into a page's codes or a script's value, so the expectations stand
// after it. The set-up gives each test a new book of two questions, the first with three answers
// and an explanation, and a time limit on. Changes to its styles therefore never reach another
// test.
class QuizPagesEngineTest : public common::testing::EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        // A skip in the base set-up returns only from the base function, so this one has to look
        // for it before it builds a book for a test that will not run.
        if (IsSkipped()) return;
        fixture.emplace();
        book = fixture->addQuizBook(u"QZ1", u"Journeys");
        auto question = quiztest::QuizPageFixture::addQuestion(book->getQuiz(), u"Who ?", {u"Paul", u"Peter"});
        // The third answer is a picture, so it has the id answer-2 and no text of its own. The
        // tests rely on that for a click on its image and for its spoken name.
        question->addAnswer(u"boat.png", false);
        question->setExplanation(u"Acts 9");
        // The first test drives the quiz-timing elements of the question page, so this must be set
        // before the page is written.
        book->getQuiz().setQuestionTimeLimit(true);
        // A second question gives the status bar a cell that is not the current one, and a page to
        // load with other numerals.
        quiztest::QuizPageFixture::addQuestion(book->getQuiz(), u"Where?", {u"Rome"});
    }

    // Gives a script expression, not a class name: the caller passes it to eval or joins it to
    // more script with +. The id goes between single quotes as it is, so it must hold none itself.
    std::string classOf(const char* id) const {
        return std::string("document.getElementById('") + id + "').className";
    }

    // Optional, so that nothing is built until SetUp knows that the test will run.
    std::optional<quiztest::QuizPageFixture> fixture;
    std::shared_ptr<Book> book;
};

TEST_F(QuizPagesEngineTest, AnswersNextButtonAndTimer) {
    PageProbe probe;
    auto writer = fixture->writer(book);
    // Questions count from 1, answer ids from 0: this is the page of "Who ?", with answer-0 to
    // answer-2.
    const int page = probe.load(writer.getHtmlForQuizQuestion(book->getQuiz().getQuestion(1)));
    probe.tap("#answer-0");
    // The number is the total for the loaded page, not the navigations since the last wait: it
    // goes 1, 2, 3 here and starts again at 1 after another load.
    probe.waitForNavigations(1);
    // The click lands on the image inside the cell, and must still send the cell's own code,
    // Q-ANSWER-2.
    probe.click("td#answer-2 img");
    probe.waitForNavigations(2);
    // The runner reveals the explanation (the writer's formatted text) and the next button.
    const String explanation = writer.formatText(u"See <b>Acts</b> 9 !");
    // The text is made into a script literal, so that quotes or tags in it cannot end the string.
    // The closing true gives the step a plain value whatever the functions return.
    probe.eval("showExplanation(" + common::PageEscapes::jsStringLiteral(explanation).toUtf8() +
               "); showNextButton(); true");
    const int shownExplanation = probe.eval("document.getElementById('explanation').innerHTML");
    const int explanationDisplay = probe.eval("getComputedStyle(document.getElementById('explanation')).display");
    // Must follow showNextButton: until then the button is not shown.
    probe.tap("#next-button");
    probe.waitForNavigations(3);
    // Leaves time for a second code from one tap to arrive. Without the pause the run could end
    // first and the exact list of codes would still match.
    probe.idle(200);

    probe.eval("changeAnswerColor('answer-1', 'white', 'red'); true");
    const int colour = probe.eval("document.getElementById('answer-1').style.backgroundColor");
    // Read before the first progress call, so it shows the class the page starts with, which is
    // empty.
    const int startState = probe.eval(classOf("quiz-timing-progress-container"));
    // The first number becomes the bar's width in percent, the second the countdown's seconds: 40
    // gives "40%", and 0.4 in the later call gives "0.40".
    probe.eval("setQuizTimingProgress(40, 2.5); true");
    const int warning = probe.eval(classOf("quiz-timing-progress-container"));
    const int width = probe.eval("document.getElementById('quiz-timing-progress').style.width");
    probe.eval("setQuizTimingProgress(90, 0.4); true");
    const int urgent = probe.eval(classOf("quiz-timing-progress-container"));
    const int countdown = probe.eval("document.getElementById('quiz-timing-countdown').textContent");
    probe.eval("stopQuizQuestionTimer(); true");
    const int stopped = probe.eval(classOf("quiz-timing-progress-container"));
    probe.eval("setQuizTimingProgress(10, 'soon'); true");
    const int notANumber = probe.eval(classOf("quiz-timing-progress-container") +
                                      " + '|' + document.getElementById('quiz-timing-countdown').textContent");
    const int formatted = probe.eval("formatQuizTimingSeconds(-3) + '|' + formatQuizTimingSeconds(7)");
    // Question numbers count from 1 here, unlike the answer ids. The status is added to the cell's
    // classes: the first cell becomes "correct" and stays "current".
    probe.eval("setQuizQuestionStatus(1, 'correct'); setQuizQuestionStatus(2, 'incorrect'); setQuizHeaderScore(1); true");
    const int cells = probe.eval(classOf("quiz-question-status-1") + " + '|' + " + classOf("quiz-question-status-2") +
                                 " + '|' + document.getElementById('quiz-header-score').textContent");
    // The current question is marked inside the bar, nothing drawn under it.
    const int currentMark = probe.eval(
        "['quiz-question-status-1', 'quiz-question-status-2'].map(function (id) { var cell = document.getElementById(id); "
        "return getComputedStyle(cell, '::after').content + ' ' + (getComputedStyle(cell).boxShadow !== 'none'); }).join('|')");
    PageProbeRun run = probe.run();

    // Stops the test here if the run did not finish, since the values read below would then mean
    // nothing.
    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    // A content of "none" means that no ::after is drawn. The mark is the box shadow, which the
    // first cell has and the second has not.
    EXPECT_EQ(run.getValue(currentMark), "none true|none false") << "the current cell, then another";
    EXPECT_THAT(run.getCodesOfPage(page), ElementsAre("Q-ANSWER-0", "Q-ANSWER-2", "Q-NEXT")) << run.describe();
    // The tags come back as text, and the space before the exclamation mark has become a no-break
    // space.
    EXPECT_EQ(run.getValue(shownExplanation), "See &lt;b&gt;Acts&lt;/b&gt; 9&nbsp;!");
    EXPECT_EQ(run.getValue(explanationDisplay), "block");
    EXPECT_EQ(run.getValue(colour), "red");
    EXPECT_EQ(run.getValue(startState), "");
    EXPECT_EQ(run.getValue(warning), "warning");
    EXPECT_EQ(run.getValue(width), "40%");
    EXPECT_EQ(run.getValue(urgent), "urgent active");
    EXPECT_EQ(run.getValue(countdown), "0.40");
    // Stopping the timer takes away "active" but leaves "urgent", so the bar keeps its last look.
    EXPECT_EQ(run.getValue(stopped), "urgent");
    // Seconds that are no number count as 0.00, and the "urgent" left from before is cleared.
    EXPECT_EQ(run.getValue(notANumber), "|0.00");
    // Negative seconds are held at zero: -3 gives 0.00, while 7 gives 7.00.
    EXPECT_EQ(run.getValue(formatted), "0.00|7.00");
    EXPECT_EQ(run.getValue(cells), "quiz-question-status-cell correct current|quiz-question-status-cell incorrect|1");
}

TEST_F(QuizPagesEngineTest, ButtonsKeypadAndNumerals) {
    // Set before the score page is written, as its Q-CONTENTS button is tapped below.
    fixture->pages.library->getContents().setHasScreenWithItems(true);
    StylesInfo& styles = fixture->pages.collection->getStylesInfo(book.get());
    PageProbe probe;
    auto writer = fixture->writer(book);
    const int intro = probe.load(writer.getHtmlForIntroPage());
    probe.tap("#Q-START");
    probe.waitForNavigations(1);
    probe.idle(200);

    const int score = probe.load(writer.getHtmlForScorePage());
    probe.tap("[id='Q-TRY-AGAIN']");
    probe.waitForNavigations(1);
    // Sending a code does not replace the page, so the second button is tapped on the page that
    // has already sent Q-TRY-AGAIN.
    probe.tap("[id='Q-CONTENTS']");
    probe.waitForNavigations(2);
    probe.idle(200);

    const int keypad = probe.load(writer.getHtmlForKeypadWhenLocked());
    // The typed code goes 4, 47, 4, 40, and unlock sends it as Q-UNLOCK-40: the last digit is
    // removed, and a zero is kept.
    for (const char* key : {"addNumber(4)", "addNumber(7)", "backspaceInput()", "addNumber(0)", "unlock()"}) {
        // Buttons are found by the exact text of their onclick, so a renamed function or a changed
        // argument in the page must be changed here too.
        probe.click((std::string("button[onclick='") + key + "']").c_str());
    }
    probe.waitForNavigations(1);
    const int empty = probe.load(writer.getHtmlForKeypadWhenLocked());
    // Backspace in an empty box must leave it empty without a script error; unlock then sends the
    // code's prefix with nothing after it.
    probe.click("button[onclick='backspaceInput()']");
    const int afterBackspace = probe.eval("document.getElementById('input-box').value");
    probe.click("button[onclick='unlock()']");
    probe.waitForNavigations(1);
    // Every function may be called on every quiz page: here there is no explanation or timer.
    const int noSuchElements = probe.eval("showExplanationAndNextButton('x'); setQuizTimingProgress(1, 1); "
                                          "changeAnswerColor('answer-9', 'a', 'b'); 'ok'");

    // Changed only after the other pages are written, and followed by a new writer, so that this
    // page alone is expected to have the other digits.
    styles.setNumeralSystem(common::NumeralSystem::EASTERN_ARABIC);
    probe.load(fixture->writer(book).getHtmlForQuizQuestion(book->getQuiz().getQuestion(2)));
    const int numerals = probe.eval("formatQuizNumber(1209) + '|' + formatQuizTimingSeconds(2.5)");
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(intro), ElementsAre("Q-START")) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(score), ElementsAre("Q-TRY-AGAIN", "Q-CONTENTS")) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(keypad), ElementsAre("Q-UNLOCK-40")) << run.describe();
    EXPECT_EQ(run.getValue(afterBackspace), "");
    EXPECT_THAT(run.getCodesOfPage(empty), ElementsAre("Q-UNLOCK-")) << run.describe();
    // The script reaches its last value only if none of the three calls threw.
    EXPECT_EQ(run.getValue(noSuchElements), "ok");
    // The digits of 1209 and of 2.50 are replaced one by one, while the decimal point stays as it
    // is.
    EXPECT_EQ(run.getValue(numerals), "\u0661\u0662\u0660\u0669|\u0662.\u0665\u0660");
}

/// A script that gives `selector` the keyboard and presses `key` on it, as the page's own
/// listener hears it: the id of the element that has the keyboard then.
std::string keyPress(const std::string& selector, const std::string& key) {
    // A browser does not carry out its own key action for an event made by script, so Return on a
    // button works here only through the page's listener. The event bubbles so that a listener
    // higher up hears it too. Selector and key go between single quotes and must hold none.
    return "(function () { var e = document.querySelector('" + selector + "'); e.focus();"
           " e.dispatchEvent(new KeyboardEvent('keydown', { key: '" + key + "', bubbles: true, cancelable: true }));"
           " return document.activeElement.id; })()";
}

/// The page's keyboard stops shown, in their order: each one's id and role.
const char* const kQuizStops =
    "Array.prototype.filter.call(document.querySelectorAll('[tabindex=\"0\"], button'), function (e) {"
    " return e.offsetParent !== null; }).map(function (e) { return e.id + ' ' + e.getAttribute('role'); }).join(',')";

// For each answer its tabIndex and checked state, as in "0:false": 0 is the one Tab stops at, -1
// can be focused by script only. It needs a page with three answers, as a missing one would make
// the script throw.
const char* const kQuizAnswerStates =
    "[0, 1, 2].map(function (i) { var a = document.getElementById('answer-' + i); return a.tabIndex + ':' +"
    " a.getAttribute('aria-checked'); }).join(',')";

TEST_F(QuizPagesEngineTest, TheAnswersAreOneKeyboardStopThatTheArrowsMoveAlongAndTheKeysPickFrom) {
    PageProbe probe;
    auto writer = fixture->writer(book);
    const String question = writer.getHtmlForQuizQuestion(book->getQuiz().getQuestion(1));
    const int byReturn = probe.load(question);
    const int stops = probe.eval(kQuizStops);
    const int group = probe.eval("var g = document.querySelector('[role=\"radiogroup\"]');"
                                 " document.getElementById(g.getAttribute('aria-labelledby')).textContent + '|' +"
                                 " document.getElementById('answer-2').getAttribute('aria-label')");
    // Each press first focuses the answer it names, so a wrong move in one step does not shift the
    // next.
    const int down = probe.eval(keyPress("#answer-0", "ArrowDown"));
    const int right = probe.eval(keyPress("#answer-1", "ArrowRight"));
    const int wrapped = probe.eval(keyPress("#answer-2", "ArrowDown"));
    const int back = probe.eval(keyPress("#answer-0", "ArrowUp"));
    const int home = probe.eval(keyPress("#answer-2", "Home"));
    const int end = probe.eval(keyPress("#answer-0", "End"));
    // Read after End has moved to answer-2: the tab stop went along, and nothing is checked, so
    // moving does not pick.
    const int roving = probe.eval(kQuizAnswerStates);
    probe.eval(keyPress("#answer-1", "Enter"));
    probe.waitForNavigations(1);
    const int picked = probe.eval(kQuizAnswerStates);
    // The runner shows the next button: the next stop after the answers, which Return presses.
    const int withNext = probe.eval("showNextButton(); " + std::string(kQuizStops));
    probe.eval(keyPress("#next-button", "Enter"));
    probe.waitForNavigations(2);
    // A key pressed before the next page replaces this one answers nothing here.
    probe.eval(keyPress("#answer-0", "3"));
    probe.eval(keyPress("#next-button", "Enter"));
    // No navigation is expected from the last two presses, so there is none to wait for; the pause
    // lets an unwanted one show up.
    probe.idle(200);

    // A page takes one pick only, so each further way of picking needs the question loaded again.
    const int bySpace = probe.load(question);
    probe.eval(keyPress("#answer-2", " "));
    probe.waitForNavigations(1);
    const int byDigit = probe.load(question);
    probe.eval(keyPress("body", "4"));  // there is no fourth answer
    // Digits count from 1 and codes from 0, so 2 sends Q-ANSWER-1. As the only code of this page,
    // it also shows that the 4 before it sent nothing.
    probe.eval(keyPress("body", "2"));
    probe.waitForNavigations(1);
    const int score = probe.load(writer.getHtmlForScorePage());
    probe.eval(keyPress("#Q-TRY-AGAIN", " "));
    probe.waitForNavigations(1);

    fixture->pages.collection->getStylesInfo(book.get()).setNumeralSystem(common::NumeralSystem::EASTERN_ARABIC);
    // Written anew, because the question text kept above was made before the numerals changed.
    const int byNumeral = probe.load(fixture->writer(book).getHtmlForQuizQuestion(book->getQuiz().getQuestion(1)));
    probe.eval(keyPress("body", "\u0663"));
    probe.waitForNavigations(1);
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    EXPECT_EQ(run.getValue(stops), "answer-0 radio") << "one stop for the answers, the next button not yet shown";
    EXPECT_EQ(run.getValue(group), "Who ?|3") << "the group is named by its question, a picture by its number";
    EXPECT_EQ(run.getValue(down), "answer-1");
    EXPECT_EQ(run.getValue(right), "answer-2");
    EXPECT_EQ(run.getValue(wrapped), "answer-0") << "the arrows go round";
    EXPECT_EQ(run.getValue(back), "answer-2");
    EXPECT_EQ(run.getValue(home), "answer-0");
    EXPECT_EQ(run.getValue(end), "answer-2");
    EXPECT_EQ(run.getValue(roving), "-1:false,-1:false,0:false") << "Tab comes back to the answer the keyboard left";
    EXPECT_THAT(run.getCodesOfPage(byReturn), ElementsAre("Q-ANSWER-1", "Q-NEXT")) << run.describe();
    EXPECT_EQ(run.getValue(picked), "-1:false,0:true,-1:false") << "the pick is told as the answer checked";
    // The role is read from the attribute, so the next button must have role="button" written out;
    // a bare button element would show null.
    EXPECT_EQ(run.getValue(withNext), "answer-1 radio,next-button button") << run.describe();
    EXPECT_THAT(run.getCodesOfPage(bySpace), ElementsAre("Q-ANSWER-2")) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(byDigit), ElementsAre("Q-ANSWER-1")) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(score), ElementsAre("Q-TRY-AGAIN")) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(byNumeral), ElementsAre("Q-ANSWER-2")) << "a digit of the book's numerals";
}

} // namespace
} // namespace rizezivor
