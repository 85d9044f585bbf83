/*
 * Tests, cuts and filters UTF-16 text, and reads integers and single-precision numbers out of it.
 * Digit extraction looks for ASCII digits only, while the digit tests, the other filters and
 * parseToInt accept decimal digits of any script. A run found by nextDigits or getLastDigits goes
 * on to parseToInt or parseDigitRunAsLong, which treat overflow differently. Floating-point text
 * is trimmed, checked by SecondsFloatText and only then given to strtof_l. The only thing set up
 * during a call and kept for later ones is the C locale.
 */
#include "common/text/StringUtils.h"

#include "common/text/AsciiChars.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtilsChecks.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace common {

// These objects are built during static initialization, so initializers in other source files must
// not rely on them. UTF8_BOM is the single code unit U+FEFF, not the three bytes of its UTF-8
// form.
const String StringUtils::UTF8_BOM(u"\uFEFF");
const String StringUtils::RIGHT_TO_LEFT_MARK(u"\u200F");
const String StringUtils::ARABIC_COMMA(u"\u060C");
const String StringUtils::COPYRIGHT_C_SYMBOL(u"\u00A9");
const String StringUtils::COPYRIGHT_P_SYMBOL(u"\u2117");
const String StringUtils::TRADEMARK_SYMBOL(u"\u2122");
const String StringUtils::REG_TRADEMARK_SYMBOL(u"\u00AE");

