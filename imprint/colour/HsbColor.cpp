/*
 * Converts between red, green, blue and hue, saturation, brightness over the six sectors of the
 * hue circle, with alpha passed through unchanged.
 */
#include "imprint/colour/HsbColor.h"

#include <algorithm>
#include <cmath>

namespace imprint {

platform::Color HsbColor::toColor() const {
    const double h = std::clamp(hue, 0.0, 1.0), s = std::clamp(saturation, 0.0, 1.0), v = std::clamp(brightness, 0.0, 1.0);
    // Hue 1 wraps to sector 0, so i stays within 0 to 5.
    const double sector = h >= 1 ? 0 : h * 6;
    const int i = static_cast<int>(std::floor(sector));
    // Hue 0.25 at full saturation and brightness has sector 1.5, so i = 1, f = 0.5, p = 0 and q =
    // 0.5: the colour is {0.5, 1, 0}.
    const double f = sector - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i % 6) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
    }
}

HsbColor HsbColor::of(const platform::Color& colour) {
    const double top = std::max({colour.red, colour.green, colour.blue});
    const double bottom = std::min({colour.red, colour.green, colour.blue});
    const double range = top - bottom;
    HsbColor hsb{0, top > 0 ? range / top : 0, top, colour.alpha};
    // A grey keeps hue 0, and the divisions by range below are never reached with zero.
    if (range <= 0) return hsb;
    double h = colour.red == top     ? (colour.green - colour.blue) / range
               : colour.green == top ? 2 + (colour.blue - colour.red) / range
                                     : 4 + (colour.red - colour.green) / range;
    h /= 6;
    // Red on top with more blue than green comes out negative: {1, 0, 0.5} gives -0.083, turned to
    // 0.917.
    hsb.hue = h < 0 ? h + 1 : h;
    return hsb;
}

}  // namespace imprint
