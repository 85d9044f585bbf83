/*
 * Creates colour schemes by name at the end of a list and finds them again with a linear scan that
 * skips null entries.
 */
#include "common/config/color/ColorSchemes.h"

namespace common {

std::shared_ptr<ColorScheme> ColorSchemes::add(const String& name) {
    auto scheme = std::make_shared<ColorScheme>(name);
    ObjectList<ColorScheme>::add(scheme);
    return scheme;
}

ColorSchemes::Ptr ColorSchemes::getFromName(const String& name) const {
    for (const auto& scheme : mItems) {
        if (scheme && scheme->getName() == name) return scheme;
    }
    return nullptr;
}

} // namespace common
