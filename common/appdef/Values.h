#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <unordered_map>

namespace common {

/// A map from text key to text value with typed reading and writing. Every value is kept
/// as text; the typed functions convert on the way in and out. Iteration order is not defined.
class Values {
public:
    using Map = std::unordered_map<String, String>;

    Values() = default;

    /// True exactly when the stored text is "true" (case counts); the default when it is
    /// missing or blank.
    bool getBoolean(const String& key, bool defaultValue) const;
    /// The stored text read as a floating-point number; the default when it is missing,
    /// blank or not a number.
    float getFloat(const String& key, float defaultValue) const;
    /// The stored text read as a decimal 32-bit integer (optional sign, digits only); the
    /// default when it is missing, blank, not an integer or out of range.
    std::int32_t getInteger(const String& key, std::int32_t defaultValue) const;
    /// The stored text, the empty text included; the default only when the key is missing.
    String getString(const String& key, const String& defaultValue) const;

    void putBoolean(const String& key, bool value);
    /// Stores the shortest text that reads back as the same float, always with a fraction
    /// ("1.0"), in exponent form ("1.0E7", "1.0E-4") below 0.001 and from ten million up.
    void putFloat(const String& key, float value);
    void putInteger(const String& key, std::int32_t value);
    void putString(const String& key, const String& value);

    bool contains(const String& key) const { return mValues.count(key) != 0; }
    bool remove(const String& key) { return mValues.erase(key) != 0; }
    void clear() { mValues.clear(); }
    int size() const { return static_cast<int>(mValues.size()); }
    bool isEmpty() const { return mValues.empty(); }

    Map::const_iterator begin() const { return mValues.begin(); }
    Map::const_iterator end() const { return mValues.end(); }

private:
    const String* find(const String& key) const;

    Map mValues;
};

} // namespace common
