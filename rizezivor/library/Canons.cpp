/*
 * addCanon lists the canon before it is filled, so later changes through the returned pointer show
 * in the list; getFromName skips canons whose name is null.
 */
#include "rizezivor/library/Canons.h"

namespace rizezivor {

std::shared_ptr<Canon> Canons::addCanon() {
    auto canon = std::make_shared<Canon>();
    add(canon);
    return canon;
}

std::shared_ptr<Canon> Canons::getFromName(const common::String& name) const {
    if (name.isNull()) return nullptr;
    for (const auto& canon : mItems) {
        if (!canon->getName().isNull() && canon->getName().equalsIgnoreCase(name)) return canon;
    }
    return nullptr;
}

} // namespace rizezivor
