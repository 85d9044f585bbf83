/*
 * Creates stations directly in the list and finds them again by a front-to-back scan with an exact
 * comparison of ids.
 */
#include "rizezivor/audio/RadioStations.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

std::shared_ptr<RadioStation> RadioStations::add(const common::String& id) {
    auto station = std::make_shared<RadioStation>(id);
    // This calls the base list's overload for pointers, not this method again.
    add(station);
    return station;
}

std::shared_ptr<RadioStation> RadioStations::getFromId(const common::String& id) const {
    if (common::StringUtils::isBlank(id)) return nullptr;
    for (const auto& station : *this) {
        if (station->getId() == id) return station;
    }
    return nullptr;
}

} // namespace rizezivor
