#pragma once

#include "common/publishing/VersefieldCountry.h"

#include <unordered_map>

namespace common {

/// The portal's country entries by key.
class VersefieldCountries : public std::unordered_map<String, VersefieldCountry> {
public:
    VersefieldCountries() = default;
};

} // namespace common
