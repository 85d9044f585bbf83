// The style sheet and the page script that every quiz page carries in its head.
#include "rizezivor/writer/QuizDisplayWriter.h"

#include "common/config/CommonStyleName.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/text/StringUtils.h"
#include "common/writer/PageEscapes.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/tables/pageScriptQuiz.h"
#include "rizezivor/writer/display/PageScript.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

/// True for a colour text that can stand in a declaration as it is: a name, a hex colour or
/// a function such as rgba(...). Anything else could end the rule or the style element.
bool isPlainQuizColor(const String& color) {
    // Checks characters, not colour syntax: "rgba(0,0,0,0.5)" passes and so would an unknown name,
    // while "red; }" fails at the semicolon. Quotes, braces, angle brackets, slashes and non-ASCII
    // letters fail too. An empty text passes, which is why the caller tests for blank separately.
    for (char16_t c : color.view()) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'#' || c == u'(' || c == u')' || c == u',' || c == u'.' || c == u'%' || c == u' ' ||
                           c == u'-';
        if (!plain) return false;
    }
    return true;
}

/// The digit table of the script as the file has it, replaced per page by the book's numerals.
constexpr std::u16string_view kQuizDigitsPlaceholder = u"['0','1','2','3','4','5','6','7','8','9']";

}  // namespace

// An undefined, blank or rejected colour gives the default. The default itself is returned
// unchecked, so pass a literal that is valid CSS.
String QuizDisplayWriter::getColorString(const common::ColorDefs& colorDefs, const String& theme,
                                         const String& colorName, const String& defaultColor) {
    const String color = colorDefs.getColorStringFromName(colorName, theme);
    if (StringUtils::isBlank(color) || !isPlainQuizColor(color)) return defaultColor;
    return color;
}

void QuizDisplayWriter::writeStyles() {
    startStyle();
    writeCssElements();
    endStyle();
}

// The order matters to the cascade: where selectors weigh the same, the later rule wins, so the
// fixed rules at the end prevail over the configured styles.
void QuizDisplayWriter::writeCssElements() {
    Config& config = mLibrary->getConfig();
    writeFontsToCss(config.getFonts(), getFontDir(), getHtmlStringBuilder());
    writeConfiguredStyles();
    addLine(u"#content {");
    // An HTML export is read in a browser window, so its column is limited to 500px; other export
    // types use the full width and turn off the flash on tap instead.
    if (getExportType() == common::ExportType::HTML) {
        addLine(u"    max-width: 500px;");
    } else {
        addLine(u"    -webkit-tap-highlight-color: rgba(0,0,0,0);");
        addLine(u"    -webkit-tap-highlight-color: transparent;");
    }
    addLine(u"}");
    addLine(u"");
    writeFixedRules();
}

void QuizDisplayWriter::writeConfiguredStyles() {
    Config& config = mLibrary->getConfig();
    const common::CssRuleStyle ruleStyle = getExportType() == common::ExportType::HTML
                                               ? common::CssRuleStyle::MULTI_LINE
                                               : common::CssRuleStyle::SINGLE_LINE;
    const String theme = config.getCurrentColorTheme();
    String buffer;
    // Null styles, nameless styles and those of the user interface give no rule. One buffer is
    // lent to each getCssRule call, and the result is added before the next call can reuse it.
    for (const auto& style : config.getStyles()) {
        if (!style || StringUtils::isBlank(style->getName()) ||
            common::CommonStyleName::isUserInterfaceStyle(style->getName())) {
            continue;
        }
        addLine(style->getCssRule(&config.getColorDefs(), theme, ruleStyle, buffer));
    }
}

