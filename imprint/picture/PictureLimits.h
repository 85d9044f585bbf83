#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace imprint {

/// The caps on a picture read from outside: its file's bytes, its download's time, and its size
/// as its header states it, checked before any pixel is decoded.
struct PictureLimits {
    std::size_t maxBytes = std::size_t(64) << 20;
    int maxSide = 8192;
    std::int64_t maxPixels = std::int64_t(6000) * 6000;
    /// The longest a download may take, whole: a server dripping bytes stays above a stall limit.
    std::chrono::seconds maxDownloadTime{60};

    /// True when a picture of that size may be decoded.
    bool allows(std::int64_t width, std::int64_t height) const {
        return width > 0 && height > 0 && width <= maxSide && height <= maxSide && width * height <= maxPixels;
    }
};

}  // namespace imprint
