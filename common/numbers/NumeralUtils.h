#pragma once

#include "common/numbers/NumeralSystem.h"
#include "common/text/String.h"

#include <array>
#include <cstdint>
#include <optional>

namespace common {

/// Converts numbers between the ASCII digits and the digits of the numeral systems, and
/// reads numbers written in the decimal digits of any script. Keeps no state.
class NumeralUtils {
public:
    using Digits = std::array<char16_t, 10>;

    /// The text with every ASCII digit replaced by the system's digit of the same value;
    /// other code units are copied. For DEFAULT the text itself, unchanged.
    static String convertNumerals(const String& text, NumeralSystem system);

    /// The system's ten digits, index = digit value; none for DEFAULT.
    static std::optional<Digits> getReplacementsForNumeralsType(NumeralSystem system);

    /// The text with every decimal digit of any script (category Nd) replaced by the ASCII
    /// digit of the same value. Works per code unit: digits outside the Basic Multilingual
    /// Plane (surrogate pairs) are copied unchanged.
    static String convertDigitsInStringToDefaultNumeralSystem(const String& text);

    /// The 32-bit integer that the text spells: an optional "+" or "-" and decimal digits of
    /// any script, nothing else. 0 for any other text, the empty text and values out of range.
    static int32_t getIntFromNumberString(const String& text);
};

} // namespace common
