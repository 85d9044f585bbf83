#pragma once

#include "common/publishing/VersefieldRecord.h"

#include <unordered_map>

namespace common {

/// The portal records of a publication under keys chosen by whoever fills the map.
class VersefieldRecords : public std::unordered_map<String, VersefieldRecord> {
public:
    VersefieldRecords() = default;
};

} // namespace common
