#pragma once

#include "common/text/String.h"

#include <array>
#include <string_view>

namespace common {

/// The Material Design colour palette with some colours of its own, asked for by a colour name
/// and a shade ("Blue", "700"). Shades the palette lacks ("75", "350", "1000") are computed from
/// their neighbours. Stateless apart from a constant table; callable from any thread.
class MaterialDesignColors {
public:
    static constexpr int kRowCount = 29;
    static constexpr int kColumnCount = 15;
    /// Row 0 is the header (an empty cell, then "50" ... "900", "A100" ... "A700"); every other row
    /// holds a colour name and its shades as six hex digits without "#", empty where it has none.
    using Table = std::array<std::array<std::u16string_view, kColumnCount>, kRowCount>;

    static const String BLACK;
    static const String WHITE;

    static const Table& getColors();

    /// "#" and six hex digits. A shade that is no header cell is read as a number (its digits)
    /// and computed; BLACK for a colour the palette lacks or a shade without digits. An empty
    /// cell falls back to the colour's "500" shade. Digits are returned as stored.
    static String getColor(const String& name, const String& shade);
    /// The shade given as a number; shades that the palette lacks are computed: below 50 towards
    /// white, between two held shades by their midpoint, above 900 beyond "900" away from "800".
    /// A negative number is read as 0.
    static String getColor(const String& name, int shade);

    /// The colour percent of the way from the first colour to the second, each channel truncated
    /// and limited to 0-255. The first colour unchanged when either text is 6 characters or
    /// shorter or is not "#" and hex digits.
    static String getMidpointColor(const String& first, const String& second, int percent);
    /// The colour percent of their difference beyond the second colour, away from the first,
    /// each channel truncated and limited to 0-255; the first colour unchanged as above.
    static String getExtrapolateColor(const String& first, const String& second, int percent);

    /// True when the palette holds a non-empty cell for the colour and shade.
    static bool hasColor(const String& name, const String& shade);
    /// The header column of the shade (1 to 14), compared ignoring case; -1 when none.
    static int getColumnForColor(const String& shade);
};

} // namespace common
