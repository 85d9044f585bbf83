#pragma once

#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonValue.h"
#include "common/text/String.h"

#include <memory>
#include <vector>

namespace common {

/// A lenient one-pass JSON reader. It never reports an error: it skips what it does not
/// understand and returns what it has built. Every scalar but an unquoted null is kept as
/// text: numbers, true and false as written, quoted texts with their escapes decoded. Objects
/// and arrays nested deeper than MAX_NESTING_DEPTH are skipped whole. A parser keeps the
/// root of its last parse and serves one thread at a time; it may be reused.
class JsonParser {
public:
    /// The member name under which parseArray reads its array.
    static const String ROOT_ARRAY_KEY;
    /// Objects and arrays nested deeper than this are skipped, so that no text can make the
    /// tree too deep to write or free.
    static constexpr int MAX_NESTING_DEPTH = 512;

    JsonParser() = default;
    virtual ~JsonParser() = default;

    /// The first object the text opens, null when it opens none. A null text changes nothing
    /// and gives the root of the previous parse.
    std::shared_ptr<JsonObject> parse(const String& text);
    /// The array of a text whose first non-blank character is "["; null otherwise.
    std::shared_ptr<JsonArray> parseArray(const String& text);
    /// Forgets the root and the open objects.
    void clear();

    /// Puts one value into the current object: appended to its open array when it has one,
    /// else stored under the key. An unquoted "null" is the null value. Without a current
    /// object nothing happens.
    void addValue(const String& key, JsonValue value, bool quoted);
    /// The innermost open object, null when none is open.
    std::shared_ptr<JsonObject> getCurrentObject() const;

    /// True for U+0009, U+000A, U+000C, U+000D and U+0020 only.
    static bool isWhitespace(char16_t c) noexcept {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
    }

private:
    class Reader;

    /// The innermost open object without sharing it: the reader asks for it at every value.
    JsonObject* currentObject() const noexcept;

    std::shared_ptr<JsonObject> mObject;
    std::vector<std::shared_ptr<JsonObject>> mObjectStack;
};

} // namespace common
