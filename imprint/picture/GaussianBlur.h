#pragma once

#include <cstdint>
#include <span>

namespace imprint {

/// A Gaussian blur of 8-bit pixels as three extended box passes along each axis (a box of a
/// whole radius with a fractional weight on its two outer taps, chosen so that the three passes
/// have exactly the Gaussian's variance): a constant cost per pixel whatever the radius. A
/// single plane with a small sigma (up to 3, as a text shadow) takes the sampled Gaussian in
/// integers instead, which is cheaper there. Edges repeat their last pixel. A pure function of
/// its input.
class GaussianBlur {
public:
    /// Blurs `channels` (1 to 8) interleaved 8-bit channels in place (rows of `stride` bytes, `width`
    /// pixels of them used) with the standard deviation sigma in pixels; sigma <= 0, or sizes
    /// that do not fit the span, leave it as it is.
    static void blur(std::span<std::uint8_t> pixels, int width, int height, int stride, int channels, double sigma);
    /// How far a pixel's value reaches in each direction, in whole pixels: outside that, the
    /// blur of a shape is exactly zero.
    static int reach(double sigma);
    /// One 8-bit plane: blur() with one channel.
    static void blurPlane(std::span<std::uint8_t> plane, int width, int height, int stride, double sigma) {
        blur(plane, width, height, stride, 1, sigma);
    }
};

}  // namespace imprint