namespace {

bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

/// Category Nd, tested per code unit (a surrogate half is never a digit).
bool isDecimalDigit(char16_t c) {
    if (c < 0x80) return isAsciiDigit(c);
    return u_isdigit(c);
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Collects the accepted code units in order. The result is non-null even for a null text, so a
// caller that wants null to stay null has to test for it first.
template <typename Keep>
String keepOnly(const String& text, Keep keep) {
    std::u16string out;
    for (char16_t c : text) {
        if (keep(c)) out.push_back(c);
    }
    return String(std::move(out));
}

/// A run of ASCII digits as a signed 64-bit number; NumberFormatException beyond the range.
int64_t parseDigitRunAsLong(const String& digits) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (char16_t c : digits) {
        // No check is made here: the caller must pass ASCII digits only, as nextDigits delivers
        // them.
        int digit = c - u'0';
        // Tested before multiplying, because signed overflow is undefined. With 922337203685477580
        // read so far, a 7 still fits and gives exactly the maximum, while an 8 lowers the bound
        // to 922337203685477579 and throws.
        if (value > (kMax - digit) / 10) {
            throw NumberFormatException("number beyond the 64-bit range: \"" + digits.toUtf8() + "\"");
        }
        value = value * 10 + digit;
    }
    return value;
}

/// Number parsing must not follow the process locale's decimal mark.
locale_t cLocale() {
    // Created once, on the first call, and kept for the life of the process. Initialization of a
    // local static is thread-safe, which the any-thread promise of the class needs.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

/// Checks a trimmed floating-point text against the accepted forms. On success kind() tells a
/// number from NaN and Infinity, and number() holds what strtof is given: sign and number without
/// the type letter. The check comes first because strtof alone accepts more ("inf", "0x1", "1.5e").
class SecondsFloatText {
public:
    enum class Kind { Number, NaN, Infinity };

    // Only a view is stored, so the text must outlive the call of scan().
    explicit SecondsFloatText(std::u16string_view text) : mText(text) {}

    bool scan() {
        // toAscii() appends to mAscii, so scan() is meant to run once per object. A code unit from
        // U+0080 up fails the whole text, so digits of other scripts, which parseToInt reads, are
        // refused here.
        if (!toAscii()) return false;
        std::size_t pos = 0;
        if (pos < mAscii.size() && (mAscii[pos] == '+' || mAscii[pos] == '-')) {
            mNegative = mAscii[pos] == '-';
            ++pos;
        }
        std::size_t end = mAscii.size();
        // Drops one type letter, so "-2.5f" leaves "-2.5" for strtof. This happens before the
        // hexadecimal test: "0x1f" becomes "0x1" and fails for want of an exponent, while "0x1p3f"
        // becomes "0x1p3", which is 8.
        if (end > pos && std::string_view("fFdD").find(mAscii[end - 1]) != std::string_view::npos) --end;
        // The view points into mAscii, which must not change from here on.
        std::string_view body(mAscii.data() + pos, end - pos);
        if (body == "NaN") {
            mKind = Kind::NaN;
            return true;
        }
        if (body == "Infinity") {
            mKind = Kind::Infinity;
            return true;
        }
        bool valid = isHex(body) ? scanHex(body.substr(2)) : scanDecimal(body);
        if (valid) mNumber = std::string(mAscii.data(), end);
        return valid;
    }

    Kind kind() const { return mKind; }
    bool isNegative() const { return mNegative; }
    const std::string& number() const { return mNumber; }

private:
    bool toAscii() {
        mAscii.reserve(mText.size());
        for (char16_t c : mText) {
            if (c >= 0x80) return false;
            mAscii.push_back(static_cast<char>(c));
        }
        return true;
    }

    static bool isHex(std::string_view body) { return body.size() >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X'); }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    template <typename IsDigit>
    static std::size_t skipDigits(std::string_view s, std::size_t pos, IsDigit accepts) {
        while (pos < s.size() && accepts(s[pos])) ++pos;
        return pos;
    }

    /// Digits with an optional point, at least one digit in all; returns the position after them
    /// or npos when there is no digit.
    template <typename IsDigit>
    static std::size_t scanMantissa(std::string_view s, IsDigit accepts) {
        std::size_t pos = skipDigits(s, 0, accepts);
        std::size_t digits = pos;
        if (pos < s.size() && s[pos] == '.') {
            std::size_t after = skipDigits(s, pos + 1, accepts);
            // Counts the digits after the point without the point itself. For ".5", pos is 0 and
            // after is 2, which gives 1; for "5." it adds 0 to the 1 already counted; "." alone
            // stays at 0 and is refused.
            digits += after - pos - 1;
            pos = after;
        }
        return digits == 0 ? std::string_view::npos : pos;
    }

    /// An exponent marker already consumed: optional sign, then at least one decimal digit to the end.
    static bool scanExponent(std::string_view s, std::size_t pos) {
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
        std::size_t end = skipDigits(s, pos, isDigit);
        // The first test refuses a marker without digits, as in "1e" or "1e+"; the second refuses
        // anything after the digits, as in "1e5x".
        return end > pos && end == s.size();
    }

    static bool scanDecimal(std::string_view s) {
        std::size_t pos = scanMantissa(s, isDigit);
        if (pos == std::string_view::npos) return false;
        if (pos == s.size()) return true;
        return (s[pos] == 'e' || s[pos] == 'E') && scanExponent(s, pos + 1);
    }

    static bool scanHex(std::string_view s) {
        std::size_t pos = scanMantissa(s, AsciiChars::isHexDigit);
        if (pos == std::string_view::npos || pos == s.size()) return false; // the binary exponent is mandatory
        return (s[pos] == 'p' || s[pos] == 'P') && scanExponent(s, pos + 1);
    }

    std::u16string_view mText;
    std::string mAscii;
    std::string mNumber;
    Kind mKind = Kind::Number;
    bool mNegative = false;
};

} // namespace

// ---- Simple tests and defaults ----

bool StringUtils::isWhiteSpace(const String& text) {
    StringUtilsChecks::requireText(text, "isWhiteSpace");
    // Removing line feeds, carriage returns and spaces before the blank test cannot change its answer.
    return isBlank(text);
}

String StringUtils::left(const String& text, int n) {
    if (text.isNull() || n <= 0) return String(u"");
    // Keeps the end index inside the text, since substring raises an index error beyond it.
    if (n >= text.length()) return text;
    return text.substring(0, n);
}

String StringUtils::right(const String& text, int n) {
    if (text.isNull() || n <= 0) return String(u"");
    if (n >= text.length()) return text;
    return text.substring(text.length() - n);
}

String StringUtils::reverse(const String& text) {
    StringUtilsChecks::requireText(text, "reverse");
    // Reversing by code unit breaks up pairs: "a" followed by D83D DE00 becomes DE00 D83D "a", and
    // the loop below restores D83D DE00 "a".
    std::u16string out(text.view().rbegin(), text.view().rend());
    // A pair reversed reads low, high: put it back in its own order.
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (isLowSurrogate(out[i]) && isHighSurrogate(out[i + 1])) {
            std::swap(out[i], out[i + 1]);
            // Steps past the restored pair, so that its low half is not swapped again with an
            // unpaired high surrogate behind it.
            ++i;
        }
    }
    return String(std::move(out));
}

String StringUtils::booleanToString(bool value) { return String(value ? u"true" : u"false"); }

bool StringUtils::getBooleanFromString(const String& text, bool defaultValue) {
    if (isBlank(text)) return defaultValue;
    if (text.equalsIgnoreCase(u"yes") || text.equalsIgnoreCase(u"true")) return true;
    if (text.equalsIgnoreCase(u"no") || text.equalsIgnoreCase(u"false")) return false;
    return defaultValue;
}

int StringUtils::countMatches(const String& text, char16_t c) {
    StringUtilsChecks::requireText(text, "countMatches");
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

bool StringUtils::isRepeatedChar(const String& text, char16_t c) {
    StringUtilsChecks::requireText(text, "isRepeatedChar");
    // all_of is true for an empty range, so the length test is what makes the empty text give
    // false.
    return text.length() > 1 && std::all_of(text.begin(), text.end(), [c](char16_t x) { return x == c; });
}

// ---- Digits ----

String StringUtils::stripNonDigits(const String& text) {
    if (text.isNull()) return text;
    return keepOnly(text, isAsciiDigit);
}

String StringUtils::stripAllExceptDigitsAndHyphens(const String& text) {
    StringUtilsChecks::requireText(text, "stripAllExceptDigitsAndHyphens");
    return keepOnly(text, [](char16_t c) { return c == u'-' || isDecimalDigit(c); });
}

String StringUtils::removeDigits(const String& text) {
    StringUtilsChecks::requireText(text, "removeDigits");
    return keepOnly(text, [](char16_t c) { return !isDecimalDigit(c); });
}

bool StringUtils::isPositiveInteger(const String& text) {
    // Zero passes as well, and the length is not limited, so parseToInt can still return its
    // default for a text accepted here.
    return !isBlank(text) && std::all_of(text.begin(), text.end(), isDecimalDigit);
}

bool StringUtils::startsWithDigit(const String& text) { return !isBlank(text) && isDecimalDigit(text[0]); }

bool StringUtils::endsWithDigit(const String& text) {
    return !isBlank(text) && isDecimalDigit(text[text.size() - 1]);
}

String StringUtils::nextDigits(const String& text, int start) {
    if (text.isNull()) return String(u"");
    if (start < 0) {
        throw IndexOutOfBoundsException("StringUtils::nextDigits: negative start " + std::to_string(start));
    }
    auto view = text.view();
    std::size_t begin = static_cast<std::size_t>(start);
    while (begin < view.size() && !isAsciiDigit(view[begin])) ++begin;
    std::size_t end = begin;
    while (end < view.size() && isAsciiDigit(view[end])) ++end;
    // Must come before substr, which throws std::out_of_range when start lies beyond the end of
    // the text.
    if (begin >= view.size()) return String(u"");
    return String(view.substr(begin, end - begin));
}

String StringUtils::getFirstDigits(const String& text) { return nextDigits(text, 0); }

int StringUtils::getFirstDigitsAsInt(const String& text) {
    String digits = getFirstDigits(text);
    // The run holds nothing but ASCII digits, so the default 0 can only come from a value above
    // 2147483647.
    return digits.isEmpty() ? 0 : parseToInt(digits, 0);
}

int64_t StringUtils::getFirstDigitsAsLong(const String& text) {
    String digits = getFirstDigits(text);
    return digits.isEmpty() ? 0 : parseDigitRunAsLong(digits);
}

String StringUtils::getLastDigits(const String& text) {
    if (text.isNull()) return String(u"");
    auto view = text.view();
    std::size_t end = view.size();
    while (end > 0 && !isAsciiDigit(view[end - 1])) --end;
    // Both scans run backwards: in "a12b34c" end stops at 6 and begin at 4, giving "34". Without
    // digits both reach 0 and the result is empty.
    std::size_t begin = end;
    while (begin > 0 && isAsciiDigit(view[begin - 1])) --begin;
    return String(view.substr(begin, end - begin));
}

int StringUtils::getLastDigitsAsInt(const String& text) {
    String digits = getLastDigits(text);
    return digits.isEmpty() ? 0 : parseToInt(digits, 0);
}

// After stripping, all the digits form one run, so the first run is the whole number. A null text
// stays null through the strip and ends as 0.
int StringUtils::getIntFromString(const String& text) { return getFirstDigitsAsInt(stripNonDigits(text)); }

int64_t StringUtils::getLongFromString(const String& text) { return getFirstDigitsAsLong(stripNonDigits(text)); }

// ---- Number parsing ----

int StringUtils::parseToInt(const String& text, int defaultValue) {
    if (isBlank(text)) return defaultValue;
    auto view = text.view();
    bool negative = view[0] == u'-';
    std::size_t pos = (negative || view[0] == u'+') ? 1 : 0;
    // A sign alone is no number.
    if (pos == view.size()) return defaultValue;
    // Accumulate the magnitude; one more than INT32_MAX is allowed for the negative limit.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (; pos < view.size(); ++pos) {
        char16_t c = view[pos];
        // This test has to precede u_charDigitValue, which returns -1 for a character without a
        // digit value.
        if (!isDecimalDigit(c)) return defaultValue;
        magnitude = magnitude * 10 + u_charDigitValue(c);
        // Leaving at once keeps the magnitude at 21474836489 or less, so int64_t cannot overflow
        // however long the text is.
        if (magnitude > kLimit) return defaultValue;
    }
    // 2147483648 is valid only with a minus sign, as INT32_MIN.
    if (!negative && magnitude == kLimit) return defaultValue;
    return static_cast<int>(negative ? -magnitude : magnitude);
}

float StringUtils::parseToFloat(const String& text, float defaultValue) {
    // The default replaces only text that does not parse: "NaN" gives a NaN, and "1e39" gives
    // infinity.
    return tryParseFloat(text).value_or(defaultValue);
}

std::optional<float> StringUtils::tryParseFloat(const String& text) {
    if (isBlank(text)) return std::nullopt;
    // Needs a name of its own, because SecondsFloatText keeps a view into it.
    String trimmed = text.trim();
    SecondsFloatText number(trimmed.view());
    if (!number.scan()) return std::nullopt;
    switch (number.kind()) {
    case SecondsFloatText::Kind::NaN:
        return std::numeric_limits<float>::quiet_NaN();
    case SecondsFloatText::Kind::Infinity:
        return number.isNegative() ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    case SecondsFloatText::Kind::Number:
        break;
    }
    // strtof rounds to nearest; out of range it gives an infinity or a zero of the right sign.
    return strtof_l(number.number().c_str(), nullptr, cLocale());
}

} // namespace common
