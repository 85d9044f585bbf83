/*
 * Reads numbers strictly: a text counts only if all of it is a number. The functions differ in how
 * they refuse bad text: the template readers end in check, the reader of ffprobe's answer in stop,
 * and both throw.
 */
#include "reelwright/src/helper/Numbers.h"

#include "reelwright/src/helper/RunStop.h"

#include <charconv>
#include <cmath>
#include <string>

namespace reelwright::helper {

namespace {

/// The whole text as a 64-bit float in the C form (from_chars: no locale, no leading space).
bool readDouble(const std::string& text, double& value) {
    if (text.empty()) {
        return false;
    }
    const char* begin = text.data();
    // from_chars does not accept a leading plus sign, so it is stepped over here.
    if (*begin == '+') {
        ++begin;
    }
    auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // The end test refuses trailing characters, such as the x in "1.5x".
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::vector<double> convertStringToFloat(const common::String& text) {
    std::vector<double> numbers;
    std::string utf8 = text.toUtf8();
    std::size_t start = 0;
    // start may equal the size after a trailing space; the part is then empty and skipped. "0  1"
    // likewise has an empty part between its two spaces and gives 0 and 1.
    while (start <= utf8.size()) {
        std::size_t space = utf8.find(' ', start);
        std::string part = utf8.substr(start, space == std::string::npos ? std::string::npos : space - start);
        if (!part.empty()) {
            double value = 0;
            if (!readDouble(part, value)) {
                check(u"strconv.ParseFloat: parsing \"" + common::String::fromUtf8(part) + u"\": invalid syntax");
            }
            numbers.push_back(value);
        }
        if (space == std::string::npos) {
            break;
        }
        start = space + 1;
    }
    return numbers;
}

std::int64_t parseMilliseconds(const common::String& text, const char* what) {
    std::string digits = text.trim().toUtf8();
    std::int64_t value = 0;
    // Twelve digits at most, so the value always fits in 64 bits and the conversion below cannot
    // overflow.
    bool whole = !digits.empty() && digits.size() <= 12;
    for (char c : digits) {
        whole = whole && c >= '0' && c <= '9';
    }
    if (whole) {
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return value;
    }
    check(common::String::fromUtf8(std::string(what)) + u" is not a whole number of milliseconds: \"" + text + u"\"");
}

double parseSeconds(const common::String& text) {
    std::string trimmed = text.trim().toUtf8();
    double value = 0;
    // from_chars also reads "inf" and "nan", hence the finite test. An answer such as "N/A"
    // already fails in readDouble.
    if (!readDouble(trimmed, value) || !std::isfinite(value) || value < 0) {
        stop(u"ffprobe gave no length in seconds: \"" + text.trim() + u"\"");
    }
    return value;
}

} // namespace reelwright::helper
