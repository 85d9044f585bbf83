/*
 * Answers questions about one code point from ICU's Unicode data. The bidirectional class is
 * looked up once, at construction, and stored; the name, category, letter and case tests are
 * looked up again at each call from the current code point. After setCodePoint the latter
 * therefore follow the new value while the stored class stays. The text is held as given and is
 * not checked against the code point.
 */
#include "common/config/CharacterInfo.h"

#include <unicode/uchar.h>

#include <array>
#include <cstdio>

namespace common {

CharacterInfo::CharacterInfo(std::int32_t codePoint, const String& character)
    : mCodePoint(codePoint), mChar(character), mDirectionality(static_cast<std::int8_t>(u_charDirection(codePoint))) {}

// A name that does not fit the buffer makes ICU report an overflow, which counts as a failure and
// gives the empty text, just as a code point without a name does through its zero length.
String CharacterInfo::getName() const {
    UErrorCode status = U_ZERO_ERROR;
    std::array<char, 128> buffer{};
    const int32_t length =
        u_charName(mCodePoint, U_UNICODE_CHAR_NAME, buffer.data(), static_cast<int32_t>(buffer.size()), &status);
    if (U_FAILURE(status) || length <= 0) return String(u"");
    return String::fromAscii(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
}

std::int8_t CharacterInfo::getType() const { return static_cast<std::int8_t>(u_charType(mCodePoint)); }

bool CharacterInfo::isLetter() const { return u_isalpha(mCodePoint) != 0; }

// Tests the Lowercase property, which is wider than the lower-case letter category: U+00AA, the
// feminine ordinal indicator, has the property although its category is "other letter".
bool CharacterInfo::isLowerCase() const { return u_isULowercase(mCodePoint) != 0; }

// The width of 4 is a minimum that pads with zeros and never cuts: 0x61 gives "0061" and 0x1F600
// gives "1F600". A 32-bit value has at most 8 hexadecimal digits, so the 16-character buffer
// always holds the result and its terminator.
String CharacterInfo::getCodePointAsHex() const {
    std::array<char, 16> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%04X", static_cast<unsigned>(mCodePoint));
    return String::fromAscii(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
}

} // namespace common
