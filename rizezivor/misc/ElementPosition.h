#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace rizezivor {

/// The top of one element of a rendered page. An id that begins with a digit is a verse; any
/// other id is another kind of element, such as a section heading.
class ElementPosition {
public:
    ElementPosition(const common::String& id, std::int32_t pos) : mId(id), mPos(pos) {}

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }
    std::int32_t getPos() const noexcept { return mPos; }
    void setPos(std::int32_t pos) noexcept { mPos = pos; }

private:
    common::String mId;
    std::int32_t mPos;
};

} // namespace rizezivor
