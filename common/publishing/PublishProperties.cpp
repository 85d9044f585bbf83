/*
 * Keeps a key list for order beside a hash map for values; put, remove and clear change both so
 * that they hold the same keys.
 */
#include "common/publishing/PublishProperties.h"

#include "common/text/Exceptions.h"

#include <algorithm>
#include <string>

namespace common {

void PublishProperties::put(const String& key, const String& value) {
    auto [it, inserted] = mValues.insert_or_assign(key, value);
    (void)it;
    // Only a new key is appended; listing an overwritten one again would duplicate it and make
    // size wrong.
    if (inserted) mKeys.push_back(key);
}

String PublishProperties::get(const String& key) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? String() : it->second;
}

bool PublishProperties::remove(const String& key) {
    if (mValues.erase(key) == 0) return false;
    // The search always finds the key, since the map held it.
    mKeys.erase(std::find(mKeys.begin(), mKeys.end(), key));
    return true;
}

void PublishProperties::clear() {
    mKeys.clear();
    mValues.clear();
}

const String& PublishProperties::keyAt(int index) const {
    if (index < 0 || index >= size()) {
        throw IndexOutOfBoundsException("index " + std::to_string(index) + " outside properties of size " +
                                        std::to_string(size()));
    }
    return mKeys[static_cast<std::size_t>(index)];
}

} // namespace common
