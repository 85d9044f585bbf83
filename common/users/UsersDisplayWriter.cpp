#include "common/users/UsersDisplayWriter.h"

#include "common/access/Security.h"
#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/config/CommonStringId.h"
#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/Style.h"
#include "common/text/StringUtils.h"
#include "common/users/UserDate.h"
#include "common/users/Users.h"
#include "common/users/UsersCsv.h"
#include "common/utils/HtmlUtils.h"

#include <vector>

namespace common {

namespace {

// Private-use marks that stand for the user's values while the publisher's text is turned
// into HTML; removed from the publisher's text first.
constexpr char16_t kValueStart = u'\uE000';
constexpr char16_t kValueEnd = u'\uE001';

String firstText(const Security& security, const String& id) {
    return StringUtils::nullToEmpty(security.getMessages().getFirstTranslatedText(id));
}

String attribute(const String& text) { return HtmlUtils::escapeHtml(StringUtils::nullToEmpty(text)); }

bool isVariableLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\u0085' || c == u'\u2028' || c == u'\u2029';
}

/// The next match of "%(.+?)%" from the position: the two percent signs, at least one
/// character between them and no line break (as "." of a regular expression).
bool nextVariable(std::u16string_view text, std::size_t from, std::size_t& open, std::size_t& close) {
    for (open = text.find(u'%', from); open != std::u16string_view::npos; open = text.find(u'%', open + 1)) {
        for (std::size_t j = open + 1; j < text.size() && !isVariableLineBreak(text[j]); ++j) {
            if (text[j] == u'%' && j > open + 1) {
                close = j;
                return true;
            }
        }
    }
    return false;
}

} // namespace

const String UsersDisplayWriter::INPUT_PREFIX{u"input-"};
const String UsersDisplayWriter::SKIP_CODE{u"SKIP"};

UsersDisplayWriter::UsersDisplayWriter(std::shared_ptr<AppDefinition> app)
    : BaseWriter(std::move(app), ExportType::APP) {}

Security& UsersDisplayWriter::getSecurity() const { return getAppDefinition()->getAppConfig().getSecurity(); }

void UsersDisplayWriter::writeHead() {
    startHtml();
    startHead();
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    startStyle();
    writeCssForSecurityScreen();
    endStyle();
    endHead();
}

void UsersDisplayWriter::writeCssForSecurityScreen() {
    AppConfig& config = getAppDefinition()->getAppConfig();
    const String& theme = config.getCurrentColorTheme();
    String buffer;
    for (const auto& style : getSecurity().getStyles()) {
        if (StringUtils::isBlank(style->getName())) continue; // a section heading has no rule
        addLine(style->getCssRule(&config.getColorDefs(), theme, CssRuleStyle::SINGLE_LINE, buffer));
    }
}

void UsersDisplayWriter::writeTopImage(const Security& security) {
    // A top image names a file of the illustrations folder: only its last component counts.
    const String image = StringUtils::filenameWithoutPath(security.getFeatures().getValue(Security::TOP_IMAGE));
    if (StringUtils::isBlank(image)) return;
    addLine(u"<div class=\"image-block\"><img class=\"top-image\" src=\"" +
            attribute(getIllustrationFullPathAndFilename(image)) + u"\" /></div>");
}

bool UsersDisplayWriter::isSkipButtonDisplayed(const Security& security) const {
    return security.getFeatures().getBooleanValue(Security::FEATURE_REGISTER_ALLOW_SKIP);
}

String UsersDisplayWriter::encodeForHtml(const String& text) {
    return StringUtils::nullToEmpty(text)
        .replace(u" ?", u"&nbsp;?")
        .replace(u" !", u"&nbsp;!")
        .replace(u" :", u"&nbsp;:");
}

void UsersDisplayWriter::writeLines(const String& html) {
    for (const String& line : StringUtils::splitByNewLine(html)) {
        if (StringUtils::isBlank(line)) {
            addLine(u"<div class=\"blank-line\">&nbsp;</div>");
        } else {
            addLine(u"<div class=\"text-line\">" + encodeForHtml(line) + u"</div>");
        }
    }
}

void UsersDisplayWriter::addMessage(const Security& security, const String& id, const String& cssClass) {
    const String text = firstText(security, id);
    if (StringUtils::isBlank(text)) return;
    addLine(u"<div class=\"" + cssClass + u"\">");
    writeLines(processMarkdownLinks(text, String(u"")));
    addLine(u"</div>");
}

