// Padding, sizes, durations and versions: the StringUtils functions that lay numbers and texts out
// for display and compare version texts.
//
// Two kinds of number formatting are used and never mixed: formatDouble writes fractions in a
// fixed US-English form; every other number follows the default locale (its digits, decimal and
// grouping marks).

#include "common/text/StringUtils.h"

#include "common/text/Exceptions.h"
#include "common/text/Regex.h"
#include "common/text/StringUtilsChecks.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace common {

namespace {

void checkIcu(UErrorCode status, const char* function) {
    if (U_FAILURE(status)) {
        throw InvalidArgumentException(std::string("StringUtils::") + function + ": " + u_errorName(status));
    }
}

String fromUnicodeString(const icu::UnicodeString& text) {
    return String(std::u16string_view(text.getBuffer(), static_cast<std::size_t>(text.length())));
}

String padLeft(const String& text, int length, char16_t pad) {
    if (text.length() >= length) return text;
    std::u16string out(static_cast<std::size_t>(length - text.length()), pad);
    out += text.view();
    return String(std::move(out));
}

// ---- Fixed US-English fractions ----

// The value with exactly `decimals` digits after a point, rounded half up (away from zero) from
// the shortest decimal form that reads back as the same double. printf would round the binary
// value instead, which writes 0.125 as 0.12.
std::string formatFixedHalfUp(double value, int decimals) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));

    std::string sign;
    if (scientific.front() == '-') {
        sign = "-";
        scientific.remove_prefix(1);
    }
    const std::size_t exponentAt = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, exponentAt)) {
        if (c != '.') digits.push_back(c);
    }
    const int exponent = std::atoi(std::string(scientific.substr(exponentAt + 1)).c_str());

    // Lay the digits out as an integer part and a fraction.
    const int integerDigits = exponent + 1;
    std::string integerPart;
    std::string fraction;
    if (integerDigits <= 0) {
        integerPart = "0";
        fraction = std::string(static_cast<std::size_t>(-integerDigits), '0') + digits;
    } else if (static_cast<std::size_t>(integerDigits) >= digits.size()) {
        integerPart = digits + std::string(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
    } else {
        integerPart = digits.substr(0, static_cast<std::size_t>(integerDigits));
        fraction = digits.substr(static_cast<std::size_t>(integerDigits));
    }

    const auto kept = static_cast<std::size_t>(decimals);
    bool roundUp = false;
    if (fraction.size() > kept) {
        roundUp = fraction[kept] >= '5';
        fraction.resize(kept);
    } else {
        fraction.append(kept - fraction.size(), '0');
    }
    std::string number = integerPart + fraction;
    if (roundUp) {
        std::size_t i = number.size();
        while (i > 0 && number[i - 1] == '9') number[--i] = '0';
        if (i == 0) {
            number.insert(number.begin(), '1');
        } else {
            ++number[i - 1];
        }
    }
    const std::size_t pointAt = number.size() - kept;
    std::string out = sign + number.substr(0, pointAt);
    if (kept > 0) out.append(".").append(number, pointAt);
    return out;
}

// ---- Default-locale numbers ----

icu::number::LocalizedNumberFormatter integerFormatter(int minimumDigits) {
    return icu::number::NumberFormatter::withLocale(icu::Locale::getDefault())
        .grouping(UNUM_GROUPING_OFF)
        .integerWidth(icu::number::IntegerWidth::zeroFillTo(minimumDigits));
}

String formatInteger(std::int64_t value, int minimumDigits) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text = integerFormatter(minimumDigits).formatInt(value, status).toString(status);
    checkIcu(status, "formatInteger");
    return fromUnicodeString(text);
}

// A "%02d" field: at least two characters, a negative value keeping its sign in front.
String formatTwoDigits(std::int64_t value) { return formatInteger(value, value < 0 ? 1 : 2); }

// A decimal pattern such as "#,##0.#" with the default locale's symbols and half-even rounding.
String formatWithPattern(double value, const char16_t* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    auto symbols = std::make_unique<icu::DecimalFormatSymbols>(icu::Locale::getDefault(), status);
    checkIcu(status, "formatWithPattern");
    icu::DecimalFormat format(icu::UnicodeString(pattern), symbols.release(), status);
    checkIcu(status, "formatWithPattern");
    format.setRoundingMode(icu::DecimalFormat::kRoundHalfEven);
    icu::UnicodeString text;
    format.format(value, text);
    return fromUnicodeString(text);
}

// ---- Versions ----

const Regex& defaultVersionPattern() {
    static const Regex pattern = Regex::compile(u"([0-9]*)[.]?([0-9]*)[.]?([0-9]*)");
    return pattern;
}

int groupNumber(const Matcher& matcher, int group) {
    const String text = matcher.group(group);
    return StringUtils::parseToInt(text, 0);
}

// The first three numbers of a version text; none when the pattern does not occur. A version may
// follow a prefix such as "V" or "version ": an empty first match (the default pattern matches
// nothing at a letter) gives way to the first match that holds something.
std::optional<std::array<int, 3>> readVersion(const String& version, const Regex& pattern) {
    Matcher matcher = pattern.matcher(version);
    if (!matcher.find()) return std::nullopt;
    if (matcher.groupCount() < 3) {
        throw InvalidArgumentException("StringUtils::compareVersions: the version pattern needs three groups");
    }
    if (matcher.start() == matcher.end()) {
        bool found = false;
        while (!found && matcher.find()) found = matcher.start() != matcher.end();
        if (!found) return std::array<int, 3>{0, 0, 0};
    }
    return std::array<int, 3>{groupNumber(matcher, 1), groupNumber(matcher, 2), groupNumber(matcher, 3)};
}

} // namespace

