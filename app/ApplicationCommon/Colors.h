#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <optional>

namespace app {

/// A colour with red, green, blue and alpha as fractions from 0 to 1.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    /// From 8-bit channels, each divided by 255.
    static Color fromBytes(int red, int green, int blue, int alpha = 255);
    friend bool operator==(const Color&, const Color&) = default;
};

/// A colour text "#RGB", "#RRGGBB" or "#AARRGGBB" ("#" optional). An empty or null text gives the
/// default colour, or opaque black without one; a text with no hexadecimal digits gives opaque
/// white; a readable text of another length gives opaque black.
Color UIColorFromRGB(const common::String& text, const std::optional<Color>& defaultColor = std::nullopt);

/// The opaque colour 0xRRGGBB.
Color UIColorFromRGB(std::uint32_t rgb);

/// The channel-wise average of the two colours, alpha included.
Color getMidColor(const Color& first, const Color& second);

} // namespace app
