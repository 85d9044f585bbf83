#include "colors/PremultipliedPixels.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace app {

namespace {

std::uint8_t premultiply(std::uint8_t channel, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((unsigned(channel) * alpha + 127) / 255);
}

std::uint8_t unpremultiply(std::uint8_t channel, std::uint8_t alpha) {
    return static_cast<std::uint8_t>(std::min(255u, (unsigned(channel) * 255 + alpha / 2) / alpha));
}

}  // namespace

PixelImage PremultipliedPixels::fromImage(const platform::Image& image) {
    PixelImage out;
    out.width = image.width();
    out.height = image.height();
    const auto& bytes = image.rgba();
    const std::size_t count = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height);
    out.pixels.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = bytes.data() + i * 4;
        const std::uint8_t alpha = p[3];
        out.pixels.emplace_back(premultiply(p[0], alpha), premultiply(p[1], alpha), premultiply(p[2], alpha), alpha);
    }
    return out;
}

std::shared_ptr<platform::Image> PremultipliedPixels::toImage(const PixelImage& pixels) {
    if (!pixels.hasBitmap()) return nullptr;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels.pixels.size() * 4);
    for (RGBA32 pixel : pixels.pixels) {
        const std::uint8_t alpha = pixel.alphaComponent();
        if (alpha == 0) {
            bytes.insert(bytes.end(), {0, 0, 0, 0});
            continue;
        }
        bytes.insert(bytes.end(), {unpremultiply(pixel.redComponent(), alpha), unpremultiply(pixel.greenComponent(), alpha),
                                   unpremultiply(pixel.blueComponent(), alpha), alpha});
    }
    return std::make_shared<platform::Image>(pixels.width, pixels.height, std::move(bytes));
}

}  // namespace app
