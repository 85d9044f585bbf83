// The page of one question of a quiz run.
#include "rizezivor/writer/QuizDisplayWriter.h"

#include "common/config/CommonStringId.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/quiz/Quiz.h"
#include "rizezivor/quiz/QuizAnswer.h"
#include "rizezivor/quiz/QuizQuestion.h"

#include <algorithm>

namespace rizezivor {

using common::String;

namespace {

/// The most answer columns a page lays out: a larger count from the book would only pad the
/// table with empty cells.
constexpr std::int32_t kMaxQuizAnswerColumns = 100;

}  // namespace

// The classes add up: both flags give "quiz quiz-status quiz-timed", neither gives plain "quiz".
// The style sheet hangs the top padding that clears the fixed header on the two extra names, so a
// renamed class must change there too.
String QuizDisplayWriter::getQuizQuestionBodyClass(bool hasTimeLimit, bool showsProgress) {
    String bodyClass(u"quiz");
    if (showsProgress) bodyClass += u" quiz-status";
    if (hasTimeLimit) bodyClass += u" quiz-timed";
    return bodyClass;
}

String QuizDisplayWriter::getHtmlForQuizQuestion(const std::shared_ptr<QuizQuestion>& question) {
    // Without a question the page is just its html frame, returned before the quiz run is looked
    // up.
    if (!question) {
        startHtml();
        endHtml();
        return getHtml();
    }
    const Quiz& run = quiz();
    // Both flags are read once and handed to the body class as well as the header, so that the
    // padding and the header it makes room for come and go together.
    const bool hasTimeLimit = run.hasQuestionTimeLimit();
    const bool showsProgress = run.showsQuizProgress();
    startPage(String(u"Quiz Question ") + String::number(question->getNumber()),
              getQuizQuestionBodyClass(hasTimeLimit, showsProgress));
    writeQuizHeader(run, *question, hasTimeLimit, showsProgress);
    // This div stays open across the question, the answers and the next button; the last endDiv
    // before endPage closes it.
    addLine(startDiv(u"", u"content"));
    addLine(div(u"quiz-question-number", numerals(question->getNumber())));

    addLine(startDiv(u"quiz-question-block"));
    if (question->hasImage()) {
        // No space is written between the class and the source attribute, so it has to come from
        // imageSourceAttribute. The answer pictures rely on the same thing.
        addLine(String(u"<img class=\"quiz-question-image\"") + imageSourceAttribute(question->getImageFilename()) +
                u" height=\"160px\">");
    }
    if (question->hasText()) addLine(div(u"quiz-question", u"quiz-question-text", formatText(question->getText())));
    addLine(endDiv());

    writeAnswerTable(*question);
    // The box goes out empty and hidden; its id is the handle by which the page can fill and show
    // it.
    if (question->hasExplanation() || question->getAnswers().hasExplanation()) {
        // Told to assistive technology as it is shown.
        addLine(u"<div class=\"quiz-answer-explanation hidden\" id=\"explanation\" role=\"status\"></div>");
    }
    // The arrow follows the text direction of the book, not that of the interface language.
    const bool rightToLeft = mBookCollection->isTextDirectionRTL(mBook.get());
    // A button of the keyboard too (Tab reaches it once shown), named for the ear: it shows an arrow only.
    addLine(String(u"<div class=\"quiz-next-button ") + (rightToLeft ? u"arrow-rtl" : u"arrow-ltr") +
            u" hidden\" id='next-button' role=\"button\" tabindex=\"0\" aria-label=\"" +
            pageString(common::CommonStringId::BUTTON_NEXT) + u"\" onclick=\"goToNextQuizQuestion()\"></div>");
    addLine(endDiv());
    endPage();
    return getHtml();
}

// ---- Header ----

void QuizDisplayWriter::writeQuizHeader(const Quiz& run, const QuizQuestion& question, bool hasTimeLimit,
                                        bool showsProgress) {
    // With both features off there is no header at all, which matches a body class without top
    // padding.
    if (!hasTimeLimit && !showsProgress) return;
    addLine(startDiv(u"", u"quiz-header"));
    addLine(startDiv(u"quiz-header-main"));
    // The score is written whenever there is a header, even if only the timer asked for one.
    writeQuizHeaderProgress(run);
    if (hasTimeLimit) writeQuizTimer(run.getQuestionTimeLimitSeconds());
    addLine(endDiv());
    if (showsProgress) writeQuizQuestionStatusRow(run, &question);
    addLine(endDiv());
}

// A score of 3 in a run of 10 reads as the label, then "3 / 10". Visible numbers go through
// numerals(), while ids, attributes and script arguments take String::number, since the page has
// to read those as plain digits. The score sits in its own span, so it can be changed without
// touching the total.
void QuizDisplayWriter::writeQuizHeaderProgress(const Quiz& run) {
    const String content = pageString(RizezivorStringId::QUIZ_SCORE_LABEL) + u" " +
                           u"<span id=\"quiz-header-score\">" + numerals(run.getCurrentScore()) + u"</span> / " +
                           numerals(run.getQuestions().size());
    addLine(div(u"quiz-header-progress", content));
}

// The classes are worked out for the full limit, the state in which the page opens. Nothing is put
// between the state class and the active class here, so a separating space must come from the
// helpers.
void QuizDisplayWriter::writeQuizTimer(std::int32_t seconds) {
    const double limit = seconds;
    addLine(String(u"<div id=\"quiz-timing-progress-container\" class=\"") + getQuizTimingStateClass(limit) +
            getQuizTimingActiveClass(limit) + u"\" data-duration-seconds=\"" + String::number(seconds) + u"\">");
    addLine(u"<div id=\"quiz-timing-progress\"></div>");
    addLine(String(u"<div id=\"quiz-timing-countdown\">") + formatQuizTimingSeconds(seconds) + u"</div>");
    addLine(endDiv());
}

// Writes as many cells as grid columns, one per question. Cell ids and the current mark both go by
// question number, so numbers must be distinct within a run.
void QuizDisplayWriter::writeQuizQuestionStatusRow(const Quiz& run, const QuizQuestion* current) {
    const auto& questions = run.getQuestions();
    addLine(String(u"<div id=\"quiz-question-status-row\" style=\"grid-template-columns: repeat(") +
            String::number(questions.size()) + u", 1fr);\">");
    for (const auto& question : questions) {
        const std::int32_t number = question->getNumber();
        String status;
        // An answer outranks position. With question 3 current, 1 answered correctly and 2
        // skipped, the cells read correct, unanswered, unanswered plus current, and from 4 on
        // not-reached; but a question 5 already answered keeps its result.
        if (question->isAnswered()) {
            status = question->isAnsweredCorrectly() ? u"correct" : u"incorrect";
        } else {
            // Without a current question nothing counts as not reached, and no cell is marked
            // current.
            status = current && current->getNumber() < number ? u"not-reached" : u"unanswered";
        }
        const bool isCurrent = current && current->getNumber() == number;
        addLine(String(u"<div id=\"quiz-question-status-") + String::number(number) +
                u"\" class=\"quiz-question-status-cell " + status + (isCurrent ? u" current" : u"") + u"\"></div>");
    }
    addLine(endDiv());
}

// ---- Answers ----

void QuizDisplayWriter::writeAnswerTable(const QuizQuestion& question) {
    // The lower bound keeps the modulo below and the width division 100 / columns from dividing by
    // zero; the upper bound keeps that width at 1% or more. A count of 0 becomes 1, and 250
    // becomes 100.
    const std::int32_t columns = std::clamp(question.getColumnCount(), 1, kMaxQuizAnswerColumns);
    const auto& answers = question.getAnswers();
    // The answers are one group of radio buttons, named by the question: one keyboard stop that
    // the page's script moves along; the table only lays them out.
    addLine(u"<table class=\"quiz-answer-block\" width=\"100%\" role=\"radiogroup\" aria-labelledby=\"quiz-question-text\">");
    for (std::int32_t position = 0; position < answers.size(); ++position) {
        // A row opens at each multiple of the column count and first closes the one before it.
        // Five answers in two columns open rows at positions 0, 2 and 4.
        if (position % columns == 0) {
            if (position > 0) addLine(u"</tr>");
            addLine(u"<tr role=\"none\">");
        }
        const QuizAnswer& answer = *answers.get(position);
        if (answer.hasImage()) {
            writeAnswerButtonAsImage(position, answer, columns);
        } else {
            writeAnswerButtonAsText(position, answer, columns);
        }
    }
    // The last row is still open here. Five answers in two columns get one empty cell (5 % 2 is 1,
    // 6 % 2 is 0), and a full row gets none. Without answers no row was opened, so none may be
    // closed.
    if (answers.size() > 0) {
        for (std::int32_t position = answers.size(); position % columns != 0; ++position) addLine(u"<td role=\"none\"></td>");
        addLine(u"</tr>");
    }
    addLine(u"</table>");
}

// The position counts from 0 and is the same number as in the "answer-" id; only the spoken label
// of a picture counts from 1.
String QuizDisplayWriter::getOnClickAttr(std::int32_t position) {
    return String(u"onclick=\"selectQuizAnswer(") + String::number(position) + u")\"";
}

String QuizDisplayWriter::getAnswerRadioAttrs(std::int32_t position) {
    // The first answer holds the group's keyboard stop until the script moves it.
    return String(u" role=\"radio\" aria-checked=\"false\" tabindex=\"") + (position == 0 ? u"0" : u"-1") + u"\"";
}

void QuizDisplayWriter::writeAnswerButtonAsText(std::int32_t position, const QuizAnswer& answer,
                                                std::int32_t columnCount) {
    // Whole-number division: three columns get 33% each, and the remaining 1% is left to the
    // browser's table layout.
    addLine(String(u"<td role=\"none\" width=\"") + String::number(100 / columnCount) + u"%\">");
    addLine(String(u"<div class=\"quiz-answer\" id=\"answer-") + String::number(position) + u"\"" +
            getAnswerRadioAttrs(position) + u" " + getOnClickAttr(position) + u">" + formatText(answer.getText()) + u"</div>");
    addLine(u"</td>");
}

// Here the cell itself is the radio button and carries the id, whereas a text answer puts both on
// a div inside a purely presentational cell. The click handler sits on the picture.
void QuizDisplayWriter::writeAnswerButtonAsImage(std::int32_t position, const QuizAnswer& answer,
                                                 std::int32_t columnCount) {
    // A picture has no words of its own: the answer is named by its number.
    addLine(String(u"<td id=\"answer-") + String::number(position) + u"\"" + getAnswerRadioAttrs(position) +
            u" aria-label=\"" + numerals(position + 1) + u"\" width=\"" + String::number(100 / columnCount) +
            u"%\" style=\"padding:2%;\">");
    addLine(String(u"<img style=\"display:block;\" width=\"100%\" alt=\"\" ") + getOnClickAttr(position) +
            imageSourceAttribute(answer.getImageFilename()) + u">");
    addLine(u"</td>");
}

}  // namespace rizezivor
