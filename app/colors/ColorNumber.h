#pragma once

#include "ApplicationCommon/Colors.h"
#include "common/text/String.h"
#include "platform/ui/Color.h"

#include <cstdint>

namespace app {

/// The number of a colour-definition text: one leading "#" dropped, then the longest leading
/// run of hexadecimal digits read as an unsigned number (saturating at 32 bits); 0 when the
/// text is null or starts with no digit. Names and CSS words are not resolved here.
std::uint32_t colorNumberFromText(const common::String& text);

/// The opaque colour of colorNumberFromText's low 24 bits, as the screens take it.
platform::Color colorFromNumberText(const common::String& text);

/// The same channels in the screens' colour type and back.
platform::Color toPlatformColor(const Color& color);
Color fromPlatformColor(const platform::Color& color);

}  // namespace app
