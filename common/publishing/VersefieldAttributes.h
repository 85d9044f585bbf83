#pragma once

#include "common/publishing/VersefieldTextMap.h"

#include <cstdint>

namespace common {

/// The attributes of a portal record. Field names are the portal data's keys.
class VersefieldAttributes {
public:
    String iso;
    std::int32_t num_nav = 0;
    OptionalVersefieldTextMap navigation;
};

} // namespace common
