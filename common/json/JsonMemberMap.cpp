/*
 * Keeps the members in a vector, which fixes their order, and adds a hash index from name to
 * position once there are enough of them. Lookups rest on positionOf, which answers with the
 * member count for an absent name, so find turns that into end(). An empty index means linear
 * search, so the index must hold either no names or all of them.
 */
#include "common/json/JsonMemberMap.h"

#include <stdexcept>

namespace common {

std::size_t JsonMemberMap::positionOf(const String& key) const {
    if (!mIndex.empty()) {
        auto found = mIndex.find(key);
        return found == mIndex.end() ? mMembers.size() : found->second;
    }
    for (std::size_t i = 0; i < mMembers.size(); ++i) {
        if (mMembers[i].first == key) return i;
    }
    return mMembers.size();
}

JsonMemberMap::const_iterator JsonMemberMap::find(const String& key) const {
    return mMembers.begin() + static_cast<std::ptrdiff_t>(positionOf(key));
}

const JsonValue& JsonMemberMap::at(const String& key) const {
    auto found = find(key);
    if (found == end()) throw std::out_of_range("no JSON member of that name");
    return found->second;
}

// The reference points into the vector, so adding a new name or erasing a member can invalidate
// it.
JsonValue& JsonMemberMap::operator[](const String& key) {
    std::size_t position = positionOf(key);
    if (position < mMembers.size()) return mMembers[position].second;
    mMembers.emplace_back(key, JsonValue());
    if (!mIndex.empty()) {
        mIndex.emplace(key, position);
    } else if (mMembers.size() >= kIndexFrom) {
        // The twelfth member triggers this, entering positions 0 to 11 at once.
        indexFrom(0);
    }
    return mMembers.back().second;
}

std::size_t JsonMemberMap::erase(const String& key) {
    std::size_t position = positionOf(key);
    if (position >= mMembers.size()) return 0;
    mMembers.erase(mMembers.begin() + static_cast<std::ptrdiff_t>(position));
    if (!mIndex.empty()) {
        mIndex.erase(key);
        // Later members have moved down by one: erasing position 3 of 12 rewrites positions 3 to
        // 10.
        indexFrom(position);
    }
    return 1;
}

void JsonMemberMap::clear() noexcept {
    mMembers.clear();
    mIndex.clear();
}

void JsonMemberMap::indexFrom(std::size_t first) {
    for (std::size_t i = first; i < mMembers.size(); ++i) mIndex.insert_or_assign(mMembers[i].first, i);
}

} // namespace common
