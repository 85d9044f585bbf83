/*
 * Holds one theme's colour value; the constructor goes through the setter, so new and changed
 * values are normalised and counted alike.
 */
#include "common/config/color/ColorMapping.h"

#include "common/config/style/StyleGeneration.h"

namespace common {

ColorMapping::ColorMapping(const String& colorTheme, const String& color) : mColorTheme(colorTheme) {
    setColorString(color);
}

void ColorMapping::setColorString(const String& color) {
    mColor = color.startsWith(u"#") ? color.toUpperCase() : color;
    StyleGeneration::advance();
}

} // namespace common