String StringUtils::padWithInitialZeros(const String& text, int length) {
    StringUtilsChecks::requireText(text, "padWithInitialZeros");
    return padLeft(text, length, u'0');
}

String StringUtils::padWithInitialZeros(int number, int length) {
    return padLeft(String::number(number), length, u'0');
}

String StringUtils::padWithTrailingSpaces(const String& text, int length) {
    StringUtilsChecks::requireText(text, "padWithTrailingSpaces");
    if (text.length() >= length) return text;
    std::u16string padded = text.str();
    padded.append(static_cast<std::size_t>(length - text.length()), u' ');
    return String(std::move(padded));
}

String StringUtils::spaces(int n) { return String(std::u16string(n < 1 ? 0 : static_cast<std::size_t>(n), u' ')); }

String StringUtils::spaceOutCharacters(const String& text, int k) {
    StringUtilsChecks::requireText(text, "spaceOutCharacters");
    if (text.length() < 2) return text;
    if (k == 0) throw InvalidArgumentException("StringUtils::spaceOutCharacters: group size 0");
    const std::int64_t group = std::llabs(static_cast<std::int64_t>(k));
    std::u16string out;
    out.reserve(text.size() + text.size() / static_cast<std::size_t>(group));
    for (int i = 0; i < text.length(); ++i) {
        if (i > 0 && i % group == 0) out.push_back(u' ');
        out.push_back(text[i]);
    }
    return String(std::move(out));
}

String StringUtils::formatDouble(double value, int decimals) {
    if (decimals < 0) throw InvalidArgumentException("StringUtils::formatDouble: negative count of decimals");
    if (std::isnan(value)) return String(u"NaN");
    if (std::isinf(value)) return String(value > 0 ? u"Infinity" : u"-Infinity");
    if (std::fmod(value, 1.0) != 0.0) return String::fromAscii(formatFixedHalfUp(value, decimals));

    constexpr double kTwoTo63 = 9223372036854775808.0;
    std::int64_t whole;
    if (value >= kTwoTo63) {
        whole = std::numeric_limits<std::int64_t>::max();
    } else if (value < -kTwoTo63) {
        whole = std::numeric_limits<std::int64_t>::min();
    } else {
        whole = static_cast<std::int64_t>(value);
    }
    return formatInteger(whole, 1);
}

String StringUtils::formatFixedDecimals(double value, int decimals) {
    if (decimals < 0) throw InvalidArgumentException("StringUtils::formatFixedDecimals: negative count of decimals");
    if (std::isnan(value)) return String(u"NaN");
    if (std::isinf(value)) return String(value > 0 ? u"Infinity" : u"-Infinity");
    return String::fromAscii(formatFixedHalfUp(value == 0 ? 0.0 : value, decimals));  // no "-0.00"
}

// Sizes from a petabyte on take the units "PB" and "EB", so every 64-bit size has a unit.
String StringUtils::getFileSizeAsString(std::int64_t bytes) {
    if (bytes <= 0) return String(u"0");
    static constexpr const char16_t* kUnits[] = {u"B", u"KB", u"MB", u"GB", u"TB", u"PB", u"EB"};
    constexpr int kLastUnit = static_cast<int>(std::size(kUnits)) - 1;
    const double size = static_cast<double>(bytes);
    const int unit = std::min(static_cast<int>(std::log10(size) / std::log10(1024.0)), kLastUnit);
    return formatWithPattern(size / std::pow(1024.0, unit), u"#,##0.#") + u" " + kUnits[unit];
}

String StringUtils::getFileSizeAsStringInKb(std::int64_t bytes) {
    if (bytes <= 0) return String(u"0 KB");
    if (bytes < 1024) return String(u"1 KB");
    return formatWithPattern(static_cast<double>(bytes / 1024), u"#,##0") + u" KB";
}

int StringUtils::getMillisecondsFromSecondsString(const String& text) {
    StringUtilsChecks::requireText(text, "getMillisecondsFromSecondsString");
    const std::optional<float> seconds = tryParseFloat(text.replace(u',', u'.'));
    if (!seconds) return 0;
    const double milliseconds = *seconds * 1000.0f;  // single precision, as the timing files were made
    if (std::isnan(milliseconds)) return 0;
    if (milliseconds >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (milliseconds <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(std::floor(milliseconds + 0.5));  // halves upward
}

// All the minutes are shown, so a duration of an hour or more reads 61:40 rather than 01:40.
String StringUtils::formatMillisecondsAsMinutesSeconds(int milliseconds) {
    const int seconds = milliseconds / 1000;
    return formatTwoDigits(seconds / 60) + u":" + formatTwoDigits(seconds % 60);
}

String StringUtils::formatMillisecondsAsHoursMinutesSeconds(int milliseconds) {
    const int seconds = milliseconds / 1000;
    return formatTwoDigits(seconds / 3600) + u":" + formatTwoDigits(seconds / 60 % 60) + u":" +
           formatTwoDigits(seconds % 60);
}

int StringUtils::compareVersions(const String& first, const String& second) {
    return compareVersions(first, second, Regex());
}

int StringUtils::compareVersions(const String& first, const String& second, const Regex& pattern) {
    StringUtilsChecks::requireText(first, "compareVersions");
    StringUtilsChecks::requireText(second, "compareVersions");
    const Regex& versionPattern = pattern.isValid() ? pattern : defaultVersionPattern();
    const auto a = readVersion(first, versionPattern);
    const auto b = readVersion(second, versionPattern);
    if (!a || !b) return 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if ((*a)[i] != (*b)[i]) return (*a)[i] > (*b)[i] ? 1 : -1;
    }
    return 0;
}

} // namespace common
