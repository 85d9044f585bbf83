#include "common/media/Placement.h"

#include "common/text/StringUtils.h"

namespace common {

Placement::Placement(const std::optional<PlacementPosition>& position, const String& reference)
    : mPosition(position), mReference(reference) {}

bool Placement::hasCaption() const noexcept { return StringUtils::isNotBlank(mCaption); }

} // namespace common
