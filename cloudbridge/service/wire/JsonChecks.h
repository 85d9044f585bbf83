#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace cloudbridge::service {

/// What the service refuses in JSON it would store although the reader takes it: integers
/// beyond 64 bits (which would silently become doubles) and the character U+0000 (which no
/// PostgreSQL text holds), in a value or a key.
class JsonChecks {
public:
    /// Why the text and the value read from it cannot be stored, or nothing.
    static std::optional<std::string> fault(std::string_view text, const platform::Value& value);
    /// True when a number of the text without fraction or exponent lies outside 64-bit integers.
    static bool hugeInteger(std::string_view text);
    static bool holdsNul(const platform::Value& value);
    /// True when the bytes are well-formed UTF-8.
    static bool validUtf8(std::string_view text);
    /// True when a text of the JSON holds an escaped half of a surrogate pair without its other
    /// half ("\ud800" alone), which no UTF-8 text holds.
    static bool unpairedSurrogate(std::string_view json);
};

}  // namespace cloudbridge::service