void UsersDisplayWriter::writeField(const UserDetailField& field, bool focused) {
    // The first field takes the keyboard as the page opens; a longest length is kept by the field.
    const String focus(focused ? u" autofocus" : u"");
    const String longest(field.getMaxLength() > 0 ? u" maxlength=\"" + String::number(field.getMaxLength()) + u"\"" : u"");
    addLine(div(String(u"user-detail-title"), encodeForHtml(field.getTitle().getFirstText())));
    if (field.hasDescription()) {
        addLine(div(String(u"user-detail-description"), encodeForHtml(field.getDescription().getFirstText())));
    }
    addLine(u"<span class=\"input-field\">");
    const String name = attribute(INPUT_PREFIX + StringUtils::nullToEmpty(field.getFieldCode()));
    if (field.getInputType() == InputType::LIST) {
        addLine(u"  <select class=\"user-detail-list\" name=\"" + name + u"\" id=\"" + name + u"\"" + focus + u">");
        for (const auto& item : field.getListItems()) {
            const String display = item->getDisplayName().getFirstText();
            const String value = StringUtils::isNotBlank(item->getValue()) ? item->getValue() : display;
            addLine(u"    <option value=\"" + attribute(value) + u"\">" + HtmlUtils::escapeHtml(display) +
                    u"</option>");
        }
        addLine(u"  </select>");
    } else {
        addLine(u"  <input type=\"" + field.getInputType().getText() + u"\" class=\"user-detail-input\" name=\"" +
                name + u"\" id=\"" + name + u"\" autocomplete=\"off\"" + longest + focus + u">");
    }
    addLine(u"</span>");
}

void UsersDisplayWriter::writeJavaScriptAtEndOfRegistrationScreen(const Security& security) {
    if (!isSkipButtonDisplayed(security)) return;
    addLine(u"function onSkipRegistration() {");
    addLine(u"    window.location.href = 'SKIP';");
    addLine(u"}");
    addLine(u"document.getElementById(\"skip-button\").addEventListener(\"click\", onSkipRegistration);");
}

String UsersDisplayWriter::getHtmlForAddUserScreen() {
    const Security& security = getSecurity();
    writeHead();
    startBody(String(u"user-add"));
    writeTopImage(security);
    addLine(div(String(u"title"), encodeForHtml(firstText(security, Security::MESSAGE_ACCESS_ADD_USER_TITLE))));
    addMessage(security, Security::MESSAGE_ACCESS_ADD_USER_MESSAGE_TOP, String(u"message-top"));
    addLine(u"<div class=\"input-form\">");
    addLine(u"<form>");
    bool first = true;
    for (const auto& field : security.getUserDetails()) {
        writeField(*field, first);
        first = false;
    }
    addMessage(security, Security::MESSAGE_ACCESS_ADD_USER_MESSAGE_BOTTOM, String(u"message-bottom"));
    const bool skip = isSkipButtonDisplayed(security);
    const String buttonClass(skip ? u"button2" : u"button1");
    addLine(u"");
    addLine(u"<div class=\"button-block-center\">");
    if (skip) {
        addLine(u"  <button type=\"button\" id=\"skip-button\" class=\"" + buttonClass + u"\">" +
                HtmlUtils::escapeHtml(getString(CommonStringId::BUTTON_SKIP)) + u"</button>");
    }
    addLine(u"  <button type=\"submit\" id=\"submit-button\" class=\"" + buttonClass + u"\">" +
            HtmlUtils::escapeHtml(getString(CommonStringId::BUTTON_SIGN_UP)) + u"</button>");
    addLine(u"</div>");
    addLine(u"</form>");
    addLine(u"</div>");
    addLine(u"<script>");
    writeJavaScriptAtEndOfRegistrationScreen(security);
    addLine(u"</script>");
    endBody();
    endHtml();
    return getHtml();
}

String UsersDisplayWriter::processUserVariablesInText(const String& text, const User* user) {
    if (text.isNull()) return text;
    String out(u"");
    const std::u16string_view view = text.view();
    std::size_t position = 0;
    std::size_t open = 0;
    std::size_t close = 0;
    while (nextVariable(view, position, open, close)) {
        out.append(view.substr(position, open - position));
        const String code(view.substr(open + 1, close - open - 1));
        if (user) out.append(HtmlUtils::escapeHtml(user->getDetailValue(code)));
        position = close + 1;
    }
    out.append(view.substr(position));
    return out;
}

