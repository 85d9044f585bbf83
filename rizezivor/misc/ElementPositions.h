#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/misc/ElementPosition.h"

#include <cstdint>

namespace rizezivor {

/// The element positions of a rendered page in page order, so that positions grow along the
/// list; the lookups rely on that order.
class ElementPositions : public common::ObjectList<ElementPosition> {
public:
    /// Values of the verses-only flag of getNearestElementId.
    static constexpr bool ALL_ELEMENTS = false;
    static constexpr bool VERSES_ONLY = true;

    ElementPositions() = default;

    void add(const common::String& id, std::int32_t pos);
    using common::ObjectList<ElementPosition>::add;

    /// The position of the last element not after pos; 0 when there is none.
    std::int32_t getPreviousPos(std::int32_t pos) const;
    /// The id of the first element strictly after pos (and, with versesOnly, whose id starts
    /// with a digit); null when none qualifies.
    common::String getNearestElementId(std::int32_t pos, bool versesOnly) const;
    /// The position of the last element whose id equals the given one ignoring case; -1 if none.
    std::int32_t getPositionOfElement(const common::String& id) const;
    bool hasElementId(const common::String& id) const;
};

} // namespace rizezivor
