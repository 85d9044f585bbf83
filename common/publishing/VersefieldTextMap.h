#pragma once

#include "common/text/String.h"

#include <map>
#include <optional>

namespace common {

/// A map from text to text as the portal's data holds them. The Versefield records keep
/// such maps absent (std::nullopt) until they are filled.
using VersefieldTextMap = std::map<String, String>;
using OptionalVersefieldTextMap = std::optional<VersefieldTextMap>;

} // namespace common
