#pragma once

#include "common/text/String.h"

namespace common {

/// The text form of a float that model values store: the shortest decimal digits that read
/// back to the same float, in plain form ("123.45", "0.0012", at least one digit after the
/// point) from 1e-3 up to 1e7 and in exponent form ("1.5E7", "1.0E-4") outside it; "NaN",
/// "Infinity" and "-Infinity" for the special values.
class FloatText {
public:
    static String toText(float value);
};

} // namespace common
