#include "imprint/picture/GaussianBlur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using imprint::GaussianBlur;

// The compositor blurs the shadow only over the glyphs and the blur's reach: a square blurred
// must leave every pixel past the reach exactly zero, spread symmetrically, and keep its weight.
TEST(GaussianBlurTest, ASquareSpreadsSymmetricallyWithinItsReach) {
    for (double sigma : {0.5, 2.0, 5.0}) {
        SCOPED_TRACE(sigma);
        const int reach = GaussianBlur::reach(sigma), half = 4, size = 2 * (reach + half) + 21, centre = size / 2;
        std::vector<std::uint8_t> plane(static_cast<std::size_t>(size) * size, 0);
        std::vector<std::uint8_t> wide(plane.size() * 4, 0);  // the same square in four channels, ...
        for (int y = centre - half; y <= centre + half; ++y) {
            for (int x = centre - half; x <= centre + half; ++x) {
                plane[static_cast<std::size_t>(y) * size + x] = 255;
                for (int c = 0; c < 4; ++c) wide[(static_cast<std::size_t>(y) * size + x) * 4 + c] = 255;
            }
        }
        GaussianBlur::blurPlane(plane, size, size, size, sigma);
        GaussianBlur::blur(wide, size, size, size * 4, 4, sigma);
        double weight = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int value = plane[static_cast<std::size_t>(y) * size + x];
                weight += value;
                if (std::abs(x - centre) > reach + half || std::abs(y - centre) > reach + half) {
                    EXPECT_EQ(value, 0) << x << "," << y;
                }
                EXPECT_EQ(value, plane[static_cast<std::size_t>(size - 1 - y) * size + (size - 1 - x)]);
                // ... blurs alike: a small sigma on one plane takes the sampled Gaussian, the
                // four channels the box passes; both are the same Gaussian within a few levels.
                EXPECT_NEAR(value, wide[(static_cast<std::size_t>(y) * size + x) * 4 + 2], sigma <= 3 ? 4 : 0);
            }
        }
        EXPECT_NEAR(weight, 81 * 255, 81 * 255 * 0.02) << "rounding loses a little weight at most";
        EXPECT_GT(plane[static_cast<std::size_t>(centre) * size + centre + half + 1], 0) << "the square spread";
    }
    std::vector<std::uint8_t> untouched{1, 2, 3, 4};
    GaussianBlur::blurPlane(untouched, 2, 2, 2, 0);
    GaussianBlur::blurPlane(untouched, 3, 2, 2, 1);  // a stride shorter than the row: refused
    EXPECT_EQ(untouched, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

}  // namespace
