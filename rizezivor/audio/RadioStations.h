#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/audio/RadioStation.h"

#include <memory>

namespace rizezivor {

/// The radio stations of the publication, in the order of the app definition.
class RadioStations : public common::ObjectList<RadioStation> {
public:
    using common::ObjectList<RadioStation>::add;

    RadioStations() = default;

    /// Appends a new station with the id (no name, picture or stream yet) and returns it.
    std::shared_ptr<RadioStation> add(const common::String& id);
    /// The first station whose id is the given one; null for a blank id or none matching.
    std::shared_ptr<RadioStation> getFromId(const common::String& id) const;
};

} // namespace rizezivor
