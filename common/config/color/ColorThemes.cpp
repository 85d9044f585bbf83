/*
 * Finds a theme by name with a linear scan that skips null entries.
 */
#include "common/config/color/ColorThemes.h"

namespace common {

ColorThemes::Ptr ColorThemes::getFromName(const String& name) const {
    for (const auto& theme : mItems) {
        if (theme && theme->getName().equalsIgnoreCase(name)) return theme;
    }
    return nullptr;
}

} // namespace common
