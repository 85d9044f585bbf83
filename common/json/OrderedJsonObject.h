#pragma once

#include "common/json/OrderedJsonValue.h"

#include <utility>
#include <vector>

namespace common {

/// A JSON object that keeps its keys in the order they were first put and writes them in that
/// order (the order is part of some documents' format). Putting an absent value removes the key.
class OrderedJsonObject {
public:
    using Member = std::pair<String, OrderedJsonValue>;

    /// Replaces the value of an existing key in its place, else appends the key; an absent value
    /// removes the key. Returns this object.
    OrderedJsonObject& put(const String& key, OrderedJsonValue value);
    /// The value under the key; the absent value when there is none.
    const OrderedJsonValue& get(const String& key) const;
    bool has(const String& key) const { return !get(key).isAbsent(); }
    void remove(const String& key);
    const std::vector<Member>& getMembers() const noexcept { return mMembers; }
    int size() const noexcept { return static_cast<int>(mMembers.size()); }
    /// Room for that many members, so that putting them makes no further allocation.
    void reserve(int members) { mMembers.reserve(static_cast<std::size_t>(members)); }

    /// "{" then "key":value separated by "," then "}", texts escaped for JSON.
    void appendTo(String& out) const;
    String toJsonString() const;
    /// About the length of the written JSON (texts without their escapes), to reserve room.
    std::size_t lengthHint() const;

private:
    std::vector<Member> mMembers;
};

} // namespace common
