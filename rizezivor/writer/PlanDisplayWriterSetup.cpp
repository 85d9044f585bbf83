// The plan setup pages: one page per setup question, and the page that ends a setup flow.

#include "rizezivor/writer/PlanDisplayWriter.h"

#include "common/config/CommonStringId.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "common/writer/PageEscapes.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanSetupQuestion.h"
#include "rizezivor/plans/PlanSetupType.h"

namespace rizezivor {

using common::HtmlUtils;
using common::PageEscapes;
using common::String;
using common::StringUtils;

namespace {

/// An interface string as page text: escaped, and "~" (a non-breaking space in the strings) joined.
String planSetupText(const String& text) {
    // Escaping comes first: the entity put in for "~" starts with an ampersand, which a later
    // escape would turn into visible text. A null text gives an empty string.
    return HtmlUtils::escapeHtml(StringUtils::nullToEmpty(text)).replace(u"~", u"&nbsp;");
}

} // namespace

// The page is built in reading order: question, answers, Next button, script. The script stays
// last because its closing lines look for the divisions as soon as they run, and at that moment
// the browser knows just the elements written above them.
String PlanDisplayWriter::getHtmlForPlanSetupQuestion(Plan&, PlanSetupQuestion& question) {
    start(u"plan-setup");
    addLine(String(u"<div class=\"plan-setup-question\" id=\"plan-setup-question\">") +
            planSetupText(getString(question.getQuestionStringId())) + u"</div>");
    const auto& kind = question.getAnswers().getAnswerType();
    // The answers are read as one group, named by the question.
    addLine(String(u"<div class=\"plan-setup-answers\" role=\"") +
            (kind == PlanSetupAnswerType::RADIO_BUTTONS ? u"radiogroup" : u"group") +
            u"\" aria-labelledby=\"plan-setup-question\">");
    // The kind picks one writer for the inside of the group. A kind other than these four would
    // leave the group empty, yet the page would still get its Next button and script.
    if (kind == PlanSetupAnswerType::RADIO_BUTTONS) {
        addPlanSetupRadioButtons(question);
    } else if (kind == PlanSetupAnswerType::CHECKBOXES) {
        addPlanSetupCheckboxes(question);
    } else if (kind == PlanSetupAnswerType::DATE) {
        addPlanSetupDate(question);
    } else if (kind == PlanSetupAnswerType::TIME) {
        addPlanSetupTime(question);
    }
    addLine(u"</div>");
    // This button has neither the answer class nor a date or time class, so the listener loop in
    // writeJavaScriptAtEndOfSetupQuestion passes it over.
    addLine(String(u"<div class=\"plan-button\" id=\"PLAN-next\"") + KEY_STOP + u">" +
            planSetupText(getString(common::CommonStringId::BUTTON_NEXT)) + u"</div>");
    addLine(u"");
    addLine(u"<script>");
    writeJavaScriptAtEndOfSetupQuestion(question);
    writeJavaScriptForButtonHandling();
    addLine(u"</script>");
    endBody();
    endHtml();
    return getHtml();
}

void PlanDisplayWriter::addPlanSetupRadioButtons(const PlanSetupQuestion& question) { addPlanSetupChoices(question, true); }

void PlanDisplayWriter::addPlanSetupCheckboxes(const PlanSetupQuestion& question) { addPlanSetupChoices(question, false); }

// Both choice kinds share this markup; the flag selects the id prefix, the role and the pictures.
// Each id has a two-character prefix before the position, which is what onClickItem cuts off. For
// the third check box the row is "C-2" and its picture "I-2", so a tap on either yields "2" and
// sends "C-2". A prefix of another length would break that.
void PlanDisplayWriter::addPlanSetupChoices(const PlanSetupQuestion& question, bool radio) {
    const char16_t* control = isRTL() ? u"plan-setup-answer-radio-right" : u"plan-setup-answer-radio-left";
    int position = 0;
    for (const auto& answer : question.getAnswers()) {
        // Positions count from 0 in the order of getAnswers(). The link code carries this number
        // and not the answer itself, so the code that receives it has to count the answers in the
        // same order.
        const String n = String::number(position++);
        // A ready text (the formatted yes answer, a weekday name) comes back unchanged from the lookup.
        const String label = planSetupText(getString(answer->getAnswerStringId()));
        const String image = radio ? getRadioButtonImageFilename(answer->isSelected()) : getCheckboxImageFilename(answer->isSelected());
        // A keyboard stop read as the radio button or check box its picture draws, named by its words.
        addLine(String(u"<div class=\"plan-setup-answer\" id=\"") + (radio ? u"R-" : u"C-") + n + u"\" role=\"" +
                (radio ? u"radio" : u"checkbox") + u"\" aria-checked=\"" + (answer->isSelected() ? u"true" : u"false") +
                u"\" tabindex=\"0\">");
        addLine(String(u"<div class=\"") + control + u"\">");
        // The empty alternative text keeps the picture out of what is read aloud, since the row
        // already gives its role, state and words.
        addLine(String(u"<span><img id=\"I-") + n + u"\" src=\"" + HtmlUtils::escapeHtml(StringUtils::nullToEmpty(image)) +
                u"\" alt=\"\"></span>");
        addLine(u"</div>");
        // This division has no id on purpose of the click path: a tap on the words climbs past it
        // to the row, whose id holds the position.
        addLine(String(u"<div class=\"plan-setup-answer-name\">") + label + u"</div>");
        addLine(u"</div>");
    }
}

void PlanDisplayWriter::addPlanSetupDate(const PlanSetupQuestion& question) {
    // The stored answer text is parsed into a date and formatted again, so the text on the page
    // can differ from the text that is stored.
    const String shown = formatDateForDisplay(convertStringToDate(question.getAnswers().getAnswerText()));
    addLine(u"<div class=\"plan-setup-answer-center\">");
    addLine(String(u"<div class=\"plan-setup-answer-date\" id=\"PLAN-date\"") + KEY_STOP + u">" + HtmlUtils::escapeHtml(shown) +
            u"</div>");
    addLine(u"</div>");
}

void PlanDisplayWriter::addPlanSetupTime(const PlanSetupQuestion& question) {
    addLine(u"<div class=\"plan-setup-answer-center\">");
    // Unlike the date, the time is shown just as it is stored, with escaping only; a null answer
    // shows an empty field. The id is sent whole as the link code by onClickDateTimeItem.
    addLine(String(u"<div class=\"plan-setup-answer-time\" id=\"PLAN-time\"") + KEY_STOP + u">" +
            HtmlUtils::escapeHtml(StringUtils::nullToEmpty(question.getAnswers().getAnswerText())) + u"</div>");
    addLine(u"</div>");
}

void PlanDisplayWriter::writeJavaScriptAtEndOfSetupQuestion(const PlanSetupQuestion& question) {
    const auto& type = question.getAnswers().getAnswerType();
    // The event target is the innermost element tapped, often one without an id, so the handler
    // climbs to the nearest element that has one before it takes the position from it.
    addLines({
        u"function onClickItem(event) {",
        u"    var element = event.target;",
        u"    while (element && !element.id) element = element.parentElement;",
        u"    if (!element) return;",
        u"    var answer = element.id.substring(2);",
    });
    if (type == PlanSetupAnswerType::RADIO_BUTTONS) {
        // One choice excludes the others, so every picture is redrawn before the code is sent.
        // With three answers and a tap on "1", positions 0 and 2 are cleared and 1 is set. The
        // index is turned into text because the tapped position is a piece of an id.
        addLines({
            u"    var images = document.getElementsByTagName('img');",
            u"    for (var i = 0; i < images.length; i++) changeRadioButton(i, String(i) == answer);",
            u"    window.location = 'R-' + answer;",
        });
    } else if (type == PlanSetupAnswerType::CHECKBOXES) {
        // A tap on a check box only sends its code. The picture and the checked state stay as they
        // are until something calls changeCheckbox.
        addLine(u"    window.location = 'C-' + answer;");
    }
    // The first brace closes onClickItem whatever the answer kind. For a date or time question the
    // function is therefore complete but sends nothing.
    addLines({
        u"}",
        u"function onClickDateTimeItem(event) {",
        u"    var element = event.target;",
        u"    while (element && !element.id) element = element.parentElement;",
        u"    if (element) window.location = element.id;",
        u"}",
    });
    // The picture and the state assistive technology reads change together.
    auto swapper = [&](const char16_t* name, const char16_t* prefix, const String& checked, const String& unchecked) {
        addLine(String(u"function ") + name + u"(position, checked) {");
        addLine(u"    var image = document.getElementById('I-' + position);");
        // jsStringLiteral supplies the whole literal, so no quotes are added around the file names
        // here, while the fixed prefix below gets its quotes by hand.
        addLine(String(u"    if (image) image.src = checked ? ") + PageEscapes::jsStringLiteral(checked) + u" : " +
                PageEscapes::jsStringLiteral(unchecked) + u";");
        // Picture and row are looked up separately and each is skipped when absent, so a position
        // beyond the last answer changes nothing.
        addLine(String(u"    var answer = document.getElementById('") + prefix + u"' + position);");
        addLine(u"    if (answer) answer.setAttribute('aria-checked', checked ? 'true' : 'false');");
        addLine(u"}");
    };
    // Both functions are written for every answer kind, so the page has them under the same names
    // whichever question it shows.
    swapper(u"changeRadioButton", u"R-", getRadioButtonImageFilename(true), getRadioButtonImageFilename(false));
    swapper(u"changeCheckbox", u"C-", getCheckboxImageFilename(true), getCheckboxImageFilename(false));
    // Listeners on the answers and the date and time fields only (not on the divisions inside an
    // answer or around them), so that one tap sends one code: a check box's code switches it.
    addLines({
        u"var divisions = document.getElementsByTagName('div');",
        u"for (var i = 0; i < divisions.length; i++) {",
        u"    var classes = divisions[i].classList;",
        u"    if (classes.contains('plan-setup-answer-date') || classes.contains('plan-setup-answer-time')) {",
        u"        divisions[i].addEventListener('click', onClickDateTimeItem);",
        u"    } else if (classes.contains('plan-setup-answer')) {",
        u"        divisions[i].addEventListener('click', onClickItem);",
        u"    }",
        u"}",
    });
}

String PlanDisplayWriter::getHtmlForPlanSetupCompleted(Plan&, PlanSetupType type) {
    start(u"plan-setup");
    // The title and the message below are chosen by the same test and have to stay in step. Any
    // type other than START and DATES gets the reminder texts.
    const String& title = type == PlanSetupType::START   ? RizezivorStringId::PLANS_SETUP_START_COMPLETED_TITLE
                          : type == PlanSetupType::DATES ? RizezivorStringId::PLANS_SETUP_DATES_COMPLETED_TITLE
                                                         : RizezivorStringId::PLANS_SETUP_REMINDER_COMPLETED_TITLE;
    const String& message = type == PlanSetupType::START   ? RizezivorStringId::PLANS_SETUP_START_COMPLETED_MESSAGE
                            : type == PlanSetupType::DATES ? RizezivorStringId::PLANS_SETUP_DATES_COMPLETED_MESSAGE
                                                           : RizezivorStringId::PLANS_SETUP_REMINDER_COMPLETED_MESSAGE;
    addLine(String(u"<div class=\"plan-setup-title\">") + planSetupText(getString(title)) + u"</div>");
    addLine(String(u"<div class=\"plan-setup-message\">") + planSetupText(getString(message)) + u"</div>");
    addLine(String(u"<div class=\"plan-button\" id=\"PLAN-continue\"") + KEY_STOP + u">" +
            planSetupText(getString(common::CommonStringId::BUTTON_CONTINUE)) + u"</div>");
    addLine(u"<script>");
    // Only the button script is needed: this page has no answers or date and time fields to attach
    // listeners to.
    writeJavaScriptForButtonHandling();
    addLine(u"</script>");
    endBody();
    endHtml();
    return getHtml();
}

} // namespace rizezivor
