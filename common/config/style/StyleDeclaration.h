#pragma once

#include "common/text/String.h"

namespace common {

/// One CSS declaration: a property and its value.
class StyleDeclaration {
public:
    StyleDeclaration() = default;
    StyleDeclaration(const String& property, const String& value) : mProperty(property) { setValue(value); }

    /// The property name exactly as written, not case-normalised.
    const String& getProperty() const noexcept { return mProperty; }
    void setProperty(const String& property);

    const String& getValue() const noexcept { return mValue; }
    /// Stores the value trimmed; null is stored as the empty text. Only a different value counts
    /// as a change of the styles (StyleGeneration).
    void setValue(const String& value);

    /// All ASCII digits of the value read as one decimal number, every other character
    /// dropped ("12px" gives 12, "1.5em" 15, "-5px" 5); 0 for no digits or a number
    /// beyond 32 bits.
    int getIntegerValue() const;

private:
    String mProperty;
    String mValue;
};

} // namespace common
