// The pages around a quiz run: the intro and score pages, and the two pages that stand in place
// of a locked quiz.
#include "rizezivor/writer/QuizDisplayWriter.h"

#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/quiz/Quiz.h"

#include <algorithm>

namespace rizezivor {

using common::HtmlUtils;
using common::String;
using common::StringUtils;

namespace {

/// A book name shown as it stands (not as quiz text), escaped.
String quizBookName(const Book& book) {
    const String& name = book.getName();
    return name.isNull() ? String(u"") : HtmlUtils::escapePlainTextForHtml(name);
}

}  // namespace

// The link code goes into the id attribute as it stands, so it must be plain attribute text like
// the literals passed here. The label is a string id, looked up and escaped by pageString.
void QuizDisplayWriter::writeButton(const char16_t* linkCode, const String& labelId) {
    // A keyboard stop that Return and Space press (the page's script), as a click does.
    addLine(String(u"<div class=\"quiz-button\" id=\"") + linkCode + u"\" role=\"button\" tabindex=\"0\">" +
            pageString(labelId) + u"</div>");
}

// ---- Intro page ----

String QuizDisplayWriter::formatMultiLineText(const String& text) const {
    String result = formatText(HtmlUtils::escapePlainTextForHtml(text));
    // The two-character line end is replaced first; otherwise it would turn into two breaks.
    // "a\r\nb\rc" thus gets exactly two breaks. The break markup is added after escaping so that
    // it stays markup.
    return result.replace(u"\r\n", u"\n").replace(u'\r', u'\n').replace(u"\n", u"<br/>");
}

String QuizDisplayWriter::getHtmlForQuizIntroPage() {
    startPage(u"Quiz Intro", u"quiz quiz-intro");
    addLine(startDiv(u"", u"content"));
    addLine(div(u"quiz-intro-title", formatText(mBook->getName())));
    const String introduction = quiz().getIntroductionPageText();
    // A blank introduction leaves out its division altogether, and the start button follows the
    // title directly.
    if (StringUtils::isNotBlank(introduction)) {
        addLine(div(u"quiz-intro-text", formatMultiLineText(introduction)));
    }
    addLine(startDiv(u"quiz-button-block"));
    writeButton(u"Q-START", RizezivorStringId::QUIZ_BUTTON_START);
    addLine(endDiv());
    addLine(endDiv());
    endPage();
    return getHtml();
}

// ---- Score page ----

String QuizDisplayWriter::getHtmlForScorePage() {
    const Quiz& run = quiz();
    const common::Features& features = run.getFeatures();
    startPage(u"Score Page", u"quiz");
    addLine(startDiv(u"", u"content"));

    // The quiz's own message wins when it is not blank; otherwise the interface string stands in.
    // Both then pass through formatText, so the two sources are escaped alike. The message after
    // the score follows the same rule.
    String before = features.getValue(String(Quiz::FEATURE_SCORE_PAGE_MESSAGE_BEFORE));
    if (StringUtils::isBlank(before)) before = getString(RizezivorStringId::QUIZ_SCORE_PAGE_MESSAGE_BEFORE);
    addLine(div(u"quiz-score-before", formatText(before)));

    addLine(div(u"quiz-score-block", span(u"quiz-score", numerals(run.getCurrentScore()))));

    String after = features.getValue(String(Quiz::FEATURE_SCORE_PAGE_MESSAGE_AFTER));
    if (StringUtils::isBlank(after)) after = getString(RizezivorStringId::QUIZ_SCORE_PAGE_MESSAGE_AFTER);
    // The placeholder is filled before formatting and stands for the number of questions: with 10
    // questions, "out of %n%" becomes "out of 10".
    if (after.contains(u"%n%")) after = after.replace(u"%n%", String::number(run.getQuestions().size()).view());
    addLine(div(u"quiz-score-after", formatText(after)));

    const String commentary = run.getCommentaries().getCommentaryForScore(run.getCurrentScore());
    if (StringUtils::isNotBlank(commentary)) addLine(div(u"quiz-score-commentary", formatText(commentary)));

    writeScorePageButtons();
    addLine(endDiv());
    endPage();
    return getHtml();
}

bool QuizDisplayWriter::hasNextQuiz() const {
    return Book::isQuizBook(mBookCollection->getNextBook(mBook.get()).get());
}

void QuizDisplayWriter::writeScorePageButtons() {
    struct Button {
        const char16_t* linkCode;
        // Points at the string id instead of copying it, which works because the ids are static
        // and outlive the list.
        const String* labelId;
    };
    std::vector<Button> buttons;
    const bool passed = quiz().isCurrentScorePassed();
    // A passed run offers the next quiz if there is one, and a failed run offers another try even
    // when a next quiz exists. A passed run with no next quiz gets neither button.
    if (hasNextQuiz() && passed) {
        buttons.push_back({u"Q-NEXT-QUIZ", &RizezivorStringId::QUIZ_BUTTON_NEXT_QUIZ});
    } else if (!passed) {
        buttons.push_back({u"Q-TRY-AGAIN", &RizezivorStringId::QUIZ_BUTTON_TRY_AGAIN});
    }
    if (mLibrary->hasContentsScreen()) {
        buttons.push_back({u"Q-CONTENTS", &RizezivorStringId::QUIZ_BUTTON_RETURN_TO_CONTENTS});
    }
    // Reached with no buttons after a passed run with no next quiz in an app without a contents
    // screen; no empty block is written then.
    if (buttons.empty()) return;
    addLine(startDiv(u"quiz-button-block"));
    for (const Button& button : buttons) writeButton(button.linkCode, *button.labelId);
    addLine(endDiv());
}

// ---- Access keypad ----

String QuizDisplayWriter::getHtmlForKeypadWhenLocked() {
    startPage(u"Quiz Locked", u"quiz-keypad");
    addLine(startDiv(u"", u"quiz-keypad-container"));
    addLine(div(u"quiz-keypad-title", quizBookName(*mBook)));
    addLine(div(u"quiz-keypad-message", pageString(RizezivorStringId::QUIZ_ACCESS_CODE_MESSAGE)));
    addLine(u"<input id=\"input-box\" readonly/>");
    addLine(startDiv(u"quiz-keypad", u"keypad"));
    auto key = [this](const String& onClick, const String& label) {
        // Both arguments are inserted as they stand: the call must contain no double quote, and
        // the label may be markup, which is why the picture keys escape their addresses
        // themselves.
        addLine(String(u"<button class=\"quiz-keypad-button\" onclick=\"") + onClick + u"\">" + label + u"</button>");
    };
    for (int digit = 1; digit <= 9; ++digit) {
        key(String(u"addNumber(") + String::number(digit) + u")", String::number(digit));
    }
    key(u"backspaceInput()", String(u"<img src=\"") + HtmlUtils::escapeHtml(getBackspaceImage()) + u"\">");
    key(u"addNumber(0)", u"0");
    key(u"unlock()", String(u"<img src=\"") + HtmlUtils::escapeHtml(getUnlockImage()) + u"\">");
    addLine(endDiv());
    addLine(endDiv());
    endPage();
    return getHtml();
}

// ---- Quizzes to pass first ----

std::vector<Book*> QuizDisplayWriter::getQuizzesToPassFirst(const BookCollection& collection, Book& book) {
    // The result does not own its books, so they must stay alive while it is used. The starting
    // book is never in it, because the walk ends on coming back to it.
    std::vector<Book*> chain;
    Book* current = &book;
    while (Book::isQuizBook(current)) {
        Quiz& currentQuiz = current->getQuiz();
        if (currentQuiz.getAccessType() != QuizAccessType::AFTER) break;
        auto previous = collection.getBook(currentQuiz.getAccessAfterBookId());
        if (!previous) break;
        // A chain that comes back to a book already met ends there.
        if (previous.get() == &book || std::find(chain.begin(), chain.end(), previous.get()) != chain.end()) break;
        // A passed quiz ends the walk without being listed, and nothing behind it is looked at. If
        // D follows C, C follows B, B follows A, and only A is passed, the walk from D gives B,
        // then C.
        if (Book::isQuizBook(previous.get()) && previous->getQuiz().isPassed()) break;
        // Inserting at the front turns the backward walk into the order in which the quizzes are
        // to be taken.
        chain.insert(chain.begin(), previous.get());
        current = previous.get();
    }
    return chain;
}

String QuizDisplayWriter::getHtmlForNeedToPassOtherQuizFirst(const BookCollection& collection, Book& book) {
    startPage(u"Quiz Locked", u"quiz-locked");
    addLine(div(u"quiz-locked-title", quizBookName(book)));
    addLine(div(u"quiz-locked-message", pageString(RizezivorStringId::QUIZ_ACCESS_AFTER_MESSAGE)));
    // With an empty chain the page shows just the title and the message.
    for (const Book* first : getQuizzesToPassFirst(collection, book)) {
        addLine(div(u"quiz-locked-name", quizBookName(*first)));
    }
    endPage();
    return getHtml();
}

}  // namespace rizezivor
