#pragma once

#include "platform/ui/Color.h"

namespace imprint {

/// Colours by hue, saturation and brightness, each from 0 to 1 (hue 1 is red again).
struct HsbColor {
    double hue = 0;
    double saturation = 0;
    double brightness = 0;
    double alpha = 1;

    platform::Color toColor() const;
    static HsbColor of(const platform::Color& colour);
};

}  // namespace imprint
