#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <optional>

namespace app {

/// The text read as a whole decimal number: one or more ASCII digits and nothing else (no
/// sign, space or point), within the signed 32-bit range; none otherwise. For numbers that
/// pages put into addresses.
std::optional<std::int32_t> wholeDecimal32(const common::String& text);

}  // namespace app
