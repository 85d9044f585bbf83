#include "common/config/color/ColorTheme.h"

namespace common {

namespace {

// Function-local, so that it is initialised before any use from another static initialiser.
String& defaultColorTheme() {
    static String DEFAULT_COLOR_THEME(u"Normal");
    return DEFAULT_COLOR_THEME;
}

} // namespace

String ColorTheme::getDefaultColorTheme() { return defaultColorTheme(); }

void ColorTheme::setDefaultColorTheme(const String& name) { defaultColorTheme() = name; }

} // namespace common
