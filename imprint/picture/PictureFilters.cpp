/*
 * Computes new pictures from a copy or a fresh buffer of four-byte pixels, so the source picture
 * is not written to. Colour changes go pixel by pixel through fractions and back to bytes, the
 * blur is handed to GaussianBlur, and the rotation only moves whole pixels.
 */
#include "imprint/picture/PictureFilters.h"

#include "imprint/picture/GaussianBlur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace imprint {

namespace {

// The weights add up to 1, so a grey pixel's luma is its own value and saturation leaves it alone.
constexpr double kLumaRed = 0.2125, kLumaGreen = 0.7154, kLumaBlue = 0.0721;

// Clamping comes before the conversion, so 1.2 becomes 255 and does not wrap; 0.5 gives 127.5,
// rounded to 128.
std::uint8_t toByte(double fraction) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(fraction, 0.0, 1.0) * 255));
}

}  // namespace

platform::Image PictureFilters::colourControls(const platform::Image& picture, const ColourControls& values) {
    std::vector<std::uint8_t> rgba = picture.rgba();
    if (values.isIdentity()) return platform::Image(picture.width(), picture.height(), std::move(rgba));
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const double r = rgba[i] / 255.0, g = rgba[i + 1] / 255.0, b = rgba[i + 2] / 255.0;
        // Taken before the loop below overwrites the channels, so that all three move from the
        // same luma.
        const double luma = kLumaRed * r + kLumaGreen * g + kLumaBlue * b;
        for (int c = 0; c < 3; ++c) {
            const double channel = rgba[i + c] / 255.0;
            const double saturated = luma + values.saturation * (channel - luma);
            const double brightened = saturated + values.brightness;
            // Only the final value is clamped, so contrast below 1 can bring back an overshoot:
            // 1.2 at contrast 0.5 gives 0.85. For the pixel (204, 102, 102) with saturation 0,
            // brightness 0.1 and contrast 2, luma 0.485 becomes 0.585, then 0.67, stored as 171.
            rgba[i + c] = toByte((brightened - 0.5) * values.contrast + 0.5);
        }
    }
    return platform::Image(picture.width(), picture.height(), std::move(rgba));
}

platform::Image PictureFilters::blur(const platform::Image& picture, double sigma) {
    const int width = picture.width(), height = picture.height();
    std::vector<std::uint8_t> rgba = picture.rgba();
    // A buffer that does not match the stated size is copied through without a blur.
    if (rgba.size() == static_cast<std::size_t>(width) * height * 4) GaussianBlur::blur(rgba, width, height, width * 4, 4, sigma);
    return platform::Image(width, height, std::move(rgba));
}

platform::Image PictureFilters::rotatedLeft90(const platform::Image& picture) {
    const int width = picture.width(), height = picture.height();
    const auto& source = picture.rgba();
    std::vector<std::uint8_t> rgba(source.size());
    // The new picture is height wide: its pixel (x, y) is the old (width - 1 - y, x).
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < height; ++x) {
            // For a 3 x 2 picture the new (0, 0) comes from the old (2, 0), byte 8, and the new
            // (1, 2), byte 20, from the old (0, 1), byte 12.
            const std::size_t from = (static_cast<std::size_t>(x) * width + (width - 1 - y)) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * height + x) * 4;
            std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(from), 4, rgba.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return platform::Image(height, width, std::move(rgba));
}

}  // namespace imprint
