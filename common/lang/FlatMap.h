#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace common {

/// A small map kept as a list of entries in the order their keys first came, searched from the
/// front. For the few entries of a record (an event's attributes) a look-up is a handful of key
/// comparisons, with no hashing; a value stored again under a key keeps the key's place.
template <typename Key, typename Value>
class FlatMap {
public:
    using value_type = std::pair<Key, Value>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = const_iterator;

    FlatMap() = default;
    FlatMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) insert_or_assign(entry.first, entry.second);
    }

    const_iterator begin() const noexcept { return mEntries.begin(); }
    const_iterator end() const noexcept { return mEntries.end(); }
    std::size_t size() const noexcept { return mEntries.size(); }
    bool empty() const noexcept { return mEntries.empty(); }

    template <typename K>
    const_iterator find(const K& key) const {
        for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
            if (it->first == key) return it;
        }
        return mEntries.end();
    }
    template <typename K>
    std::size_t count(const K& key) const {
        return find(key) == end() ? 0 : 1;
    }
    template <typename K>
    bool contains(const K& key) const {
        return find(key) != end();
    }
    /// std::out_of_range when the key is absent.
    template <typename K>
    const Value& at(const K& key) const {
        auto found = find(key);
        if (found == end()) throw std::out_of_range("no entry of that key");
        return found->second;
    }

    /// Replaces the value of a present key in its place, else appends the entry.
    void insert_or_assign(const Key& key, Value value) {
        for (value_type& entry : mEntries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        mEntries.emplace_back(key, std::move(value));
    }
    template <typename K>
    std::size_t erase(const K& key) {
        auto found = find(key);
        if (found == end()) return 0;
        mEntries.erase(found);
        return 1;
    }
    void clear() noexcept { mEntries.clear(); }

private:
    std::vector<value_type> mEntries;
};

} // namespace common