void QuizDisplayWriter::writeFixedRules() {
    Config& config = mLibrary->getConfig();
    const common::ColorDefs& colorDefs = config.getColorDefs();
    const String theme = config.getCurrentColorTheme();
    // These names are looked up in the current theme, each with a fallback that keeps the rule
    // valid. The wrong-answer colour serves twice: for incorrect cells and for the timer bar when
    // time is urgent.
    const String answer = getColorString(colorDefs, theme, u"QuizAnswerBackgroundColor", u"gray");
    const String text = getColorString(colorDefs, theme, u"TextColor", u"black");
    const String right = getColorString(colorDefs, theme, u"QuizRightAnswerBackgroundColor", u"green");
    const String wrong = getColorString(colorDefs, theme, u"QuizWrongAnswerBackgroundColor", u"red");
    const String font = u"font-family: Roboto, Arial, Helvetica; font-weight: 600; font-size: 16px;";
    // The address ends up inside a quoted CSS string, so it is escaped for that context; a bare
    // apostrophe would otherwise end the string early.
    auto imageUrl = [](const String& address) {
        return String(u"url('") + common::PageEscapes::escapeCssString(address) + u"')";
    };

    // This hides the explanation box and the next button until the class is removed. It is a weak
    // selector: a display declaration in the more specific div.quiz-next-button rule would defeat
    // it.
    addLine(u".hidden { display: none; }");
    addLine(String(u".arrow-ltr { background-image: ") + imageUrl(getNextArrowImage(false)) + u"; }");
    addLine(String(u".arrow-rtl { background-image: ") + imageUrl(getNextArrowImage(true)) + u"; }");
    // Keep the separate background properties. The background shorthand resets the image, and as
    // this selector outweighs .arrow-ltr and .arrow-rtl, the arrow would disappear.
    addLine(u"div.quiz-next-button { text-align: center; width: 60px; height: 50px; margin: auto; margin-top: 30px; "
            u"padding-left: 16px; padding-right: 16px; border: 1px solid; border-radius: 10px; "
            u"background-color: white; background-position: center; background-repeat: no-repeat; }");
    addLine(u".quiz-button-block { margin-top: 30px; }");
    // The control that has the keyboard is ringed (the answers, the next and page buttons).
    addLine(u"[role=\"radio\"]:focus-visible, [role=\"button\"]:focus-visible { outline: 3px solid "
            u"-webkit-focus-ring-color; outline-offset: 2px; }");
    addLine(u".quiz-intro-title { margin-top: 40px; font-size: 140%; font-weight: bold; text-align: center; }");
    addLine(u".quiz-intro-text { margin-top: 30px; line-height: 1.45; }");
    addLine(u"body.quiz-intro .quiz-button-block { text-align: center; }");
    addLine(u"");
    // The header is fixed and takes no room in the flow, so the body must make way for it. At
    // minimum heights a header with the status row needs 8 + 34 + 6 + 8 + 6 = 62px, and one with
    // only the timer is held at 56px; 66px clears both.
    addLine(u"body.quiz-status, body.quiz-timed { padding-top: 66px; }");
    addLine(u"#quiz-header { position: fixed; top: 0; left: 0; right: 0; min-height: 56px; z-index: 10000; "
            u"padding: 8px 12px 6px 12px; box-sizing: border-box; background: rgba(255,255,255,0.96); "
            u"box-shadow: 0 1px 4px rgba(0,0,0,0.18); }");
    addLine(u".quiz-header-main { display: flex; align-items: center; justify-content: space-between; "
            u"min-height: 34px; }");
    addLine(String(u".quiz-header-progress { color: ") + text + u"; " + font + u" }");
    // The number of columns is not here: writeQuizQuestionStatusRow sets it inline, as it depends
    // on the run.
    addLine(u"#quiz-question-status-row { height: 8px; margin-top: 6px; display: grid; border-radius: 4px; "
            u"background: #9e9e9e; }");
    addLine(u".quiz-question-status-cell { position: relative; height: 8px; box-sizing: border-box; "
            u"border-right: 1px solid rgba(255,255,255,0.75); }");
    addLine(u".quiz-question-status-cell:last-child { border-right: none; }");
    // The four state names are those that writeQuizQuestionStatusRow puts on the cells; a change
    // to one must be made in both places.
    addLine(String(u".quiz-question-status-cell.correct { background: ") + right + u"; }");
    addLine(String(u".quiz-question-status-cell.incorrect { background: ") + wrong + u"; }");
    addLine(u".quiz-question-status-cell.unanswered { background: #9e9e9e; }");
    addLine(u".quiz-question-status-cell.not-reached { background: #d6d6d6; }");
    // The current question's cell is marked inside the bar: a mark below it read as a stray dot.
    addLine(u".quiz-question-status-cell.current { box-shadow: inset 0 0 0 2px rgba(0,0,0,0.7); }");
    // The relative position anchors the countdown laid over the bar, and the hidden overflow clips
    // the bar to the rounded ends.
    addLine(u"#quiz-timing-progress-container { position: relative; width: 86px; height: 30px; border-radius: 15px; "
            u"background: rgba(0,0,0,0.12); overflow: hidden; transition: background-color 0.2s; }");
    addLine(String(u"#quiz-timing-progress { width: 0%; height: 100%; background: ") + answer +
            u"; transition: width 0.1s linear, background-color 0.2s; }");
    // A state class on the container is enough to recolour the bar inside it, because these
    // selectors outweigh the plain id rules.
    addLine(u"#quiz-timing-progress-container.warning { background: rgba(246,195,67,0.22); }");
    addLine(u"#quiz-timing-progress-container.warning #quiz-timing-progress { background: #f6c343; }");
    addLine(u"@keyframes quiz-timer-urgent-pulse { 0% { transform: scale(1); } 50% { transform: scale(1.04); } "
            u"100% { transform: scale(1); } }");
    addLine(u"#quiz-timing-progress-container.urgent { background: rgba(183,28,28,0.18); }");
    // The pulse needs both classes, so an urgent timer that is not active stays still.
    addLine(u"#quiz-timing-progress-container.urgent.active { animation: quiz-timer-urgent-pulse 0.8s ease-in-out "
            u"infinite; }");
    addLine(String(u"#quiz-timing-progress-container.urgent #quiz-timing-progress { background: ") + wrong + u"; }");
    addLine(String(u"#quiz-timing-countdown { position: absolute; top: 0; left: 0; right: 0; height: 30px; "
                   u"line-height: 30px; text-align: center; color: ") +
            text + u"; " + font + u" }");
    // Outweighs the text colour set just above, so that the digits stand out against the
    // wrong-answer colour.
    addLine(u"#quiz-timing-progress-container.urgent #quiz-timing-countdown { color: white; }");
    addLine(u"");
    // The rules from here on are tied to the keypad body class, which keeps them off the question
    // pages that share this sheet.
    addLine(u"body.quiz-keypad { margin: 0; padding: 0; font-family: Arial, sans-serif; }");
    addLine(u"body.quiz-keypad #quiz-keypad-container { position: fixed; top: 0; left: 0; right: 0; bottom: 0; }");
    addLine(u"body.quiz-keypad .quiz-keypad-message { width: 90%; box-sizing: border-box; margin-left: auto; "
            u"margin-right: auto; }");
    addLine(u"body.quiz-keypad #input-box { display: block; width: 90%; box-sizing: border-box; font-size: 30px; "
            u"text-align: center; padding: 10px; border: 1px solid; background: white; margin-left: auto; "
            u"margin-right: auto; }");
    addLine(u"body.quiz-keypad #keypad { position: absolute; bottom: 0; left: 0; right: 0; padding: 10px; "
            u"box-sizing: border-box; }");
    // Three buttons fit in a row: each takes 30% plus two margins of 1%, so three use 96%. The
    // remaining 4% absorbs the gaps between inline blocks, and a fourth button wraps.
    addLine(u"body.quiz-keypad .quiz-keypad-button { width: 30%; height: 60px; margin: 5px 1%; padding: 0; "
            u"font-size: 30px; line-height: 60px; border: none; background: white; display: inline-block; "
            u"vertical-align: top; transition: background-color 0.2s; }");
    addLine(u"body.quiz-keypad .quiz-keypad-button img { width: 24px; height: 24px; vertical-align: middle; }");
    addLine(u"body.quiz-keypad .quiz-keypad-button:active { background: #dddddd; }");
}

void QuizDisplayWriter::writeJavaScript() {
    // Built at the first call and then shared by all later pages. What depends on the page, the
    // digit array, is therefore passed to appendTo and never stored in the script object.
    static const PageScript script(tables::pageScriptQuiz());
    addLine(u"");
    addLine(u"<script>");
    script.appendTo(getHtmlStringBuilder(), String(kQuizDigitsPlaceholder), getQuizTimingDigitsJavaScriptArray());
    addLine(u"</script>");
}

}  // namespace rizezivor
