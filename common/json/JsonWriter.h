#pragma once

#include "common/json/JsonValue.h"
#include "common/text/String.h"

#include <string_view>

namespace common {

class JsonArray;
class JsonObject;

/// Writes JSON objects and arrays as text, on one line. Texts are escaped so that any text,
/// quotation marks, backslashes, control characters and lone surrogates included, reads back
/// unchanged; everything else is written as it stands.
class JsonWriter {
public:
    static void appendObject(String& out, const JsonObject& object);
    static void appendArray(String& out, const JsonArray& array);
    /// "null" for null and any value of no JSON kind, texts quoted, objects and arrays as above.
    static void appendValue(String& out, const JsonValue& value);
    /// The text between double quotation marks, escaped for JSON.
    static void appendQuoted(String& out, std::u16string_view text);
};

} // namespace common
