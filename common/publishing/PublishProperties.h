#pragma once

#include "common/text/String.h"

#include <unordered_map>

namespace common {

/// Free-form publishing properties: a map from name to value that keeps the order in
/// which names were first put in. Putting a present name keeps its place; a name that was
/// removed and is put again goes last.
class PublishProperties {
public:
    PublishProperties() = default;

    void put(const String& key, const String& value);
    /// The value under the key; null when it is missing.
    String get(const String& key) const;
    bool containsKey(const String& key) const { return mValues.count(key) != 0; }
    /// Removes the entry; false when there was none.
    bool remove(const String& key);
    void clear();

    int size() const { return static_cast<int>(mKeys.size()); }
    bool isEmpty() const { return mKeys.empty(); }

    /// The key put in at that place of the order (0 is the first); an index error outside
    /// 0 to size - 1.
    const String& keyAt(int index) const;
    /// The keys in insertion order.
    const StringList& keys() const { return mKeys; }

private:
    StringList mKeys;
    std::unordered_map<String, String> mValues;
};

} // namespace common
