#pragma once

#include <cstdint>
#include <span>

namespace imprint {

/// A Gaussian blur of one 8-bit plane, in two separable passes; edges repeat their last pixel.
/// A pure function of its input: the same plane and sigma always give the same bytes.
class GaussianBlur {
public:
    /// Blurs the plane (rows of `stride` bytes, `width` of them used) in place with the standard
    /// deviation sigma in pixels; sigma <= 0 leaves it as it is.
    static void blurPlane(std::span<std::uint8_t> plane, int width, int height, int stride, double sigma);
};

}  // namespace imprint
