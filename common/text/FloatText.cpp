/*
 * Builds the text of a float from two parts, its shortest significant digits and a decimal
 * exponent. toText settles the special values and the sign first, so that the helpers only see a
 * positive finite number. It then picks the plain or the exponent form by magnitude.
 */
#include "common/text/FloatText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace common {

namespace {

/// The shortest significant digits of a positive finite float and the decimal exponent of
/// the first digit.
void shortestDigits(float magnitude, std::string& digits, int& exponent) {
    char buffer[32];
    // Without a precision argument to_chars writes the fewest digits that read back to the same
    // float; 123.45 gives "1.2345e+02", hence digits "12345" and exponent 2.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') digits.push_back(c);
    }
    std::string_view exponentText = text.substr(e + 1);
    // from_chars accepts a minus sign but no plus sign, and would leave the exponent unset.
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
}

/// Plain form "123.45" / "0.0012": digits placed around the point, at least one digit after it.
std::string plainForm(const std::string& digits, int exponent) {
    // For 0.0012 the digits are "12" and the exponent is -3, so two zeros go between the point and
    // the digits.
    if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    std::size_t integerLength = static_cast<std::size_t>(exponent) + 1;
    std::string padded = digits;
    // Trailing zeros are not among the digits: 1000 arrives as "1" with exponent 3 and is padded
    // to four places.
    if (padded.size() < integerLength) padded.append(integerLength - padded.size(), '0');
    std::string fraction = padded.substr(integerLength);
    return padded.substr(0, integerLength) + "." + (fraction.empty() ? "0" : fraction);
}

std::string exponentForm(const std::string& digits, int exponent) {
    std::string fraction = digits.substr(1);
    return digits.substr(0, 1) + "." + (fraction.empty() ? "0" : fraction) + "E" + std::to_string(exponent);
}

} // namespace

String FloatText::toText(float value) {
    if (std::isnan(value)) return String(u"NaN");
    if (std::isinf(value)) return String(value < 0 ? u"-Infinity" : u"Infinity");
    // signbit also sees the sign of a negative zero, which a comparison with 0 would miss, so the
    // result there is "-0.0".
    std::string text = std::signbit(value) ? "-" : "";
    float magnitude = std::fabs(value);
    // Zero lies below 1e-3 and would otherwise end up in exponent form.
    if (magnitude == 0.0f) return String::fromAscii(text + "0.0");
    std::string digits;
    int exponent = 0;
    shortestDigits(magnitude, digits, exponent);
    bool plain = magnitude >= 1e-3f && magnitude < 1e7f;
    text += plain ? plainForm(digits, exponent) : exponentForm(digits, exponent);
    return String::fromAscii(text);
}

} // namespace common
