#pragma once

#include "common/text/String.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>

namespace app {

/// Strict reading of the JSON that AI services send: the whole text must be one JSON value, so
/// an event cut short or followed by other text is an error rather than a partial object. Member
/// lookups check the JSON type: a number where a text is expected is no text.
class ProviderJson {
public:
    struct Parsed {
        bool ok = false;
        std::optional<platform::Value> value;
        /// Why the text is not JSON (the reader's own wording); empty when ok.
        std::string error;
    };

    /// A text as a JSON string, UTF-8.
    static std::string quoted(const common::String& text);
    /// A number as JSON writes it (0.7 as "0.7").
    static std::string number(double value);

    static Parsed read(const std::string& utf8);
    static Parsed read(const common::String& text);

    /// The object itself, null when the value is no object.
    static const platform::ValueDictionary* object(const std::optional<platform::Value>& value);
    /// The member when it is an object; null otherwise.
    static const platform::ValueDictionary* objectMember(const platform::ValueDictionary* object, const char16_t* name);
    /// The member when it is a text; none otherwise.
    static std::optional<common::String> textMember(const platform::ValueDictionary* object, const char16_t* name);
    /// The first element of the member when the member is an array and that element an object.
    static const platform::ValueDictionary* firstObjectOf(const platform::ValueDictionary* object, const char16_t* name);
};

} // namespace app
