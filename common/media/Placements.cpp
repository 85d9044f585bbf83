#include "common/media/Placements.h"

namespace common {

std::shared_ptr<Placement> Placements::add(const std::optional<PlacementPosition>& position,
                                           const String& reference) {
    auto placement = std::make_shared<Placement>(position, reference);
    ObjectList<Placement>::add(placement);
    return placement;
}

} // namespace common
