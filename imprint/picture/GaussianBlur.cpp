#include "imprint/picture/GaussianBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace imprint {

namespace {

constexpr int kPasses = 3;

// The extended box of three passes with variance sigma^2: whole radius r and the weight a of
// each outer tap (Gwosdek, Grewenig, Bruhn and Weickert, "Theoretical foundations of Gaussian
// convolution by extended box filtering", 2011).
struct ExtendedBox {
    int radius;
    double outer;
    double scale;  // 1 / (2r + 1 + 2a)
};

ExtendedBox boxOf(double sigma) {
    const double variance = sigma * sigma / kPasses;
    const double width = std::sqrt(12 * variance + 1);
    const int r = static_cast<int>(std::floor((width - 1) / 2));
    const double a = (2 * r + 1) * (r * (r + 1) - 3 * variance) / (6 * (variance - (r + 1) * (r + 1)));
    return {r, a, 1 / (2 * r + 1 + 2 * a)};
}

// The three passes along one row of `width` pixels of `channels` interleaved values, through
// a copy with r + 1 repeated edge pixels a side.
void rowPasses(float* row, int width, int channels, const ExtendedBox& box, std::vector<float>& padded) {
    const int r = box.radius, pad = r + 1;
    padded.resize(static_cast<std::size_t>(width + 2 * pad) * channels);
    const float scale = static_cast<float>(box.scale), outer = static_cast<float>(box.outer);
    float sums[8];
    for (int pass = 0; pass < kPasses; ++pass) {
        for (int i = 0; i < pad; ++i) {
            std::copy_n(row, channels, padded.data() + i * channels);
            std::copy_n(row + (width - 1) * channels, channels, padded.data() + (pad + width + i) * channels);
        }
        std::copy_n(row, width * channels, padded.data() + pad * channels);
        const float* at = padded.data() + pad * channels;
        for (int c = 0; c < channels; ++c) {
            sums[c] = 0;
            for (int k = -r; k <= r; ++k) sums[c] += at[k * channels + c];
        }
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const float before = at[(x - r - 1) * channels + c], after = at[(x + r + 1) * channels + c];
                row[x * channels + c] = (sums[c] + outer * (before + after)) * scale;
                sums[c] += after - at[(x - r) * channels + c];
            }
        }
    }
}

// One pass down every column at once, row by row (the rows stay in the cache): `from` and `to`
// hold `height` rows of `rowFloats` values, edge rows repeated.
void columnPass(const std::vector<float>& from, std::vector<float>& to, std::ptrdiff_t rowFloats, int height,
                const ExtendedBox& box, std::vector<float>& sums) {
    const int r = box.radius;
    auto row = [&](int y) { return from.data() + std::clamp(y, 0, height - 1) * rowFloats; };
    sums.assign(static_cast<std::size_t>(rowFloats), 0.0f);
    for (int k = -r; k <= r; ++k) {
        const float* source = row(k);
        for (std::ptrdiff_t i = 0; i < rowFloats; ++i) sums[i] += source[i];
    }
    const float scale = static_cast<float>(box.scale), outer = static_cast<float>(box.outer);
    for (int y = 0; y < height; ++y) {
        const float *before = row(y - r - 1), *after = row(y + r + 1), *leaving = row(y - r);
        float* out = to.data() + y * rowFloats;
        for (std::ptrdiff_t i = 0; i < rowFloats; ++i) {
            out[i] = (sums[i] + outer * (before[i] + after[i])) * scale;
            sums[i] += after[i] - leaving[i];
        }
    }
}

// A small blur of one plane with the sampled Gaussian itself, in integers: weights in 14-bit
// fixed point, rows first into 16-bit values with 8 bits of fraction, then all columns at once
// row by row. Cheaper than the box passes while the kernel is short.
constexpr double kLargestDirectSigma = 3;

int directRadius(double sigma) { return std::max(1, static_cast<int>(std::ceil(3 * sigma))); }

std::vector<std::uint32_t> directKernel(double sigma) {
    const int radius = directRadius(sigma);
    std::vector<double> weights(2 * radius + 1);
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += weights[i + radius] = std::exp(-(i * i) / (2 * sigma * sigma));
    std::vector<std::uint32_t> fixed(weights.size());
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) total += fixed[i] = static_cast<std::uint32_t>(std::lround(weights[i] / sum * 16384));
    fixed[radius] += 16384 - total;
    return fixed;
}

