#pragma once

#include "platform/ui/Image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace imprint {

/// A picture's bytes as a PNG (alpha kept) or JPEG (alpha dropped) file.
class PictureEncoder {
public:
    /// None when the picture cannot be encoded (no pixels, or the encoder fails).
    static std::optional<std::vector<std::uint8_t>> png(const platform::Image& picture);
    /// At a quality from 0 to 1 (taken to 0..100, kept within 1..100); none when it fails.
    static std::optional<std::vector<std::uint8_t>> jpeg(const platform::Image& picture, double quality);

    /// The byte order of four-byte pixels: straight RGBA, or B, G, R, A (a Cairo surface's
    /// words on a little-endian machine; opaque pixels are the same premultiplied or not).
    enum class Order { rgba, bgra };
    /// JPEG from rows of four-byte pixels `stride` bytes apart, alpha dropped.
    static std::optional<std::vector<std::uint8_t>> jpegRows(const std::uint8_t* pixels, int width, int height, int stride,
                                                             Order order, double quality);
};

}  // namespace imprint
