/*
 * Converts milliseconds to frames, fits picture sizes to the video's limits and writes a frame's
 * time as text, all in integer arithmetic.
 */
#include "sharing/VideoFrames.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace app {

namespace {

std::int64_t clampedMilliseconds(std::int64_t milliseconds) {
    // Beyond an hour every answer is MaxFrames; clamping first keeps the products small.
    return std::clamp<std::int64_t>(milliseconds, 0, 60 * 60 * 1000 + 1000);
}

}  // namespace

// Adding half the divisor rounds to the nearest: 49 ms gives 1970 / 1000 = 1, and 50 ms gives 2000
// / 1000 = 2.
std::int64_t VideoFrames::frameAt(std::int64_t milliseconds) {
    const std::int64_t frames = (clampedMilliseconds(milliseconds) * PerSecond + 500) / 1000;
    return std::min(frames, MaxFrames);
}

// Adding 999 rounds up: 1000 ms gives 30 frames and 1001 ms gives 31.
std::int64_t VideoFrames::framesCovering(std::int64_t milliseconds) {
    const std::int64_t frames = (clampedMilliseconds(milliseconds) * PerSecond + 999) / 1000;
    return std::min(frames, MaxFrames);
}

// An odd side loses one pixel, 101 becoming 100; both limits are even, so the result stays within
// them.
int VideoFrames::side(std::int64_t pixels) {
    const std::int64_t even = std::clamp<std::int64_t>(pixels, MinSide, MaxSide) / 2 * 2;
    return static_cast<int>(even);
}

// The bound of 2^30 keeps the products within 64 bits. A picture of 8000 x 6000 becomes 4096 x
// 3072.
std::pair<int, int> VideoFrames::size(std::int64_t width, std::int64_t height) {
    const std::int64_t w = std::clamp<std::int64_t>(width, 1, std::int64_t(1) << 30);
    const std::int64_t h = std::clamp<std::int64_t>(height, 1, std::int64_t(1) << 30);
    const std::int64_t longest = std::max(w, h);
    if (longest <= MaxSide) return {side(w), side(h)};
    return {side(w * MaxSide / longest), side(h * MaxSide / longest)};
}

// Frame 71 gives 2366667 microseconds, written "2.366667".
const char* VideoFrames::secondsText(std::int64_t frames, char (&buffer)[32]) {
    // Microseconds rounded to the nearest: ffmpeg's time parser reads six decimals exactly.
    const std::int64_t micros = (std::max<std::int64_t>(frames, 0) * 1000000 + PerSecond / 2) / PerSecond;
    std::snprintf(buffer, sizeof buffer, "%" PRId64 ".%06" PRId64, micros / 1000000, micros % 1000000);
    return buffer;
}

}  // namespace app