String UsersDisplayWriter::completedMessageHtml(const String& message, const User* user) {
    // The user's values stand as numbered marks while the markdown links are made, so a
    // value can neither form a link nor reach an attribute.
    String text(u"");
    std::vector<String> values;
    const String clean = message.replace(String::of(kValueStart).view(), u"").replace(String::of(kValueEnd).view(), u"");
    const std::u16string_view view = clean.view();
    std::size_t position = 0;
    std::size_t open = 0;
    std::size_t close = 0;
    while (user && nextVariable(view, position, open, close)) {
        text.append(view.substr(position, open - position));
        values.push_back(HtmlUtils::escapeHtml(user->getDetailValue(String(view.substr(open + 1, close - open - 1)))));
        text.append(kValueStart).appendNumber(static_cast<long long>(values.size() - 1)).append(kValueEnd);
        position = close + 1;
    }
    text.append(view.substr(position));
    const String html = processMarkdownLinks(text, String(u""));
    String out(u"");
    bool inTag = false;
    const std::u16string_view htmlView = html.view();
    for (std::size_t i = 0; i < htmlView.size(); ++i) {
        const char16_t c = htmlView[i];
        if (c == u'<') inTag = true;
        if (c == u'>') inTag = false;
        if (c != kValueStart) {
            out.append(c);
            continue;
        }
        const std::size_t end = htmlView.find(kValueEnd, i);
        if (end == std::u16string_view::npos) break;
        std::size_t index = 0;
        for (std::size_t j = i + 1; j < end; ++j) index = index * 10 + static_cast<std::size_t>(htmlView[j] - u'0');
        if (!inTag && index < values.size()) out.append(values[index]);
        i = end;
    }
    return out;
}

String UsersDisplayWriter::getHtmlForRegistrationCompletedScreen(const User* user) {
    const Security& security = getSecurity();
    writeHead();
    startBody(String(u"user-registered"));
    writeTopImage(security);
    const String title = firstText(security, Security::MESSAGE_ACCESS_REGISTRATION_COMPLETED_TITLE);
    if (StringUtils::isNotBlank(title)) addLine(u"<div class=\"title\">" + encodeForHtml(title) + u"</div>");
    const String message = firstText(security, Security::MESSAGE_ACCESS_REGISTRATION_COMPLETED_MESSAGE);
    const String html = completedMessageHtml(message, user);
    if (StringUtils::splitByNewLine(html).empty()) {
        addLine(u"<div class=\"blank-line\">&nbsp;</div>");
    } else {
        writeLines(html);
    }
    addLine(u"<div class=\"input-form\">");
    addLine(u"<form>");
    addLine(u"<div class=\"button-block-center\"><button class=\"button1\" type=\"submit\" id=\"start-button\" autofocus>" +
            HtmlUtils::escapeHtml(getString(CommonStringId::BUTTON_START)) + u"</button></div>");
    addLine(u"</form>");
    addLine(u"</div>");
    endBody();
    endHtml();
    return getHtml();
}

String UsersDisplayWriter::formatDate(Date date) const { return formatFullDateAndTime(date); }

String UsersDisplayWriter::getHtmlForUsers(const Users& users) {
    writeHead();
    startBody(String(u"user-list"));
    for (const auto& user : users) {
        addLine(startDiv(String(u"user-block")));
        if (const UserDetails* details = user->getDetails()) {
            for (const auto& detail : *details) {
                if (StringUtils::isBlank(detail->getValue())) continue;
                addLine(div(String(u"user-detail"), HtmlUtils::escapeHtml(detail->getValue())));
            }
        }
        if (user->hasDateAdded()) addLine(div(String(u"user-date"), formatDate(*user->getDateAdded())));
        addLine(u"</div>");
    }
    endBody();
    endHtml();
    return getHtml();
}

StringList UsersDisplayWriter::getCsvForSharingListOfUsers(const Users& users) {
    StringList lines;
    lines.reserve(static_cast<std::size_t>(users.size()));
    const UserDate dates;
    for (const auto& user : users) {
        String line(u"");
        if (const UserDetails* details = user->getDetails()) {
            for (const auto& detail : *details) {
                if (StringUtils::isNotBlank(detail->getValue())) UsersCsv::appendCell(line, detail->getValue());
                line.append(u',');
            }
        }
        if (user->hasDateAdded()) line.append(dates.formatDateTime(*user->getDateAdded()));
        lines.push_back(line);
    }
    return lines;
}

} // namespace common
