#include "imprint/colour/ColorPicker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace imprint {

namespace {

// The swatch's origin for a centre at `at`: greater than size - swatch gives that, else below 0
// gives 0.
double swatchOrigin(double at, double size, double swatch) {
    const double origin = at - swatch / 2;
    if (origin > size - swatch) return size - swatch;
    return origin < 0 ? 0 : origin;
}

void put(std::vector<std::uint8_t>& rgba, std::size_t at, const platform::Color& colour) {
    rgba[at] = static_cast<std::uint8_t>(std::lround(colour.red * 255));
    rgba[at + 1] = static_cast<std::uint8_t>(std::lround(colour.green * 255));
    rgba[at + 2] = static_cast<std::uint8_t>(std::lround(colour.blue * 255));
    rgba[at + 3] = 255;
}

}  // namespace

void BrightnessSlider::setSize(double width, double height) {
    mWidth = width;
    mHeight = height;
    mSwatchX = width * 0.5 - kSwatch / 2;
}

void BrightnessSlider::setColor(const platform::Color& colour) {
    const HsbColor hsb = HsbColor::of(colour);
    mHue = hsb.hue;
    mSaturation = hsb.saturation;
    if (mDelegate) mDelegate->pickedColor(selectedColor());
}

void BrightnessSlider::touch(double y) {
    const double clamped = std::clamp(y, 0.0, mHeight);
    mBrightness = mHeight > 0 ? 1 - clamped / mHeight : 1;
    if (mDelegate) mDelegate->pickedColor(selectedColor());
    const double xBound = mWidth - kSwatch;
    mSwatchX = mSwatchX > xBound ? xBound : mSwatchX < 0 ? 0 : mSwatchX;
    mSwatchY = swatchOrigin(clamped, mHeight, kSwatch);
}

std::shared_ptr<platform::Image> BrightnessSlider::strip() const {
    const int width = static_cast<int>(mWidth), height = static_cast<int>(mHeight);
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int i = 0; i < height; ++i) {
        const platform::Color row = HsbColor{mHue, mSaturation, 1 - static_cast<float>(i) / static_cast<float>(height)}.toColor();
        for (int x = 0; x < width; ++x) put(rgba, (static_cast<std::size_t>(i) * width + x) * 4, row);
    }
    return std::make_shared<platform::Image>(width, height, std::move(rgba));
}

void ColorPicker::setSize(double width, double height) {
    if (width != mWidth || height != mHeight) mField.reset();
    mWidth = width;
    mHeight = height;
}

void ColorPicker::touch(double x, double y) {
    const double cx = std::clamp(x, 0.0, mWidth), cy = std::clamp(y, 0.0, mHeight);
    mHue = mWidth > 0 ? cx / mWidth : 0;
    mSaturation = mHeight > 0 ? 1 - cy / mHeight : 1;
    if (mSlider) mSlider->setColor(selectedColor());
    mSwatchX = swatchOrigin(cx, mWidth, kSwatch);
    mSwatchY = swatchOrigin(cy, mHeight, kSwatch);
}

std::shared_ptr<platform::Image> ColorPicker::field() {
    if (mField) return mField;
    const int width = static_cast<int>(mWidth), height = static_cast<int>(mHeight);
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int j = 0; j < height; ++j) {
        const double saturation = 1 - static_cast<float>(j) / static_cast<float>(height);
        for (int i = 0; i < width; ++i) {
            put(rgba, (static_cast<std::size_t>(j) * width + i) * 4, HsbColor{i / mWidth, saturation, 1}.toColor());
        }
    }
    ++mFieldsDrawn;
    mField = std::make_shared<platform::Image>(width, height, std::move(rgba));
    return mField;
}

}  // namespace imprint
