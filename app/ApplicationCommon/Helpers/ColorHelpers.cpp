#include "ApplicationCommon/Helpers/ColorHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace app {

bool RGBA32::isColorMatch(RGBA32 colorToMatch, int threshold) const {
    if (threshold <= 0) return color == colorToMatch.color;
    auto near = [threshold](std::uint8_t a, std::uint8_t b) { return std::abs(int(a) - int(b)) <= threshold; };
    return near(redComponent(), colorToMatch.redComponent()) && near(greenComponent(), colorToMatch.greenComponent()) &&
           near(blueComponent(), colorToMatch.blueComponent()) && alphaComponent() > 0;
}

bool PixelImage::hasBitmap() const {
    return width >= 0 && height >= 0 && !pixels.empty() &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

namespace {

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

}  // namespace

RGBA32 RGBA32FromRGB(const common::String& rgb) {
    std::u16string_view text = rgb.isNull() ? std::u16string_view() : rgb.view();
    if (!text.empty() && text.front() == u'#') text.remove_prefix(1);
    // Leading white space is skipped; reading stops at the first non-digit. Digits beyond
    // 32 bits saturate, as an unsigned read of a too-long number does.
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == u' ' || (text[pos] >= u'\t' && text[pos] <= u'\r'))) ++pos;
    if (pos + 1 < text.size() && text[pos] == u'0' && (text[pos + 1] == u'x' || text[pos + 1] == u'X') &&
        pos + 2 < text.size() && hexValue(text[pos + 2]) >= 0)
        pos += 2;
    std::uint64_t value = 0;
    bool any = false;
    for (; pos < text.size() && hexValue(text[pos]) >= 0; ++pos) {
        any = true;
        value = value * 16 + hexValue(text[pos]);
        if (value > 0xFFFFFFFFull) value = 0xFFFFFFFFull;
    }
    if (!any) return RGBA32::black;
    const auto v = static_cast<std::uint32_t>(value);
    switch (text.size()) {
    case 3: return RGBA32(std::uint8_t((v >> 8 & 15) * 17), std::uint8_t((v >> 4 & 15) * 17), std::uint8_t((v & 15) * 17), 255);
    case 6: return RGBA32(std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), 255);
    case 8: return RGBA32(std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), std::uint8_t(v >> 24));
    default: return RGBA32::black;
    }
}

std::optional<PixelImage> changeColorsInImage(const PixelImage& in, RGBA32 fromColor, RGBA32 toColor, int threshold) {
    if (!in.hasBitmap()) {
        std::cout << "unable to get cgImage" << std::endl;
        return std::nullopt;
    }
    PixelImage out = in;
    for (RGBA32& pixel : out.pixels) {
        if (pixel.isColorMatch(fromColor, threshold)) pixel = toColor;
    }
    return out;
}

PixelImage getImageWithColor(const Color& color, double width, double height, double scale) {
    PixelImage image;
    image.scale = scale > 0 ? scale : 1;
    image.width = static_cast<int>(std::ceil(std::max(0.0, width) * image.scale));
    image.height = static_cast<int>(std::ceil(std::max(0.0, height) * image.scale));
    auto channel = [](double value) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
    };
    const double alpha = std::clamp(color.alpha, 0.0, 1.0);
    RGBA32 fill(channel(color.red * alpha), channel(color.green * alpha), channel(color.blue * alpha), channel(alpha));
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, fill);
    return image;
}

}  // namespace app
