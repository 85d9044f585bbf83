#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>

namespace platform {

/// Writes a Value as one line of UTF-8 text that keeps its kind, and reads it back: the form
/// the key-file store keeps each value in. The text starts with the kind's tag
/// ("text:", "integer:", "real:", "boolean:", "date:" (milliseconds), "data:" (base64),
/// "list:", "dictionary:"); a list or dictionary holds its items as "<byte length>:<item>"
/// runs, so any text survives. The text never holds a NUL (a text with one is stored as
/// "base64text:"). Reading refuses anything malformed (none), never guesses.
class ValueCodec {
public:
    static std::string encode(const Value& value);
    static std::optional<Value> decode(std::string_view text);
};

}  // namespace platform
