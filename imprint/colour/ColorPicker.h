#pragma once

#include "imprint/colour/HsbColor.h"

#include "platform/ui/Image.h"

#include <memory>

namespace imprint {

/// Receives the finished colours of the picker: the text and word colour panels.
class ColorPickerDelegate {
public:
    virtual ~ColorPickerDelegate() = default;
    virtual void pickedColor(const platform::Color& colour) = 0;
};

/// The brightness strip's logic: the hue and saturation from the field, its own brightness from
/// the reader's touch, the finished colour reported on every change.
class BrightnessSlider {
public:
    static constexpr double kSwatch = 20;

    void setSize(double width, double height);
    void setDelegate(ColorPickerDelegate* delegate) { mDelegate = delegate; }
    /// A colour picked on the field: its hue and saturation are kept, the strip's brightness
    /// stays; the finished colour is reported.
    void setColor(const platform::Color& colour);
    /// A touch at that height: the brightness from the top (1) to the bottom (0), reported.
    void touch(double y);

    double brightness() const { return mBrightness; }
    platform::Color selectedColor() const { return HsbColor{mHue, mSaturation, mBrightness}.toColor(); }
    /// The swatch's top-left corner, kept inside the strip.
    double swatchX() const { return mSwatchX; }
    double swatchY() const { return mSwatchY; }
    /// The strip as drawn: one row per point, the chosen hue and saturation darkening downward.
    std::shared_ptr<platform::Image> strip() const;

private:
    double mWidth = 0, mHeight = 0;
    double mHue = 0, mSaturation = 1, mBrightness = 1;
    double mSwatchX = 0, mSwatchY = 0;
    ColorPickerDelegate* mDelegate = nullptr;
};

/// The hue and saturation field's logic: hue across, saturation from full at the top to none at
/// the bottom. Each touch goes to the attached strip, which reports the finished colour. The
/// field's picture does not depend on the selection: it is drawn once per size and kept.
class ColorPicker {
public:
    static constexpr double kSwatch = 20;

    void setSize(double width, double height);
    void attach(BrightnessSlider* slider) { mSlider = slider; }
    void touch(double x, double y);

    double hue() const { return mHue; }
    double saturation() const { return mSaturation; }
    /// The picked colour at full brightness.
    platform::Color selectedColor() const { return HsbColor{mHue, mSaturation, 1}.toColor(); }
    double swatchX() const { return mSwatchX; }
    double swatchY() const { return mSwatchY; }
    /// The field at its size, drawn on the first call for that size.
    std::shared_ptr<platform::Image> field();
    int fieldsDrawn() const { return mFieldsDrawn; }

private:
    double mWidth = 0, mHeight = 0;
    double mHue = 0, mSaturation = 1;
    double mSwatchX = 0, mSwatchY = 0;
    BrightnessSlider* mSlider = nullptr;
    std::shared_ptr<platform::Image> mField;
    int mFieldsDrawn = 0;
};

}  // namespace imprint
