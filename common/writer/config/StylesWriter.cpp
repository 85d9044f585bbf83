// Writing of style lists: only the styles that something changed, or that the app form needs.

#include "common/writer/config/ConfigSections.h"

#include "common/appdef/AppConfig.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/text/StringUtils.h"
#include "common/writer/config/EscapedXml.h"

namespace common {

namespace {

using escapedxml::attribute;

bool isCustomOrImported(const Style& style) { return style.isCustomStyle() || style.isImportedStyle(); }

/// The value to write for a declaration without a range: the one it held before a
/// version-limited declaration applied over it, null when it held none.
String baseValue(const Style& style, const StyleDeclaration& declaration) {
    for (const auto& versioned : style.getVersionedDeclarations()) {
        if (versioned.isApplied() && versioned.getProperty().equalsIgnoreCase(declaration.getProperty())) {
            return versioned.getReplacedValue();
        }
    }
    return declaration.getValue();
}

} // namespace

void registerStylesSections(ConfigWriter::Registry& registry) {
    registry.add(1900, [](ConfigWriter& writer) { writer.writeStyles(); });
}

void ConfigWriter::writeStyles() { writeStyles(1, getAppConfig().getStyles()); }

void ConfigWriter::writeStyles(int level, const Styles& styles) { writeStyles(level, styles, String(u"")); }

void ConfigWriter::writeStyles(int level, const Styles& styles, const String& type) {
    if (styles.isEmpty()) return;
    const String declTag = getTag(ConfigTag::STYLE_DECL);
    bool started = false;
    for (const auto& style : styles) {
        if (style->isDefault() && !style->isCustomStyle() && !isStyleNeededForPWA(*style)) continue;
        if (!style->hasName()) continue;
        const bool writeDescription = isCustomOrImported(*style) && style->hasDescription();
        const bool hasDeclarations =
            !style->getDeclarations().isEmpty() || !style->getVersionedDeclarations().empty();
        if (!isCustomOrImported(*style) && !writeDescription && !hasDeclarations) continue;
        if (!started) {
            addBlankLine();
            addLine(level, StringUtils::isNotBlank(type) ? u"<styles" + attribute(u"type", type) + u">"
                                                         : String(u"<styles>"));
            started = true;
        }
        String start = u"<style" + attribute(u"name", style->getName());
        if (style->hasStyleType()) start += attribute(u"type", style->getStyleType().getText());
        if (style->hasCategory()) start += attribute(u"category", style->getCategory());
        addLine(level + 1, start + u">");
        if (writeDescription) {
            addLine(level + 2, openTag(u"description") + encodeForXml(style->getDescription()) + closeTag(u"description"));
        }
        for (const auto& declaration : style->getDeclarations()) {
            const String value = baseValue(*style, *declaration);
            if (value.isNull()) continue;
            addLine(level + 2, u"<" + declTag + attribute(u"property", declaration->getProperty()) +
                                   attribute(u"value", value) + u"/>");
        }
        for (const auto& versioned : style->getVersionedDeclarations()) {
            String line = u"<" + declTag + attribute(u"property", versioned.getProperty()) +
                          attribute(u"value", versioned.getValue());
            if (versioned.hasFromVersion()) line += attribute(u"fromVersion", versioned.getFromVersion());
            if (versioned.hasToVersion()) line += attribute(u"toVersion", versioned.getToVersion());
            addLine(level + 2, line + u"/>");
        }
        addLine(level + 1, u"</style>");
    }
    if (started) addLine(level, u"</styles>");
}

bool ConfigWriter::isStyleNeededForPWA(const Style& style) const {
    return mIsForPWA && style.getCategory() == Style::SC_UI;
}

} // namespace common
