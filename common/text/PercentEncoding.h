#pragma once

#include "common/text/String.h"

#include <string_view>

namespace common {

/// Percent-encoding of a text as UTF-8 for a part of an address: ASCII letters and digits stay,
/// and so do the characters the caller names; every other byte becomes "%" and two upper-case
/// hex digits, so that the text cannot change the meaning of the address around it.
class PercentEncoding {
public:
    static String encode(const String& text, std::u16string_view keptCharacters);
    /// Undoes the encoding once: each "%" and two hex digits becomes that byte, and the bytes
    /// are read as UTF-8 (ill-formed sequences become U+FFFD). A "%" not followed by two hex
    /// digits stays as it is. Null for null.
    static String decode(const String& text);
    /// The same decoding, but null (none) when a "%" is not followed by two hex digits or the
    /// decoded bytes are not well-formed UTF-8. Null for null.
    static String decodeStrict(const String& text);
};

} // namespace common
