#include "rizezivor/writer/config/ConfigSections.h"

#include "common/appdef/AppConfig.h"
#include "common/config/font/Font.h"
#include "common/config/font/Fonts.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/FontChoice.h"
#include "rizezivor/config/StylesInfo.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

/// An empty setting element "<tag value="..."/>", the value escaped.
String valueElement(const String& tag, const String& value) {
    return u"<" + tag + u" value=\"" + RizezivorConfigWriter::encodeForXml(value) + u"\"/>";
}

} // namespace

void registerTextSettingsSections(RizezivorConfigWriter::Registry& registry) {
    // Text settings and font choices are written inside their collections and books.
    (void)registry;
}

void RizezivorConfigWriter::writeStylesInfo(int level, const StylesInfo& info) {
    if (info.isUseDefaults()) return;
    addBlankLine();
    addLine(level, u"<styles-info>");
    String family = info.getTextFontFamily();
    if (StringUtils::isBlank(family) && getAppConfig().hasFonts()) family = getAppConfig().getFonts().getFirst()->getFamily();
    if (StringUtils::isNotBlank(family)) {
        addLine(level + 1, u"<text-font family=\"" + encodeForXml(family) + u"\"/>");
    }
    addLine(level + 1, valueElement(u"text-size", String::number(info.getDefaultTextSize())));
    addLine(level + 1, valueElement(u"line-height", String::number(info.getDefaultLineHeight())));
    // Settings always hold a direction, numeral system and verse number style when read by
    // this reader; a record made elsewhere without one writes the default.
    addLine(level + 1, valueElement(u"text-direction", info.getTextDirection()
                                                           .value_or(common::TextDirection::LEFT_TO_RIGHT)
                                                           .getText()));
    addLine(level + 1, valueElement(u"numeral-system",
                                    info.getNumeralSystem().value_or(common::NumeralSystem::DEFAULT).getText()));
    addLine(level + 1, valueElement(u"verse-number-style",
                                    info.getVerseNumberStyle().value_or(VerseNumberStyle::DEFAULT).getText()));
    if (info.hasLanguageCode()) addLine(level + 1, valueElement(u"language-code", info.getLanguageCode()));
    if (info.hasKeyboardId()) addLine(level + 1, valueElement(u"keyboard-id", info.getKeyboardId()));
    // getStyles only makes the list when it is missing, and it exists here.
    if (info.hasStyles()) writeStyles(level + 1, const_cast<StylesInfo&>(info).getStyles());
    addLine(level, u"</styles-info>");
}

void RizezivorConfigWriter::writeFontChoice(int level, const FontChoice& choice) {
    addBlankLine();
    // A choice without a type is written as offering every font, the choice of a new collection.
    FontChoiceType type = choice.getType().value_or(FontChoiceType::ALL_FONTS);
    String start = u"<font-choice type=\"" + type.getText() + u"\"";
    if (type != FontChoiceType::SELECTED_FONTS) {
        addLine(level, start + u" />");
        return;
    }
    addLine(level, start + u">");
    for (const String& family : choice.getFontFamilies()) {
        if (StringUtils::isNotBlank(family)) {
            addLine(level + 1, u"<font-choice-family>" + encodeForXml(family) + u"</font-choice-family>");
        }
    }
    addLine(level, u"</font-choice>");
}

} // namespace rizezivor
