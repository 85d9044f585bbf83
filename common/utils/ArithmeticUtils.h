#pragma once

#include "common/text/String.h"

namespace common {

/// Evaluates calculator expressions: numbers, + - * /, powers (^, right-associative),
/// brackets (a missing closing one is accepted), unary signs and the functions sqrt, sin,
/// cos and tan (degrees). The display operators ×, ÷ and − are read as *, / and -.
class ArithmeticUtils {
public:
    /// Unary signs, brackets, powers and function arguments nested deeper than this fail,
    /// so that no text can exhaust the stack.
    static constexpr int MAX_NESTING_DEPTH = 256;

    /// The value in doubles (a division by zero gives an infinite value or not-a-number).
    /// Fails with common::Exception "Unexpected: " and the character, "Unknown function: "
    /// and the name, or "Expression nested too deeply", and with NumberFormatException for a
    /// number such as 1.2.3.
    static double evaluateExpression(const String& text);

    /// False for a blank text; else whether the converted text holds + - / or *.
    static bool containsOperator(const String& text);
    static bool endsWithOperator(const String& text);
    /// ÷ to /, × to *, − to -.
    static String convertDisplayOperators(const String& text);
    /// Whether the converted text is exactly "-".
    static bool isMinusOperator(const String& text);
};

} // namespace common
