#include "common/config/color/ColorMapping.h"

namespace common {

ColorMapping::ColorMapping(const String& colorTheme, const String& color) : mColorTheme(colorTheme) {
    setColorString(color);
}

void ColorMapping::setColorString(const String& color) {
    mColor = color.startsWith(u"#") ? color.toUpperCase() : color;
}

} // namespace common