// The kernel is symmetric: each pair of taps at the same distance is summed first and weighed
// once. Blank rows (a text shadow's gaps between lines) are passed over: their sums are zero.
void directBlurPlane(std::uint8_t* plane, int width, int height, int stride, double sigma) {
    const std::vector<std::uint32_t> kernel = directKernel(sigma);
    const int radius = directRadius(sigma);
    std::vector<std::uint16_t> rows(static_cast<std::size_t>(width) * height);
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(width) + 2 * radius);
    std::vector<std::uint32_t> acc(static_cast<std::size_t>(width));
    // inked[y + 1] - inked[y0]: how many of the rows before y + 1 from y0 hold any ink.
    std::vector<int> inked(static_cast<std::size_t>(height) + 1, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = plane + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint16_t* out = rows.data() + static_cast<std::ptrdiff_t>(y) * width;
        const bool blank = std::all_of(source, source + width, [](std::uint8_t v) { return v == 0; });
        inked[y + 1] = inked[y] + (blank ? 0 : 1);
        if (blank) {
            std::fill_n(out, width, std::uint16_t(0));
            continue;
        }
        std::fill_n(padded.begin(), radius, source[0]);
        std::copy_n(source, width, padded.begin() + radius);
        std::fill_n(padded.begin() + radius + width, radius, source[width - 1]);
        // Tap pair by tap pair over the whole row, so that the inner loop runs along contiguous pixels.
        const std::uint32_t centre = kernel[radius];
        const std::uint8_t* middle = padded.data() + radius;
        for (int x = 0; x < width; ++x) acc[x] = centre * middle[x];
        for (int k = 0; k < radius; ++k) {
            const std::uint32_t weight = kernel[k];
            const std::uint8_t* left = padded.data() + k;
            const std::uint8_t* right = padded.data() + 2 * radius - k;
            for (int x = 0; x < width; ++x) acc[x] += weight * static_cast<std::uint32_t>(left[x] + right[x]);
        }
        for (int x = 0; x < width; ++x) out[x] = static_cast<std::uint16_t>((acc[x] + 32) >> 6);  // 8 bits of fraction kept
    }
    auto rowAt = [&](int y) { return rows.data() + static_cast<std::ptrdiff_t>(std::clamp(y, 0, height - 1)) * width; };
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = plane + static_cast<std::ptrdiff_t>(y) * stride;
        const int first = std::clamp(y - radius, 0, height - 1), last = std::clamp(y + radius, 0, height - 1);
        if (inked[last + 1] == inked[first]) {
            std::fill_n(out, width, std::uint8_t(0));
            continue;
        }
        const std::uint32_t centre = kernel[radius];
        const std::uint16_t* middle = rowAt(y);
        for (int x = 0; x < width; ++x) acc[x] = centre * middle[x];
        for (int k = -radius; k < 0; ++k) {
            const std::uint16_t* above = rowAt(y + k);
            const std::uint16_t* below = rowAt(y - k);
            const std::uint32_t weight = kernel[k + radius];
            for (int x = 0; x < width; ++x) acc[x] += weight * (static_cast<std::uint32_t>(above[x]) + below[x]);
        }
        for (int x = 0; x < width; ++x) out[x] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (acc[x] + (1u << 21)) >> 22));
    }
}

}  // namespace

int GaussianBlur::reach(double sigma) {
    if (!(sigma > 0)) return 0;
    return std::max(kPasses * (boxOf(sigma).radius + 1), directRadius(sigma));
}

void GaussianBlur::blur(std::span<std::uint8_t> pixels, int width, int height, int stride, int channels, double sigma) {
    if (!(sigma > 0) || width <= 0 || height <= 0 || channels <= 0 || channels > 8 || stride < width * channels ||
        pixels.size() < static_cast<std::size_t>(stride) * (height - 1) + static_cast<std::size_t>(width) * channels) {
        return;
    }
    if (channels == 1 && sigma <= kLargestDirectSigma) {
        directBlurPlane(pixels.data(), width, height, stride, sigma);
        return;
    }
    const ExtendedBox box = boxOf(sigma);
    const std::ptrdiff_t rowFloats = static_cast<std::ptrdiff_t>(width) * channels;
    std::vector<float> values(static_cast<std::size_t>(rowFloats) * height);
    for (int y = 0; y < height; ++y) {
        std::copy_n(pixels.data() + static_cast<std::ptrdiff_t>(y) * stride, rowFloats, values.data() + y * rowFloats);
    }
    std::vector<float> padded;
    for (int y = 0; y < height; ++y) rowPasses(values.data() + y * rowFloats, width, channels, box, padded);
    std::vector<float> other(values.size());
    std::vector<float> sums;
    for (int pass = 0; pass < kPasses; ++pass) {
        columnPass(values, other, rowFloats, height, box, sums);
        values.swap(other);
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = pixels.data() + static_cast<std::ptrdiff_t>(y) * stride;
        const float* from = values.data() + y * rowFloats;
        for (std::ptrdiff_t i = 0; i < rowFloats; ++i) {
            row[i] = static_cast<std::uint8_t>(std::clamp(from[i] + 0.5f, 0.0f, 255.0f));
        }
    }
}

}  // namespace imprint
