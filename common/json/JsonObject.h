#pragma once

#include "common/json/JsonMemberMap.h"
#include "common/json/JsonValue.h"
#include "common/json/JsonValueType.h"
#include "common/text/String.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace common {

class JsonArray;

/// A JSON object: a map from member name to value. Every scalar read from a text is held as
/// text (numbers and true or false as written, escape sequences decoded); an unquoted null is
/// the null value. Members keep the order in which their names first came (document order for
/// a parsed object); a value stored again under a name stays in the old value's place.
class JsonObject {
public:
    using Map = JsonMemberMap;

    /// An object over a new, empty map.
    JsonObject();
    /// An object over the caller's map itself, not a copy; a null map is a null-reference error.
    explicit JsonObject(std::shared_ptr<Map> keyValuePairs);

    /// STRING for a text, OBJECT for an object, ARRAY for an array, NULL_ for anything else.
    static JsonValueType getJsonValueType(const JsonValue& value) noexcept { return value.getType(); }

    /// Stores the value under the key, replacing an earlier one. The value becomes the open
    /// array when it is an array; otherwise no array is open any more.
    void add(const String& key, JsonValue value);
    /// Adds a new empty array under the key, opens it and returns it.
    std::shared_ptr<JsonArray> addArray(const String& key);
    /// Appends a new empty array to the open array and opens it; closeArray returns to the
    /// outer one. Null when no array is open.
    std::shared_ptr<JsonArray> addArrayToOpenArray();

    /// The member map itself, in member order.
    Map& getKeyValuePairs() noexcept { return *mKeyValuePairs; }
    const Map& getKeyValuePairs() const noexcept { return *mKeyValuePairs; }

    /// The innermost open array, null when none is open.
    const std::shared_ptr<JsonArray>& getOpenArray() const noexcept { return mOpenArray; }
    bool hasOpenArray() const noexcept { return mOpenArray != nullptr; }
    /// How many arrays are open, one inside the other.
    int getOpenArrayDepth() const noexcept;
    /// Closes the innermost open array (it stays where it was added); the array around it,
    /// if any, is open again.
    void closeArray();

    /// The stored value, the null value for a missing key.
    const JsonValue& getValue(const String& key) const;
    JsonValueType getValueType(const String& key) const { return getJsonValueType(getValue(key)); }
    std::shared_ptr<JsonObject> getValueAsObject(const String& key) const { return getValue(key).getObject(); }
    std::shared_ptr<JsonArray> getValueAsArray(const String& key) const { return getValue(key).getArray(); }
    /// The value when it is a text; null when missing, null or of another kind.
    String getValueAsString(const String& key) const { return getValue(key).getString(); }
    /// True only for "true" or "yes" in any letter case, untrimmed.
    bool getValueAsBoolean(const String& key) const;
    bool getBoolean(const String& key) const { return getValueAsBoolean(key); }
    /// The text as a signed 32-bit decimal number (digits of any script), 0 when it is not one.
    int32_t getValueAsInteger(const String& key) const;

    /// Removes the member; a missing or null key changes nothing.
    void remove(const String& key);

    /// "{", the members as "key": value separated by ", ", then "}", texts escaped for JSON.
    String toJsonString() const;

private:
    std::shared_ptr<Map> mKeyValuePairs;
    std::shared_ptr<JsonArray> mOpenArray;
    /// The open arrays around mOpenArray, the outermost first.
    std::vector<std::shared_ptr<JsonArray>> mOuterOpenArrays;
};

} // namespace common
