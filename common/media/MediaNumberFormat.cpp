/*
 * Turns floating-point values into decimal text and into integers, with rounding and limits
 * spelled out. The two text methods round differently: one rounds the binary value through
 * snprintf, the other works on the digits of the shortest text that reads back as the same value.
 * They also write infinities differently, so they cannot stand in for one another.
 */
#include "common/media/MediaNumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace common {

namespace {

// Adds one unit in the last place of a text of digits and at most one point ("9.99" -> "10.00").
void incrementLastDecimalDigit(std::string& digits) {
    // The carry runs from right to left: in "1.29" the 9 turns to 0 and the 2 to 3, giving "1.30".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.') continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

String MediaNumberFormat::optionalDecimals(double value, int maxDecimals) {
    if (std::isnan(value)) return String(u"NaN");
    if (std::isinf(value)) return String(value < 0 ? u"-∞" : u"∞");
    // The largest double has 309 digits before the point, which leaves room for a sign, the point
    // and a moderate number of decimals.
    char buffer[400];
    // glibc rounds the exact binary value and gives exact ties to the even digit.
    std::snprintf(buffer, sizeof buffer, "%.*f", maxDecimals, value);
    std::string text(buffer);
    // Zeros are cut only behind a point; without this check "100" would shrink to "1".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    const bool negative = text[0] == '-';
    std::string magnitude = negative ? text.substr(1) : text;
    if (magnitude.size() > 1 && magnitude[0] == '0' && magnitude[1] == '.') magnitude.erase(0, 1);
    // A small negative value keeps its sign: -0.001 with two decimals is "-0.00", then "-0".
    if (magnitude == "0") return String(negative ? u"-0" : u"0");
    return String::fromUtf8((negative ? "-" : "") + magnitude);
}

String MediaNumberFormat::fixedDecimalsHalfUp(double value, int decimals) {
    if (std::isnan(value)) return String(u"NaN");
    if (std::isinf(value)) return String(value < 0 ? u"-Infinity" : u"Infinity");
    char buffer[400];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    std::string digits(buffer, error == std::errc() ? end : buffer);
    std::size_t point = digits.find('.');
    if (point == std::string::npos) {
        point = digits.size();
        digits += '.';
    }
    // The padding guarantees that the digit after the last kept one exists, even for a whole
    // number.
    digits.append(static_cast<std::size_t>(decimals) + 1, '0');
    const bool roundUp = digits[point + static_cast<std::size_t>(decimals) + 1] >= '5';
    digits.resize(point + static_cast<std::size_t>(decimals) + 1);
    // Without decimals the point goes too, before the carry: 2.5 is cut to "2" and rounded up to
    // "3".
    if (decimals == 0) digits.pop_back();
    if (roundUp) incrementLastDecimalDigit(digits);
    return String::fromUtf8((std::signbit(value) ? "-" : "") + digits);
}

std::int64_t MediaNumberFormat::truncateToInt64(double value) noexcept {
    if (std::isnan(value)) return 0;
    // This literal is stored as 2 to the power of 63, the first value that no longer fits, so the
    // cast below stays defined.
    if (value >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::int32_t MediaNumberFormat::truncateToInt32(double value) noexcept {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

} // namespace common
