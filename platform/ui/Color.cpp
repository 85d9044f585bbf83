#include "platform/ui/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {
int channel(double fraction) { return static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 255)); }
}  // namespace

std::string Color::toCss() const {
    char text[64];
    std::snprintf(text, sizeof text, "rgba(%d,%d,%d,%.3f)", channel(red), channel(green), channel(blue),
                  std::clamp(alpha, 0.0, 1.0));
    return text;
}

}  // namespace platform
