#include "common/writer/SettingsScreenWriter.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/config/PropertyName.h"
#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/settings/UserPreferenceSetting.h"
#include "common/settings/UserPreferenceSettings.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "common/writer/PageEscapes.h"
#include "common/writingsystem/WritingSystem.h"

namespace common {

namespace {

const char16_t* const kFindIndexLines[] = {
    u"    var element = e.target;",
    u"    while (element && !element.id) {",
    u"        element = element.parentElement;",
    u"    }",
    u"    if (!element) {",
    u"        return;",
    u"    }",
    u"    var index = element.id.substring(2);",
};

const char16_t* const kSettingsListeners[] = {
    u"var items = document.getElementsByTagName('div');",
    u"for (var i = 0; i < items.length; i++) {",
    u"    if (items[i].className.indexOf('settings-item') !== -1) {",
    u"        items[i].addEventListener('click', onClickItem);",
    u"    }",
    u"}",
};

// Only the entry divisions listen: a tap on an entry's name reaches its entry by bubbling,
// so the host receives one code per tap.
const char16_t* const kListListeners[] = {
    u"var entries = document.getElementsByTagName('div');",
    u"for (var j = 0; j < entries.length; j++) {",
    u"    if (entries[j].classList.contains('settings-list-entry')) {",
    u"        entries[j].addEventListener('click', onClickItem);",
    u"    }",
    u"}",
};

String text(const String& value) {
    return HtmlUtils::escapeHtml(StringUtils::nullToEmpty(value));
}

} // namespace

SettingsScreenWriter::SettingsScreenWriter(std::shared_ptr<AppDefinition> appDefinition)
    : SettingsScreenWriter(std::move(appDefinition), true) {}

SettingsScreenWriter::SettingsScreenWriter(std::shared_ptr<AppDefinition> appDefinition, bool allowGlossboard)
    : BaseWriter(), mApp(std::move(appDefinition)), allowGlossboard(allowGlossboard) {}

String SettingsScreenWriter::writeSettingsScreen() {
    bool rtl = isRTL();
    writeHead();
    startBody(u"settings");
    String previousCategory(u"");
    bool firstInGroup = true;
    int index = 0;
    for (const auto& setting : mApp->getUserPreferenceSettings()) {
        fillInValue(*setting);
        String category = setting->hasCategory() ? setting->getCategory() : String(u"");
        if (StringUtils::isNotBlank(category) && !(category == previousCategory)) {
            addLine(div(u"settings-category", text(getString(category))));
            previousCategory = category;
            firstInGroup = true;
        }
        writeSetting(*setting, index, firstInGroup, rtl);
        firstInGroup = false;
        ++index;
    }
    addLine(u"<script>");
    writeJavaScriptAtEndOfSettingsScreen();
    addLine(u"</script>");
    endBody();
    endHtml();
    return getHtml();
}

void SettingsScreenWriter::writeSetting(UserPreferenceSetting& setting, int index, bool firstInGroup, bool rtl) {
    bool checkbox = setting.getType() == UserPreferenceSettingType::CHECKBOX;
    const String itemClass = (firstInGroup ? String(u"settings-item") : String(u"settings-item settings-separator")) +
                             (checkbox ? u" checkbox" : u"");
    String n = String::number(index);
    addLine(startDiv(itemClass, String(u"I-") + n));
    if (checkbox) {
        addLine(startDiv(rtl ? u"settings-checkbox-left" : u"settings-checkbox-right"));
        addLine(String(u"<span><img id=\"C-") + n + u"\" src=\"" +
                text(getCheckboxImageFilename(setting.getBooleanValue())) + u"\" /></span>");
        addLine(endDiv());
    }
    addLine(div(u"settings-title", text(getString(setting.getTitle()))));
    bool hasSummary = false;
    String summary = getSummary(setting, hasSummary);
    if (hasSummary) addLine(div(u"settings-summary", String(u"S-") + n, text(summary)));
    addLine(endDiv());
}

String SettingsScreenWriter::getSummary(const UserPreferenceSetting& setting, bool& hasSummary) const {
    const auto& type = setting.getType();
    hasSummary = false;
    if (!type) return String(u"");
    if (*type == UserPreferenceSettingType::LIST) {
        hasSummary = true;
        return getString(setting.getEntry());
    }
    if (*type == UserPreferenceSettingType::CHECKBOX) {
        hasSummary = setting.hasSummary();
        return hasSummary ? getString(setting.getSummary()) : String(u"");
    }
    if (*type == UserPreferenceSettingType::TIME ||
        (*type == UserPreferenceSettingType::RESIZE_KEYBOARD && allowGlossboard)) {
        hasSummary = true;
        return StringUtils::isNotBlank(setting.getValue()) ? setting.getValue() : String(u"");
    }
    return String(u"");
}

String SettingsScreenWriter::writeListSelector(UserPreferenceSetting& setting) {
    bool rtl = isRTL();
    writeHead();
    startBody(u"settings-list");
    addLine(div(u"settings-list-title", text(getString(setting.getTitle()))));
    fillInValue(setting);
    String current = setting.getEntry();
    if (setting.getEntries()) {
        const StringList& entries = *setting.getEntries();
        for (std::size_t n = 0; n < entries.size(); ++n) {
            bool checked = !current.isEmpty() && entries[n] == current;
            writeListEntry(entries[n], static_cast<int>(n), checked, rtl);
        }
    }
    addLine(u"<script>");
    writeJavaScriptAtEndOfListSelector();
    addLine(u"</script>");
    endBody();
    endHtml();
    return getHtml();
}

void SettingsScreenWriter::writeListEntry(const String& entry, int index, bool checked, bool rtl) {
    String n = String::number(index);
    addLine(startDiv(u"settings-list-entry", String(u"L-") + n));
    addLine(startDiv(rtl ? u"settings-radio-right" : u"settings-radio-left"));
    addLine(String(u"<span><img id=\"R-") + n + u"\" src=\"" + text(getRadioButtonImageFilename(checked)) +
            u"\" /></span>");
    addLine(endDiv());
    addLine(div(u"settings-list-entry-name", text(getString(entry))));
    addLine(endDiv());
}

void SettingsScreenWriter::fillInValue(UserPreferenceSetting& setting) {
    if (!setting.hasValue()) setting.setValue(setting.getDefaultValue());
}

bool SettingsScreenWriter::isRTL() const {
    auto language = mApp->getAppConfig().getCurrentInterfaceLanguage();
    return language && language->getTextDirection().isRTL();
}

void SettingsScreenWriter::writeHead() {
    startHtml();
    startHead();
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    addLine(u"<style type=\"text/css\">");
    writeCssElements();
    addLine(u"</style>");
    endHead();
}

void SettingsScreenWriter::writeCssElements() {
    AppConfig& config = mApp->getAppConfig();
    writeFontsToCss(config.getFonts(), getFontDir(), getHtmlStringBuilder());
    Styles styles(config.getStyles());
    writeStylesWithLanguage(styles);
    String buffer;
    for (const auto& style : styles) {
        if (style->isStylesSectionHeading() || style->isUserInterfaceStyle()) continue;
        if (!style->getName().contains(u"settings")) continue;
        addLine(style->getCssRule(&config.getColorDefs(), config.getCurrentColorTheme(), CssRuleStyle::SINGLE_LINE,
                                  buffer));
    }
}

void SettingsScreenWriter::writeStylesWithLanguage(Styles& styles) const {
    auto language = mApp->getAppConfig().getCurrentInterfaceLanguage();
    if (!language) return;
    for (const char16_t* name : {u"body.settings", u"body.settings-list"}) {
        auto style = styles.getStyle(name);
        if (!style) continue;
        style->addOrModifyDeclaration(PropertyName::FONT_FAMILY, language->getFontFamily());
        style->addOrModifyDeclaration(PropertyName::TEXT_ALIGN, isRTL() ? u"right" : u"left");
        adjustFontSize(*style, language->getFontRelativeSize());
    }
}

String SettingsScreenWriter::getCheckboxImageFilename(bool checked) const {
    bool dark = mApp->getAppConfig().isDarkColorTheme();
    const char16_t* name = dark ? (checked ? u"ic_checkbox_24_white.png" : u"ic_checkbox_outline_24_white.png")
                                : (checked ? u"ic_checkbox_24_black.png" : u"ic_checkbox_outline_24_black.png");
    return addBaseUrl(name);
}

String SettingsScreenWriter::getRadioButtonImageFilename(bool checked) const {
    bool dark = mApp->getAppConfig().isDarkColorTheme();
    const char16_t* name =
        dark ? (checked ? u"ic_radio_button_checked_24_white.png" : u"ic_radio_button_unchecked_24_white.png")
             : (checked ? u"ic_radio_button_checked_24_black.png" : u"ic_radio_button_unchecked_24_black.png");
    return addBaseUrl(name);
}

void SettingsScreenWriter::addPictureSwitch(const char16_t* function, const char16_t* idPrefix, const String& checked,
                                            const String& unchecked) {
    addLine(String(u"function ") + function + u"(index, value) {");
    addLine(String(u"    var image = document.getElementById('") + idPrefix + u"' + index);");
    addLine(u"    if (value) {");
    addLine(String(u"        image.src = ") + PageEscapes::jsStringLiteral(checked) + u";");
    addLine(u"    } else {");
    addLine(String(u"        image.src = ") + PageEscapes::jsStringLiteral(unchecked) + u";");
    addLine(u"    }");
    addLine(u"}");
    addLine(u"");
}

void SettingsScreenWriter::writeJavaScriptAtEndOfSettingsScreen() {
    addLine(u"function onClickItem(e) {");
    addLines(kFindIndexLines);
    addLine(u"    window.location.href = 'I-' + index;");
    addLine(u"}");
    addLine(u"");
    addPictureSwitch(u"changeCheckbox", u"C-", getCheckboxImageFilename(true), getCheckboxImageFilename(false));
    addLine(u"function changeSummary(index, value) {");
    addLine(u"    document.getElementById('S-' + index).textContent = value;");
    addLine(u"}");
    addLine(u"");
    addLines(kSettingsListeners);
}

void SettingsScreenWriter::writeJavaScriptAtEndOfListSelector() {
    addLine(u"function onClickItem(e) {");
    addLines(kFindIndexLines);
    addLine(u"    var images = document.getElementsByTagName('img');");
    addLine(u"    for (var i = 0; i < images.length; i++) {");
    addLine(u"        changeRadioButton(i, i === parseInt(index, 10));");
    addLine(u"    }");
    addLine(u"    setTimeout(function() {");
    addLine(u"        onItemSelected(index);");
    addLine(u"    }, 100);");
    addLine(u"}");
    addLine(u"");
    addLine(u"function onItemSelected(index) {");
    addLine(u"    window.location.href = 'L-' + index;");
    addLine(u"}");
    addLine(u"");
    addPictureSwitch(u"changeRadioButton", u"R-", getRadioButtonImageFilename(true),
                     getRadioButtonImageFilename(false));
    addLines(kListListeners);
}

} // namespace common
