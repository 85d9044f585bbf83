#pragma once

#include "common/text/String.h"

namespace common {

/// Class operations on colour texts: CSS colour names to hexadecimal colours, a hexadecimal
/// colour to the "[r,g,b]" text that page scripts take, and the WCAG relative luminance.
/// Stateless apart from a constant table; every operation may be called from any thread.
class ColorUtils {
public:
    /// The "#RRGGBB" value (upper-case digits) of a CSS colour name, compared ignoring case;
    /// the empty text for any other text (a hex colour, blank text, surrounding spaces).
    /// Only the "gray" spellings are known, not "grey"; transparent and rebeccapurple are absent.
    static String htmlColorNameToHexColor(const String& name);

    /// "[r,g,b]" in decimal for "#RRGGBB", the six digits without "#", or either followed by
    /// more characters (ignored). Every "#" is removed first. The empty text when fewer than six
    /// characters remain or one of the first six is not a hexadecimal digit.
    static String hexColorToRgbArray(const String& hexColor);

    /// WCAG 2 relative luminance of an sRGB colour with channels 0 to 255: 0 (black) to 1 (white).
    static double relativeLuminance(int red, int green, int blue);
    /// Linear light of one sRGB channel given from 0 to 1.
    static double srgbToLinear(double channel);
    /// True when the relative luminance is below the threshold; equal is not dark.
    static bool isDark(int red, int green, int blue, double threshold);
};

} // namespace common
