#include "ApplicationCommon/Helpers/ColorImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace app {

namespace {

std::uint8_t channel(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

int pixels(double points) {
    // NaN and sizes below one pixel give one pixel; a huge size is capped rather than overflowing.
    if (!(points >= 1)) return 1;
    return static_cast<int>(std::min(std::lround(points), 16384L));
}

}  // namespace

std::shared_ptr<platform::Image> image(const platform::Color& color, double width, double height) {
    const int w = pixels(width);
    const int h = pixels(height);
    const std::uint8_t rgba[4] = {channel(color.red), channel(color.green), channel(color.blue), channel(color.alpha)};
    std::vector<std::uint8_t> data(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = rgba[i % 4];
    return std::make_shared<platform::Image>(w, h, std::move(data));
}

}  // namespace app
