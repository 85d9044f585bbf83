#pragma once

#include "common/publishing/VersefieldLanguage.h"

#include <unordered_map>

namespace common {

/// The portal's language entries by key.
class VersefieldLanguages : public std::unordered_map<String, VersefieldLanguage> {
public:
    VersefieldLanguages() = default;
};

} // namespace common
