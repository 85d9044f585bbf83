#pragma once

#include "common/config/color/ColorDefs.h"
#include "common/text/String.h"

namespace common {

/// A named palette choice ("Royal Blue") from which a publication's default colours are derived:
/// a primary palette colour with its shade and dark shade numbers, an accent and a control colour.
class ColorScheme {
public:
    explicit ColorScheme(const String& name) : mName(name), mDefs(String(u"")) {}

    const String& getName() const noexcept { return mName; }
    void setName(const String& name) { mName = name; }
    /// A colour name of the Material Design palette, such as "Blue".
    const String& getPrimaryColor() const noexcept { return mPrimaryColor; }
    void setPrimaryColor(const String& color) { mPrimaryColor = color; }
    /// The primary colour's shade number as text ("900").
    const String& getPrimaryColorNumber() const noexcept { return mPrimaryColorNumber; }
    void setPrimaryColorNumber(const String& number) { mPrimaryColorNumber = number; }
    /// The shade number of the primary colour's dark variant as text ("1000").
    const String& getDarkColorNumber() const noexcept { return mDarkColorNumber; }
    void setDarkColorNumber(const String& number) { mDarkColorNumber = number; }
    const String& getAccentColor() const noexcept { return mAccentColor; }
    void setAccentColor(const String& color) { mAccentColor = color; }
    const String& getControlColor() const noexcept { return mControlColor; }
    void setControlColor(const String& color) { mControlColor = color; }

    /// The scheme's own colour definitions, of the empty kind.
    ColorDefs& getColorDefs() noexcept { return mDefs; }
    const ColorDefs& getColorDefs() const noexcept { return mDefs; }

private:
    String mName;
    String mPrimaryColor;
    String mPrimaryColorNumber;
    String mDarkColorNumber;
    String mAccentColor;
    String mControlColor;
    ColorDefs mDefs;
};

} // namespace common
