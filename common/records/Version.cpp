#include "common/records/Version.h"

#include "common/text/Exceptions.h"

#include <limits>
#include <string_view>

namespace common {

namespace {

bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

/// Reads the run of ASCII digits at the index and moves past it; 0 for an empty run or one
/// above the 32-bit range.
int32_t readNumber(std::u16string_view text, std::size_t& index) {
    int64_t value = 0;
    bool overflow = false;
    for (; index < text.size() && isAsciiDigit(text[index]); ++index) {
        value = value * 10 + (text[index] - u'0');
        if (value > std::numeric_limits<int32_t>::max()) {
            overflow = true;
            value = 0;
        }
    }
    return overflow ? 0 : static_cast<int32_t>(value);
}

void skipPoint(std::u16string_view text, std::size_t& index) {
    if (index < text.size() && text[index] == u'.') ++index;
}

} // namespace

Version::Version(const String& text) {
    if (text.isNull()) throw NullPointerException("Version needs a version text");
    // The same parts as the first match of "([0-9]*)[.]?([0-9]*)[.]?([0-9]*)": every part is
    // optional, so the match always starts at the first character.
    std::u16string_view units = text.view();
    std::size_t index = 0;
    majorVersion = readNumber(units, index);
    skipPoint(units, index);
    minorVersion = readNumber(units, index);
    skipPoint(units, index);
    releaseVersion = readNumber(units, index);
}

} // namespace common
