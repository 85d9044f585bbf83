#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace common {

/// One character of a character inventory: its code point, its text, how often it occurred
/// and its Unicode bidirectional class, with the Unicode properties read through ICU.
class CharacterInfo {
public:
    /// Count 1; the directionality is the code point's bidirectional class.
    CharacterInfo(std::int32_t codePoint, const String& character);

    std::int32_t getCodePoint() const noexcept { return mCodePoint; }
    /// Keeps the directionality as it is.
    void setCodePoint(std::int32_t codePoint) noexcept { mCodePoint = codePoint; }
    /// The character: one UTF-16 unit, or the surrogate pair of a code point above U+FFFF.
    const String& getChar() const noexcept { return mChar; }
    void setChar(const String& character) { mChar = character; }
    std::int32_t getCount() const noexcept { return mCount; }
    void setCount(std::int32_t count) noexcept { mCount = count; }
    void incCount() noexcept { ++mCount; }
    /// The bidirectional class as ICU numbers it (UCharDirection).
    std::int8_t getDirectionality() const noexcept { return mDirectionality; }
    void setDirectionality(std::int8_t directionality) noexcept { mDirectionality = directionality; }

    /// The Unicode name, such as "LATIN SMALL LETTER A"; the empty text when it has none.
    String getName() const;
    /// The general category as ICU numbers it (UCharCategory).
    std::int8_t getType() const;
    /// True for a letter (general category L).
    bool isLetter() const;
    /// True for a code point with the Unicode Lowercase property.
    bool isLowerCase() const;
    /// At least four upper-case hexadecimal digits: 0061, 1F600.
    String getCodePointAsHex() const;

private:
    std::int32_t mCodePoint;
    String mChar;
    std::int32_t mCount = 1;
    std::int8_t mDirectionality;
};

} // namespace common
