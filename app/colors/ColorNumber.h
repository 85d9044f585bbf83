#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace app {

/// The number of a colour-definition text: one leading "#" dropped, then the longest leading
/// run of hexadecimal digits read as an unsigned number (saturating at 32 bits); 0 when the
/// text is null or starts with no digit. Names and CSS words are not resolved here.
std::uint32_t colorNumberFromText(const common::String& text);

}  // namespace app
