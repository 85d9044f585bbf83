#pragma once

#include "common/json/OrderedJsonValue.h"

#include <vector>

namespace common {

/// A JSON array that writes its values in the order they were added.
class OrderedJsonArray {
public:
    /// Appends the value; an absent value is written as null.
    OrderedJsonArray& add(OrderedJsonValue value);
    int size() const noexcept { return static_cast<int>(mValues.size()); }
    /// Room for that many values, so that adding them makes no further allocation.
    void reserve(int values) { mValues.reserve(static_cast<std::size_t>(values)); }
    bool isEmpty() const noexcept { return mValues.empty(); }
    const OrderedJsonValue& get(int index) const { return mValues.at(static_cast<std::size_t>(index)); }

    /// "[" then the values separated by "," then "]".
    void appendTo(String& out) const;
    String toJsonString() const;
    /// About the length of the written JSON (texts without their escapes), to reserve room.
    std::size_t lengthHint() const;

private:
    std::vector<OrderedJsonValue> mValues;
};

} // namespace common
