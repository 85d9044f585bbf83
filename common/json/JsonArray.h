#pragma once

#include "common/json/JsonValue.h"
#include "common/text/String.h"

#include <memory>
#include <vector>

namespace common {

class JsonObject;

/// A JSON array: a growable list of values (texts, objects, arrays, null) in document order.
class JsonArray {
public:
    using const_iterator = std::vector<JsonValue>::const_iterator;

    JsonArray() = default;

    void add(JsonValue value) { mValues.push_back(std::move(value)); }
    /// The value at the index; an index error outside the array.
    const JsonValue& get(int index) const;
    int size() const noexcept { return static_cast<int>(mValues.size()); }
    bool isEmpty() const noexcept { return mValues.empty(); }
    const_iterator begin() const noexcept { return mValues.begin(); }
    const_iterator end() const noexcept { return mValues.end(); }

    /// The element at the index when it is an object; null for any other element or index.
    std::shared_ptr<JsonObject> getAsJsonObject(int index) const;

    /// "[ ", the elements separated by ", ", then " ]".
    String toJsonString() const;

private:
    std::vector<JsonValue> mValues;
};

} // namespace common
