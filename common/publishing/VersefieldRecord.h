#pragma once

#include "common/publishing/VersefieldAttributes.h"
#include "common/publishing/VersefieldRecordRelationships.h"

#include <cstdint>

namespace common {

/// One language entry of the scripture portal. Field names are the portal data's keys.
class VersefieldRecord {
public:
    String type;
    std::int32_t id = 0;
    String description;
    VersefieldAttributes attributes;
    VersefieldRecordRelationships relationships;
};

} // namespace common
