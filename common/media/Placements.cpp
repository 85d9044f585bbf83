/*
 * Fills, copies and compares lists of placements; a copy gets new objects, so changing it leaves
 * the source alone.
 */
#include "common/media/Placements.h"

namespace common {

std::shared_ptr<Placement> Placements::add(const std::optional<PlacementPosition>& position,
                                           const String& reference) {
    auto placement = std::make_shared<Placement>(position, reference);
    ObjectList<Placement>::add(placement);
    return placement;
}

Placements& Placements::operator=(const Placements& other) {
    if (this != &other) copyFrom(other);
    return *this;
}

void Placements::copyFrom(const Placements& other) {
    // Without this check, clear() would empty the source before it is read.
    if (this == &other) return;
    clear();
    for (const auto& placement : other) {
        add(placement->getPosition(), placement->getReference())->setCaption(placement->getCaption());
    }
}

bool Placements::isEqual(const Placements& other) const {
    if (this == &other) return true;
    if (size() != other.size()) return false;
    // The sizes are equal by now, so one index serves both lists; order counts.
    for (int i = 0; i < size(); ++i) {
        if (!get(i)->isEqual(*other.get(i))) return false;
    }
    return true;
}

} // namespace common
