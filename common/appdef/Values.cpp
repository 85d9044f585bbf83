#include "common/appdef/Values.h"

#include "common/text/StringUtils.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace common {
namespace {

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Optional sign, then decimal digits of any script; nothing else, no trimming.
bool parseInteger(std::u16string_view text, std::int32_t& result) {
    std::size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i == text.size()) return false;
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    while (i < text.size()) {
        UChar32 c;
        U16_NEXT(text.data(), i, text.size(), c);
        if (u_charType(c) != U_DECIMAL_DIGIT_NUMBER) return false;
        value = value * 10 + u_charDigitValue(c);
        if (value > limit) return false;
    }
    result = static_cast<std::int32_t>(negative ? -value : value);
    return true;
}

/// Digits with an optional point, at least one digit, then an optional exponent.
bool isDecimalNumber(std::string_view s) {
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < s.size() && isAsciiDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isAsciiDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < s.size() && isAsciiDigit(s[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == s.size();
}

bool isHexDigit(char c) {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/// "0x", hexadecimal digits with an optional point, then a mandatory binary exponent.
bool isHexNumber(std::string_view s) {
    if (s.size() < 2 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return false;
    std::size_t i = 2;
    std::size_t digits = 0;
    while (i < s.size() && isHexDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isHexDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0 || i == s.size() || (s[i] != 'p' && s[i] != 'P')) return false;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < s.size() && isAsciiDigit(s[i])) ++i, ++exponentDigits;
    return exponentDigits > 0 && i == s.size();
}

/// Reads the text in the C locale whatever the process locale is.
float cLocaleStrtof(const std::string& text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtof_l(text.c_str(), nullptr, cLocale);
}

/// The floating-point grammar of the libraries: trimmed; optional sign; "NaN", "Infinity",
/// a decimal or a hexadecimal number; an optional final type letter f, F, d or D.
/// Too large gives an infinity, too small a zero; any other text fails.
bool parseFloat(const String& text, float& result) {
    const String trimmed = text.trim();
    std::string ascii;
    ascii.reserve(trimmed.size());
    for (char16_t c : trimmed) {
        if (c >= 0x80) return false;
        ascii.push_back(static_cast<char>(c));
    }
    std::string_view body = ascii;
    bool negative = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (!body.empty()) {
        char last = body.back();
        if (last == 'f' || last == 'F' || last == 'd' || last == 'D') body.remove_suffix(1);
    }
    float value;
    if (body == "NaN") {
        value = std::nanf("");
    } else if (body == "Infinity") {
        value = HUGE_VALF;
    } else if (isDecimalNumber(body) || isHexNumber(body)) {
        value = cLocaleStrtof(std::string(body));
    } else {
        return false;
    }
    result = negative ? -value : value;
    return true;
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
    if (text == nullptr || StringUtils::isBlank(*text)) return defaultValue;
    float value;
    return parseFloat(*text, value) ? value : defaultValue;
}

std::int32_t Values::getInteger(const String& key, std::int32_t defaultValue) const {
    const String* text = find(key);
    if (text == nullptr || StringUtils::isBlank(*text)) return defaultValue;
    // Text under an integer key that is not an integer falls back to the default rather
    // than failing the caller: a stray value must not stop whoever reads the map.
    std::int32_t value;
    return parseInteger(text->view(), value) ? value : defaultValue;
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
