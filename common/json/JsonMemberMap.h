#pragma once

#include "common/json/JsonValue.h"
#include "common/text/String.h"

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace common {

/// The members of a JSON object, kept in the order in which their names first came: a value
/// stored again under a name takes the old value's place. Lookups of a name are linear while
/// the object is small and go through a hash index of the names once it grows.
class JsonMemberMap {
public:
    using Member = std::pair<String, JsonValue>;
    using const_iterator = std::vector<Member>::const_iterator;
    using iterator = const_iterator;

    const_iterator begin() const noexcept { return mMembers.begin(); }
    const_iterator end() const noexcept { return mMembers.end(); }
    std::size_t size() const noexcept { return mMembers.size(); }
    bool empty() const noexcept { return mMembers.empty(); }

    /// The member of that name, end() when there is none.
    const_iterator find(const String& key) const;
    std::size_t count(const String& key) const { return find(key) == end() ? 0 : 1; }
    bool contains(const String& key) const { return find(key) != end(); }
    /// The value of that name; std::out_of_range when there is none.
    const JsonValue& at(const String& key) const;
    /// The value of that name, a new null value appended under it when there was none.
    JsonValue& operator[](const String& key);
    /// Stores the value in the place of the name's old value, or last when the name is new.
    void insert_or_assign(const String& key, JsonValue value) { (*this)[key] = std::move(value); }
    /// Removes the member of that name; the others keep their order. The count removed.
    std::size_t erase(const String& key);
    void clear() noexcept;

private:
    static constexpr std::size_t kIndexFrom = 12;

    std::size_t positionOf(const String& key) const;
    void indexFrom(std::size_t first);

    std::vector<Member> mMembers;
    /// Name to position in mMembers; filled only once the object has kIndexFrom members.
    std::unordered_map<String, std::size_t> mIndex;
};

} // namespace common
