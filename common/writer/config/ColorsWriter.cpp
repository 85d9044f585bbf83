// Writing of the colour scheme, the colour themes and the colour definitions. A colour that
// equals its built-in value is left out: the reader restores it from the built-in colours.

#include "common/writer/config/ConfigSections.h"

#include "common/appdef/AppConfig.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorThemes.h"
#include "common/writer/config/EscapedXml.h"

namespace common {

namespace {

using escapedxml::attribute;

} // namespace

void registerColorsSections(ConfigWriter::Registry& registry) {
    registry.add(1800, [](ConfigWriter& writer) {
        AppConfig& config = writer.getAppConfig();
        writer.writeColorScheme(config.getColorScheme());
        writer.writeColorThemes(config.getColorThemes());
        writer.writeColors(config.getColorDefs());
    });
}

void ConfigWriter::writeColorScheme(const String& name) {
    addBlankLine();
    addLine(1, u"<color-scheme" + attribute(u"name", name.isNull() ? String(u"") : name) + u"/>");
}

void ConfigWriter::writeColorThemes(const ColorThemes& themes) {
    addBlankLine();
    addLine(1, u"<color-themes>");
    for (const auto& theme : themes) {
        String line = u"<color-theme" + attribute(u"name", theme->getName()) +
                      attribute(u"enabled", booleanToString(theme->isEnabled()));
        if (theme->isDefault()) line += attribute(u"default", u"true");
        addLine(2, line + u"/>");
    }
    addLine(1, u"</color-themes>");
}

void ConfigWriter::writeColors(const ColorDefs& colorDefs) { writeColors(colorDefs, String()); }

void ConfigWriter::writeColors(const ColorDefs& colorDefs, const String& nameFilter) {
    ColorDefs reference{String(u"")};
    getAppConfig().addDefaultColors(reference);
    const String mappingTag = getTag(ConfigTag::COLOR_MAPPING);
    bool started = false;
    for (const auto& colorDef : colorDefs) {
        if (!nameFilter.isNull() && colorDef->getName().indexOf(nameFilter.view()) < 0) continue;
        const auto referenceDef = reference.getFromName(colorDef->getName());
        bool defStarted = false;
        for (const auto& mapping : colorDef->getColorMappings()) {
            const auto referenceMapping = referenceDef ? referenceDef->getMapping(mapping->getColorTheme()) : nullptr;
            if (!mIsForPWA && !isPrimaryColorDef(*colorDef) && !isColorMappingDifferent(mapping.get(), referenceMapping.get())) {
                continue;
            }
            if (!started) {
                addBlankLine();
                addLine(1, u"<colors" + attribute(u"type", colorDefs.getType()) + u">");
                started = true;
            }
            if (!defStarted) {
                addLine(2, u"<color" + attribute(u"name", colorDef->getName()) + u">");
                defStarted = true;
            }
            addLine(3, u"<" + mappingTag + attribute(u"theme", mapping->getColorTheme()) +
                           attribute(u"value", mapping->getColorString()) + u"/>");
        }
        if (defStarted) addLine(2, u"</color>");
    }
    if (started) addLine(1, u"</colors>");
}

bool ConfigWriter::isPrimaryColorDef(const ColorDef& colorDef) { return colorDef.getName() == u"PrimaryColor"; }

bool ConfigWriter::isColorMappingDifferent(const ColorMapping* mapping, const ColorMapping* defaultMapping) {
    return mapping == nullptr || defaultMapping == nullptr || !(*mapping == *defaultMapping);
}

} // namespace common
