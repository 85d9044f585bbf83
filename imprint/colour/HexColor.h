#pragma once

#include "common/text/String.h"
#include "platform/ui/Color.h"

#include <optional>
#include <span>

namespace imprint {

/// Colours as hex text: "RRGGBBAA", "RRGGBB" (opaque) and "RGB" (each digit doubled, opaque),
/// with or without "#", digits in either case. Pure functions; text that is not a colour gives
/// none, never an exception.
class HexColor {
public:
    /// The colour of the text; none for any other length than 3, 6 or 8 once every "#" is gone,
    /// or when no hex digit can be read.
    static std::optional<platform::Color> colorWithHex(const common::String& text);
    /// Upper-case "RRGGBB", or "RRGGBBAA" with alpha, without "#".
    static common::String toHex(const platform::Color& colour, bool alpha = false);
    /// The same from a colour's components in its own space: none for fewer than three (a grey
    /// level and an alpha have no hex form); alpha is the fourth component, or 1.
    static std::optional<common::String> toHex(std::span<const double> components, bool alpha = false);

private:
    static std::optional<platform::Color> colorWithHexAlpha(const common::String& text);
    static std::optional<platform::Color> colorWithHexThreeCharacters(const common::String& text);
};

}  // namespace imprint
