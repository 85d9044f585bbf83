#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace common {

/// One named setting of a publication: a name and its value as text. Typed setters store
/// text too, so a feature written back to the app definition file reads as it was given.
class Feature {
public:
    Feature(const String& name, const String& value) : mName(name), mValue(value) {}

    /// Compared exactly (case matters) by every lookup.
    const String& getName() const noexcept { return mName; }
    void setName(const String& name) { mName = name; }
    /// The raw value, null included.
    const String& getValue() const noexcept { return mValue; }
    void setValue(const String& value) { mValue = value; }

    /// The value is true when it is "true" in any case, or exactly "1", "on" or "yes" (case
    /// counts for these three). Everything else is false, text with spaces around it included.
    /// This is the features' own rule: settings-screen values accept only "true".
    bool getBooleanValue() const;
    void setBooleanValue(bool value);

    /// An optional sign and decimal digits, nothing around them; 0 for anything else.
    std::int32_t getIntegerValue() const;
    void setIntegerValue(std::int32_t value);

    /// The value read as a decimal number, white space at either end ignored; 0 when it is
    /// blank or not a number.
    float getFloatValue() const;
    /// Stores the shortest text that reads back to the same float, always with a fraction
    /// ("1.0"); below 0.001 and from ten million up in exponent form ("1.0E7").
    void setFloatValue(float value);

private:
    String mName;
    String mValue;
};

} // namespace common
