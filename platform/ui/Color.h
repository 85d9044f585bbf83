#pragma once

#include <string>

namespace platform {

/// A colour as red, green, blue and alpha fractions from 0 to 1. The app turns its hex colour
/// texts into these (app/ApplicationCommon/Colors.h); renderers write them as CSS.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    /// The platform's dark gray (one third brightness) and its second system gray.
    static Color darkGray() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }
    static Color systemGray2() { return {174.0 / 255, 174.0 / 255, 178.0 / 255, 1}; }

    /// "rgba(r,g,b,a)" with 8-bit channels, for style sheets.
    std::string toCss() const;

    friend bool operator==(const Color&, const Color&) = default;
};

/// The contrast ratio of two colours as WCAG 2 measures it, from 1 (the same) to 21 (black and
/// white); their alpha is not counted.
double contrastRatio(const Color& first, const Color& second);

}  // namespace platform
