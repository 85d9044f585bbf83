#include "rizezivor/audio/RadioStations.h"

namespace rizezivor {

std::shared_ptr<RadioStation> RadioStations::add(const common::String& id) {
    auto station = std::make_shared<RadioStation>(id);
    add(station);
    return station;
}

} // namespace rizezivor
