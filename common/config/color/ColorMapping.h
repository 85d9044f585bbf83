#pragma once

#include "common/text/String.h"

namespace common {

/// The colour value of one colour definition in one colour theme. A value is "#" and six
/// hexadecimal digits, the name of another colour definition, a CSS colour name, or empty.
class ColorMapping {
public:
    ColorMapping(const String& colorTheme, const String& color);

    const String& getColorTheme() const noexcept { return mColorTheme; }
    const String& getColorString() const noexcept { return mColor; }
    /// Stores the text, upper-cased when it starts with "#" so that hex colours compare exactly.
    void setColorString(const String& color);

    friend bool operator==(const ColorMapping& a, const ColorMapping& b) noexcept {
        return a.mColorTheme == b.mColorTheme && a.mColor == b.mColor;
    }

private:
    String mColorTheme;
    String mColor;
};

} // namespace common
