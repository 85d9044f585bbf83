#pragma once

#include "ApplicationCommon/Colors.h"
#include "common/text/String.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace app {

/// A 32-bit colour: red in the top byte, then green, then blue, alpha in the low byte.
struct RGBA32 {
    std::uint32_t color = 0;

    constexpr RGBA32() = default;
    constexpr RGBA32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : color(std::uint32_t(red) << 24 | std::uint32_t(green) << 16 | std::uint32_t(blue) << 8 | alpha) {}
    constexpr explicit RGBA32(std::uint32_t colorNumber) : color(colorNumber) {}

    constexpr std::uint8_t redComponent() const { return std::uint8_t(color >> 24); }
    constexpr std::uint8_t greenComponent() const { return std::uint8_t(color >> 16); }
    constexpr std::uint8_t blueComponent() const { return std::uint8_t(color >> 8); }
    constexpr std::uint8_t alphaComponent() const { return std::uint8_t(color); }

    /// This value is the pixel under test. A threshold of 0 or less asks for the same 32 bits;
    /// above 0, red, green and blue may each differ by up to the threshold and the pixel must
    /// not be fully transparent (the wanted colour's alpha is not compared).
    bool isColorMatch(RGBA32 colorToMatch, int threshold) const;

    /// The pixel format in which image pixels read as RGBA32: premultiplied alpha in the last
    /// byte (1) with 32-bit little-endian order (0x2000).
    static constexpr std::uint32_t bitmapInfo = 1u | 0x2000u;

    static const RGBA32 red, green, blue, white, black, magenta, yellow, cyan;

    friend constexpr bool operator==(RGBA32 a, RGBA32 b) { return a.color == b.color; }
};

inline constexpr RGBA32 RGBA32::red{255, 0, 0, 255};
inline constexpr RGBA32 RGBA32::green{0, 255, 0, 255};
inline constexpr RGBA32 RGBA32::blue{0, 0, 255, 255};
inline constexpr RGBA32 RGBA32::white{255, 255, 255, 255};
inline constexpr RGBA32 RGBA32::black{0, 0, 0, 255};
inline constexpr RGBA32 RGBA32::magenta{255, 0, 255, 255};
inline constexpr RGBA32 RGBA32::yellow{255, 255, 0, 255};
inline constexpr RGBA32 RGBA32::cyan{0, 255, 255, 255};

/// A picture as the app's drawing code hands it around: pixels in rows from the top, each an
/// RGBA32 with premultiplied alpha, plus the scale (pixels per point) and orientation the
/// picture is shown with. An image with no pixel data has no bitmap.
struct PixelImage {
    int width = 0;
    int height = 0;
    double scale = 1;
    /// The display orientation code (0 = up); kept unchanged by the helpers.
    int orientation = 0;
    std::vector<RGBA32> pixels;

    /// True when the pixel data matches the size (width × height, neither negative).
    bool hasBitmap() const;
};

/// Reads "#RGB", "RRGGBB" or "#AARRGGBB" (one "#" optional); black when no hexadecimal digit
/// can be read or the length is none of 3, 6 and 8.
RGBA32 RGBA32FromRGB(const common::String& rgb);

/// A new image in which every pixel matching fromColor (RGBA32::isColorMatch with the
/// threshold) is replaced by toColor; the others, and the scale and orientation, stay. None
/// (and a line on standard output) when the image has no bitmap.
std::optional<PixelImage> changeColorsInImage(const PixelImage& in, RGBA32 fromColor, RGBA32 toColor, int threshold);

/// An image of width × height points at the given scale, filled with the colour (premultiplied).
PixelImage getImageWithColor(const Color& color, double width, double height, double scale = 1);

}  // namespace app
