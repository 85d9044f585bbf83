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
    /// A list of copies of the other's placements (see copyFrom).
    Placements(const Placements& other) : ObjectList<Placement>() { copyFrom(other); }
    Placements& operator=(const Placements& other);

    /// Empties this list, then appends a new placement with the position, reference and
    /// caption of each of the other's, in order; the derived objects are not copied.
    void copyFrom(const Placements& other);

    /// The same list, or one of the same size whose placements are equal pairwise in order.
    bool isEqual(const Placements& other) const;
    bool operator==(const Placements& other) const { return isEqual(other); }

    /// Appends a new placement and returns it.
    std::shared_ptr<Placement> add(const std::optional<PlacementPosition>& position, const String& reference);
};

} // namespace common
