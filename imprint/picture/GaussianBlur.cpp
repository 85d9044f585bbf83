#include "imprint/picture/GaussianBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace imprint {

namespace {

// Weights of offsets -r..r in 16.16 fixed point summing to 65536, so that every pass is exact
// integer arithmetic (the same bytes on every machine).
std::vector<int> kernelOf(double sigma) {
    const int radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
    std::vector<double> weights(2 * radius + 1);
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += weights[i + radius] = std::exp(-(i * i) / (2 * sigma * sigma));
    std::vector<int> fixed(weights.size());
    int total = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) total += fixed[i] = static_cast<int>(std::lround(weights[i] / sum * 65536));
    fixed[radius] += 65536 - total;
    return fixed;
}

// One pass along a line of `count` samples `step` apart.
void blurLine(std::uint8_t* first, int count, std::ptrdiff_t step, const std::vector<int>& kernel,
              std::vector<std::uint8_t>& scratch) {
    const int radius = static_cast<int>(kernel.size() / 2);
    scratch.resize(count);
    for (int i = 0; i < count; ++i) scratch[i] = first[i * step];
    for (int i = 0; i < count; ++i) {
        long long acc = 0;
        for (int k = -radius; k <= radius; ++k) acc += static_cast<long long>(kernel[k + radius]) * scratch[std::clamp(i + k, 0, count - 1)];
        first[i * step] = static_cast<std::uint8_t>(std::min<long long>(255, (acc + 32768) >> 16));
    }
}

}  // namespace

void GaussianBlur::blurPlane(std::span<std::uint8_t> plane, int width, int height, int stride, double sigma) {
    if (!(sigma > 0) || width <= 0 || height <= 0 || stride < width ||
        plane.size() < static_cast<std::size_t>(stride) * (height - 1) + width) {
        return;
    }
    const std::vector<int> kernel = kernelOf(sigma);
    std::vector<std::uint8_t> scratch;
    for (int y = 0; y < height; ++y) blurLine(plane.data() + static_cast<std::ptrdiff_t>(y) * stride, width, 1, kernel, scratch);
    for (int x = 0; x < width; ++x) blurLine(plane.data() + x, height, stride, kernel, scratch);
}

}  // namespace imprint
