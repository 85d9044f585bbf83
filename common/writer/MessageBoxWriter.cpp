/*
 * Builds the page from top to bottom: styles in the head, then a body block with the texts,
 * progress image and checkboxes, then a footer with the buttons, and the script last. The
 * plain-text overloads escape their input and end in the Markup overload, which does the writing.
 * Ids and class names tie the parts together: the script finds buttons, checkboxes and the
 * progress image by the names that the HTML methods give them, so both sides must change together.
 * Direction, colour theme and captions are read while writing, so a page keeps the values it was
 * written with.
 */
#include "common/writer/MessageBoxWriter.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/config/CommonStringId.h"
#include "common/config/PropertyName.h"
#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "common/writingsystem/WritingSystem.h"

#include <algorithm>

namespace common {

namespace {

// Both orders hold the same eight types. The page is written by walking one of them, so a type
// missing from a list would get no button in that direction.
const ButtonType kLeftToRightOrder[] = {ButtonType::CANCEL,    ButtonType::OK,    ButtonType::NO,
                                        ButtonType::NO_THANKS, ButtonType::YES,   ButtonType::CLOSE,
                                        ButtonType::DELETE,    ButtonType::SIGN_OUT};
const ButtonType kRightToLeftOrder[] = {ButtonType::CLOSE, ButtonType::YES,    ButtonType::NO_THANKS,
                                        ButtonType::NO,    ButtonType::OK,     ButtonType::DELETE,
                                        ButtonType::SIGN_OUT, ButtonType::CANCEL};

// The handlers climb from the tapped element to the nearest one with an id, because a tap may land
// on a child. For a checkbox the first run of digits in that id is the index: a tap on the picture
// finds "checkbox-image-2", a tap on the caption climbs to "checkbox-2", and both give 2.
// measureHeight reports the largest of the summed block heights, the footer's lower edge and the
// scroll height, rounded up so that no fraction of a pixel is cut off.
const char16_t* const kScriptStart[] = {
    u"function onClickButton(e) {",
    u"    var element = e.target;",
    u"    while (element && !element.id) {",
    u"        element = element.parentElement;",
    u"    }",
    u"    if (element) {",
    u"        window.location.href = 'button-' + element.id;",
    u"    }",
    u"}",
    u"",
    u"function onClickCheckbox(e) {",
    u"    var element = e.target;",
    u"    while (element && !element.id) {",
    u"        element = element.parentElement;",
    u"    }",
    u"    var digits = element ? element.id.match(/[0-9]+/) : null;",
    u"    if (!digits) {",
    u"        return;",
    u"    }",
    u"    var index = digits[0];",
    u"    var checked = !isCheckboxChecked(index);",
    u"    changeCheckbox(index, checked);",
    u"    window.location.href = (checked ? 'checkbox-checked-' : 'checkbox-unchecked-') + index;",
    u"}",
    u"",
    u"function measureHeight() {",
    u"    var body = document.getElementById('message-body');",
    u"    var footer = document.getElementById('message-footer');",
    u"    var height = body.offsetHeight + footer.offsetHeight;",
    u"    var footerBottom = footer.getBoundingClientRect().bottom;",
    u"    var scrollHeight = Math.max(document.body.scrollHeight, document.documentElement.scrollHeight);",
    u"    var result = Math.ceil(Math.max(height, footerBottom, scrollHeight));",
    u"    window.location.href = 'measure-height-' + result;",
    u"}",
    u"",
    u"function updateProgress(percent) {",
    u"    document.getElementById('progress').src = 'progress_' + padWithZeros(percent, 3) + '.png';",
    u"}",
    u"",
};

// The picture is set before the counter moves, so the names run from progress_i000.png in steps of
// 5 to progress_i165.png; the next value, 170, exceeds progressMax and returns to 0. The variables
// come from kIndeterminateTimer, so both arrays must be written together.
const char16_t* const kIndeterminateFunctions[] = {
    u"function updateIndeterminateProgress() {",
    u"    document.getElementById('progress').src = 'progress_i' + padWithZeros(progressCounter, 3) + '.png';",
    u"    progressCounter += 5;",
    u"    if (progressCounter > progressMax) {",
    u"        progressCounter = 0;",
    u"    }",
    u"}",
    u"",
    u"function stopIndeterminateProgress() {",
    u"    clearInterval(progressTimer);",
    u"}",
    u"",
};

// Pads picture numbers to three digits: 7 gives 007, 45 gives 045 and 100 stays 100. The checkbox
// test searches for "unchecked" because "checked" is part of both class names and would match
// either state.
const char16_t* const kHelperFunctions[] = {
    u"function padWithZeros(value, length) {",
    u"    if (value < 10) {",
    u"        return '00' + value;",
    u"    }",
    u"    if (value < 100) {",
    u"        return '0' + value;",
    u"    }",
    u"    return '' + value;",
    u"}",
    u"",
    u"function isCheckboxChecked(index) {",
    u"    return document.getElementById('checkbox-image-' + index).className.indexOf('unchecked') === -1;",
    u"}",
    u"",
};

// Runs as soon as the script is read, so the buttons and checkboxes must already stand above it in
// the page. The class is compared as a whole: an element given a second class would no longer get
// its handler.
const char16_t* const kListeners[] = {
    u"var buttons = document.getElementsByTagName('button');",
    u"for (var i = 0; i < buttons.length; i++) {",
    u"    if (buttons[i].className === 'message-button') {",
    u"        buttons[i].addEventListener('click', onClickButton);",
    u"    }",
    u"}",
    u"var divs = document.getElementsByTagName('div');",
    u"for (var j = 0; j < divs.length; j++) {",
    u"    if (divs[j].className === 'message-checkbox') {",
    u"        divs[j].addEventListener('click', onClickCheckbox);",
    u"    }",
    u"}",
};

// Waits for the load event, then shows one picture every 100 ms; the 34 pictures from 0 to 165
// make a round of about 3.4 seconds. The timer is kept so that stopIndeterminateProgress can end
// it.
const char16_t* const kIndeterminateTimer[] = {
    u"var progressCounter = 0;",
    u"var progressMax = 165;",
    u"var progressTimer = null;",
    u"window.addEventListener('load', function() {",
    u"    progressTimer = setInterval(updateIndeterminateProgress, 100);",
    u"});",
};

bool contains(const MessageBoxWriter::ButtonTypes& buttons, ButtonType type) {
    return std::find(buttons.begin(), buttons.end(), type) != buttons.end();
}

} // namespace

MessageBoxWriter::MessageBoxWriter(std::shared_ptr<AppDefinition> appDefinition)
    : BaseWriter(), mApp(std::move(appDefinition)) {}

String MessageBoxWriter::writeMessageAsHtml(const String& title, const String& message) {
    ButtonTypes ok{ButtonType::OK};
    return writeMessageAsHtml(title, message, nullptr, &ok, ProgressBarType::NONE);
}

// Escapes each text exactly once, here, since the Markup overload writes what it gets unchanged.
// Null captions are passed on as null.
String MessageBoxWriter::writeMessageAsHtml(const String& title, const String& message,
                                            const StringList* checkboxCaptions, const ButtonTypes* buttons,
                                            ProgressBarType progressType) {
    std::vector<Markup> captions;
    if (checkboxCaptions) {
        for (const String& caption : *checkboxCaptions) captions.push_back(Markup::fromText(caption));
    }
    return writeMessageAsHtml(Markup::fromText(title), Markup::fromText(message),
                              checkboxCaptions ? &captions : nullptr, buttons, progressType);
}

String MessageBoxWriter::writeMessageAsHtml(const Markup& title, const Markup& message,
                                            const std::vector<Markup>* checkboxCaptions, const ButtonTypes* buttons,
                                            ProgressBarType progressType) {
    bool rtl = isRTL();
    startHtml();
    startHead();
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    addLine(u"<style type=\"text/css\">");
    writeCssElements();
    addLine(u"</style>");
    endHead();
    startBody(u"message");
    addLine(startDiv(u"message-body", u"message-body"));
    addLine(div(u"message-header", u""));
    if (StringUtils::isNotBlank(title.getHtml())) addLine(div(u"message-title", title.getHtml()));
    if (StringUtils::isNotBlank(message.getHtml())) {
        // The split works on the markup itself, so an element that spans a line break would be cut
        // across two div blocks. A blank line gets a non-breaking space, because an empty div
        // would take up no line.
        for (const String& line : StringUtils::splitByNewLine(message.getHtml())) {
            addLine(div(u"message-text", StringUtils::isBlank(line) ? String(u"&nbsp;") : line));
        }
    }
    if (!(progressType == ProgressBarType::NONE)) {
        addLine(startDiv(u"message-progress"));
        addLine(u"<img id=\"progress\" width=\"100%\" height=\"4\" src=\"progress_000.png\"/>");
        addLine(endDiv());
    }
    if (checkboxCaptions) {
        // The position in the list, from 0, becomes the index that the link codes report to the
        // host.
        for (std::size_t n = 0; n < checkboxCaptions->size(); ++n) {
            writeCheckbox(static_cast<int>(n), (*checkboxCaptions)[n], rtl);
        }
    }
    addLine(endDiv());
    addLine(startDiv(u"message-footer", u"message-footer"));
    addLine(startDiv(u"message-buttons"));
    if (buttons) {
        // Goes through the fixed order and asks whether the caller wants each type, so the
        // caller's order has no effect and a type listed twice still gives one button.
        for (ButtonType type : rtl ? std::vector<ButtonType>(std::begin(kRightToLeftOrder), std::end(kRightToLeftOrder))
                                   : std::vector<ButtonType>(std::begin(kLeftToRightOrder), std::end(kLeftToRightOrder))) {
            if (contains(*buttons, type)) addButton(type);
        }
    }
    addLine(endDiv());
    addLine(endDiv());
    addLine(u"<script>");
    writeJavaScriptAtEndOfHtml(progressType);
    addLine(u"</script>");
    endBody();
    endHtml();
    return getHtml();
}

// Every checkbox starts unchecked. The picture's class holds the state that the script reads and
// changes, and both ids carry the same index. The direction changes just the class of the
// picture's block.
void MessageBoxWriter::writeCheckbox(int index, const Markup& caption, bool rtl) {
    String n = String::number(index);
    addLine(startDiv(u"message-checkbox", String(u"checkbox-") + n));
    addLine(startDiv(rtl ? u"message-checkbox-right" : u"message-checkbox-left"));
    addLine(String(u"<span><img id=\"checkbox-image-") + n + u"\" class=\"unchecked\" src=\"" +
            getCheckboxImageFilename(false) + u"\" /></span>");
    addLine(endDiv());
    addLine(div(u"message-checkbox-caption", caption.getHtml()));
    addLine(endDiv());
}

// Without a current interface language the page is laid out left to right.
bool MessageBoxWriter::isRTL() const {
    auto language = mApp->getAppConfig().getCurrentInterfaceLanguage();
    return language && language->getTextDirection().isRTL();
}

void MessageBoxWriter::writeCssElements() {
    AppConfig& config = mApp->getAppConfig();
    writeFontsToCss(config.getFonts(), getFontDir(), getHtmlStringBuilder());
    Styles styles(config.getStyles());
    // The language's font and alignment must be in the styles before the loop below prints them.
    writeStylesWithLanguage(styles);
    bool rtl = isRTL();
    addLine(u"html, body { height: 100%; }");
    addLine(u"div.message-header { height: 20px; }");
    addLine(rtl ? u"div.message-buttons { float: left; }" : u"div.message-buttons { float: right; }");
    addLine(u"div.message-footer:after { content: ''; display: table; clear: both; }");
    addLine(u"div.message-progress { padding-left: 20px; padding-right: 20px; padding-top: 20px; "
            u"padding-bottom: 20px;}");
    String buffer;
    // Puts the app's message styles after the defaults above, so that they win where selectors
    // weigh the same. Any style with "message" in its name is taken, for example
    // "button.message-button", except section headings and user interface styles.
    for (const auto& style : styles) {
        if (style->isStylesSectionHeading() || style->isUserInterfaceStyle()) continue;
        if (!style->getName().contains(u"message")) continue;
        addLine(style->getCssRule(&config.getColorDefs(), config.getCurrentColorTheme(), CssRuleStyle::SINGLE_LINE,
                                  buffer));
    }
    // Undoes the full-height rule above and any height from the app's styles. With the page as
    // tall as its content and the footer in normal flow, measureHeight gets the height of the
    // message, not that of the window.
    addLine(u"html, body { height: auto !important; min-height: 0 !important; }");
    addLine(u"div.message-footer { position: static !important; bottom: auto !important; clear: both; "
            u"overflow: auto; min-height: 40px !important; padding-top: 12px; }");
}

// Leaves the styles as they are when no interface language is set; a style that the app does not
// define is skipped, not created.
void MessageBoxWriter::writeStylesWithLanguage(Styles& styles) const {
    auto language = mApp->getAppConfig().getCurrentInterfaceLanguage();
    if (!language) return;
    const String& family = language->getFontFamily();
    int relativeSize = language->getFontRelativeSize();
    if (auto body = styles.getStyle(u"body.message")) {
        body->addOrModifyDeclaration(PropertyName::FONT_FAMILY, family);
        body->addOrModifyDeclaration(PropertyName::TEXT_ALIGN, isRTL() ? u"right" : u"left");
        adjustFontSize(*body, relativeSize);
    }
    if (auto button = styles.getStyle(u"button.message-button")) {
        button->addOrModifyDeclaration(PropertyName::FONT_FAMILY, family);
        adjustFontSize(*button, relativeSize);
    }
}

String MessageBoxWriter::getCheckboxImageFilename(bool checked, bool dark) {
    if (dark) return checked ? String(u"ic_checkbox_24_white.png") : String(u"ic_checkbox_outline_24_white.png");
    return checked ? String(u"ic_checkbox_24_black.png") : String(u"ic_checkbox_outline_24_black.png");
}

String MessageBoxWriter::getCheckboxImageFilename(bool checked) const {
    return getCheckboxImageFilename(checked, mApp->getAppConfig().isDarkColorTheme());
}

// The id is the type's own text and does not depend on the language; the host gets it back after
// "button-". Just the caption is translated and escaped.
void MessageBoxWriter::addButton(ButtonType buttonType) {
    addLine(String(u"  <button type=\"button\" class=\"message-button\" id=\"") + buttonType.getText() + u"\">" +
            HtmlUtils::escapeHtml(getButtonCaption(buttonType)) + u"</button>");
}

// The table is indexed by the ordinal of ButtonType, so its order must match that type's. A type
// added there without an entry at the same position here would show a wrong caption or read past
// the end.
String MessageBoxWriter::getButtonCaption(ButtonType buttonType) {
    static const String* const ids[] = {
        &CommonStringId::BUTTON_OK,     &CommonStringId::BUTTON_CANCEL,   &CommonStringId::BUTTON_YES,
        &CommonStringId::BUTTON_NO,     &CommonStringId::BUTTON_NO_THANKS, &CommonStringId::BUTTON_CLOSE,
        &CommonStringId::BUTTON_DELETE, &CommonStringId::ACCOUNT_SIGN_OUT_BUTTON,
    };
    return getString(*ids[buttonType.ordinal()]);
}

// Functions come first, then the statements that run at once. changeCheckbox is built here because
// its picture names depend on the colour theme; it sets class and picture together, so the state
// that isCheckboxChecked reads matches what is shown.
void MessageBoxWriter::writeJavaScriptAtEndOfHtml(ProgressBarType progressType) {
    bool indeterminate = progressType == ProgressBarType::INDETERMINATE;
    addLines(kScriptStart);
    if (indeterminate) addLines(kIndeterminateFunctions);
    addLines(kHelperFunctions);
    addLine(u"function changeCheckbox(index, value) {");
    addLine(u"    var image = document.getElementById('checkbox-image-' + index);");
    addLine(u"    if (value) {");
    addLine(u"        image.className = 'checked';");
    addLine(String(u"        image.src = '") + getCheckboxImageFilename(true) + u"';");
    addLine(u"    } else {");
    addLine(u"        image.className = 'unchecked';");
    addLine(String(u"        image.src = '") + getCheckboxImageFilename(false) + u"';");
    addLine(u"    }");
    addLine(u"}");
    addLine(u"");
    addLines(kListeners);
    if (indeterminate) addLines(kIndeterminateTimer);
}

} // namespace common
