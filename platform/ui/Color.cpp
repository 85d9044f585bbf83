/*
 * Turns colour fractions into CSS text and into WCAG contrast ratios, clamping values outside 0 to
 * 1 on both paths.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

// Rounds to the nearest step: 1.0 / 3 gives 85, and 0.5 gives 127.5, which becomes 128.
int channel(double fraction) { return static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 255)); }

/// WCAG 2's relative luminance of the colour.
double luminance(const Color& color) {
    const auto linear = [](double fraction) {
        const double c = std::clamp(fraction, 0.0, 1.0);
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

}  // namespace

std::string Color::toCss() const {
    char text[64];
    std::snprintf(text, sizeof text, "rgba(%d,%d,%d,%.3f)", channel(red), channel(green), channel(blue),
                  std::clamp(alpha, 0.0, 1.0));
    return text;
}

double contrastRatio(const Color& first, const Color& second) {
    const double a = luminance(first);
    const double b = luminance(second);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace platform
