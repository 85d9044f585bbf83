#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/Placement.h"

#include <memory>

namespace common {

/// The places in the text where a picture or a video is shown, in the order added.
class Placements : public ObjectList<Placement> {
public:
    using ObjectList<Placement>::add;

    Placements() = default;

    /// Appends a new placement and returns it.
    std::shared_ptr<Placement> add(const std::optional<PlacementPosition>& position, const String& reference);
};

} // namespace common
