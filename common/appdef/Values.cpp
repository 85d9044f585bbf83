#include "common/appdef/Values.h"

#include "common/text/StringUtils.h"

#include <charconv>
#include <cmath>
#include <string>

namespace common {
namespace {

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The shortest digits of the float and the decimal exponent of the first one.
void shortestDigits(float value, std::string& digits, int& exponent) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    (void)ec; // a float always fits
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    std::size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (isAsciiDigit(c)) digits.push_back(c);
    }
    std::string_view exponentText = text.substr(e + 1);
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
}

std::string formatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    std::string out = std::signbit(value) ? "-" : "";
    float magnitude = std::fabs(value);
    if (magnitude == 0.0f) return out + "0.0";

    std::string digits;
    int exponent = 0;
    shortestDigits(magnitude, digits, exponent);
    if (magnitude >= 1e-3f && magnitude < 1e7f) {
        if (exponent >= 0) {
            std::size_t intLength = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() < intLength) digits.append(intLength - digits.size(), '0');
            std::string fraction = digits.substr(intLength);
            out += digits.substr(0, intLength) + "." + (fraction.empty() ? "0" : fraction);
        } else {
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
    } else {
        std::string fraction = digits.substr(1);
        out += digits.substr(0, 1) + "." + (fraction.empty() ? "0" : fraction) + "E" + std::to_string(exponent);
    }
    return out;
}

} // namespace

const String* Values::find(const String& key) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? nullptr : &it->second;
}

bool Values::getBoolean(const String& key, bool defaultValue) const {
    const String* text = find(key);
    if (text == nullptr || StringUtils::isBlank(*text)) return defaultValue;
    return *text == u"true";
}

float Values::getFloat(const String& key, float defaultValue) const {
    const String* text = find(key);
    return text == nullptr ? defaultValue : StringUtils::parseToFloat(*text, defaultValue);
}

std::int32_t Values::getInteger(const String& key, std::int32_t defaultValue) const {
    const String* text = find(key);
    // Text under an integer key that is not an integer (blank included) falls back to the
    // default rather than failing the caller: a stray value must not stop whoever reads the map.
    return text == nullptr ? defaultValue : StringUtils::parseToInt(*text, defaultValue);
}

String Values::getString(const String& key, const String& defaultValue) const {
    const String* text = find(key);
    return text == nullptr ? defaultValue : *text;
}

void Values::putBoolean(const String& key, bool value) {
    mValues[key] = String(value ? u"true" : u"false");
}

void Values::putFloat(const String& key, float value) {
    mValues[key] = String::fromAscii(formatFloat(value));
}

void Values::putInteger(const String& key, std::int32_t value) {
    mValues[key] = String::number(value);
}

void Values::putString(const String& key, const String& value) {
    mValues[key] = value;
}

} // namespace common
