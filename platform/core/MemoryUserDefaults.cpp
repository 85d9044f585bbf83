/*
 * Keeps the values in an ordered map, so they last no longer than the object.
 */
#include "platform/core/MemoryUserDefaults.h"

namespace platform {

std::optional<Value> MemoryUserDefaults::get(const common::String& key) const {
    auto found = mValues.find(key);
    // An absent key gives nullopt, which differs from a stored empty value.
    if (found == mValues.end()) return std::nullopt;
    return found->second;
}

void MemoryUserDefaults::set(const common::String& key, Value value) { mValues.insert_or_assign(key, std::move(value)); }

void MemoryUserDefaults::remove(const common::String& key) { mValues.erase(key); }

std::vector<common::String> MemoryUserDefaults::keys() const {
    std::vector<common::String> keys;
    keys.reserve(mValues.size());
    // Walks the map, so the keys come out sorted, not in insertion order.
    for (const auto& [key, value] : mValues) keys.push_back(key);
    return keys;
}

void MemoryUserDefaults::removeAll() { mValues.clear(); }

// Nothing is buffered for writing, so this cannot fail.
bool MemoryUserDefaults::synchronize() { return true; }

}  // namespace platform
