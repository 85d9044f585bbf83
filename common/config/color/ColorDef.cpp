/*
 * Keeps one colour's theme and value pairs in a list and picks the value for a theme, falling back
 * to earlier entries. Appending a pair counts as a style change here, while a change to an
 * existing pair is counted by the pair's own setter.
 */
#include "common/config/color/ColorDef.h"

#include "common/config/style/StyleGeneration.h"

#include "common/text/StringUtils.h"

namespace common {

void ColorDef::addColorMapping(const String& theme, const String& color) {
    mColorMappings.add(std::make_shared<ColorMapping>(theme, color));
    StyleGeneration::advance();
}

void ColorDef::updateColorMapping(const String& theme, const String& color) {
    if (auto mapping = getMapping(theme)) {
        mapping->setColorString(color);
    } else {
        addColorMapping(theme, color);
    }
}

std::shared_ptr<ColorMapping> ColorDef::getMapping(const String& theme) const {
    for (const auto& mapping : mColorMappings) {
        if (mapping->getColorTheme() == theme) return mapping;
    }
    return nullptr;
}

String ColorDef::getColorString(const String& theme) const {
    String result(u"");
    // With Normal "#112233", Sepia blank and Dark "#000000", Sepia gives "#112233", and a theme
    // that is not listed runs to the end and gives "#000000".
    for (const auto& mapping : mColorMappings) {
        if (StringUtils::isNotBlank(mapping->getColorString())) result = mapping->getColorString();
        if (mapping->getColorTheme() == theme) break;
    }
    return result;
}

void ColorDef::copyColorMappings(const ColorDef& other) {
    // A snapshot, so that copying a definition onto itself never walks a list that grows.
    const auto mappings = other.mColorMappings.items();
    for (const auto& mapping : mappings) {
        updateColorMapping(mapping->getColorTheme(), mapping->getColorString());
    }
}

} // namespace common
