/*
 * Builds and compares placements, with a blank caption counting as none throughout.
 */
#include "common/media/Placement.h"

#include "common/text/StringUtils.h"

namespace common {

Placement::Placement(const std::optional<PlacementPosition>& position, const String& reference)
    : mPosition(position), mReference(reference) {}

bool Placement::hasReference() const noexcept { return StringUtils::isNotBlank(mReference); }

bool Placement::hasCaption() const noexcept { return StringUtils::isNotBlank(mCaption); }

bool Placement::isEqual(const Placement& other) const {
    if (this == &other) return true;
    if (mPosition != other.mPosition || mReference != other.mReference) return false;
    // An empty caption and one of spaces are equal here; a caption on one side only fails in the
    // next line.
    if (!hasCaption() && !other.hasCaption()) return true;
    return hasCaption() && other.hasCaption() && mCaption == other.mCaption;
}

} // namespace common
