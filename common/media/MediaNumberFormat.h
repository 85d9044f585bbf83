#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace common {

/// The number texts of the media records, written the same on every machine (a point, no
/// grouping, US digits) and without undefined conversions.
class MediaNumberFormat {
public:
    /// At most `maxDecimals` decimals, halves of the exact binary value going to the even digit,
    /// no trailing zeros, no digit before the point below one (".5"), "0" for zero: the
    /// decimal patterns "#.#" and "#.##".
    static String optionalDecimals(double value, int maxDecimals);
    /// Exactly `decimals` decimals of the value's shortest round-trip text, a half going up
    /// (away from zero): 0.0625 with three gives "0.063".
    static String fixedDecimalsHalfUp(double value, int decimals);
    /// Cut toward zero to 64 bits: NaN gives 0, values beyond the range its limits.
    static std::int64_t truncateToInt64(double value) noexcept;
    /// Cut toward zero to 32 bits: NaN gives 0, values beyond the range its limits.
    static std::int32_t truncateToInt32(double value) noexcept;
};

} // namespace common
