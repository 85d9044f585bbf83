#pragma once

#include "platform/ui/ImageLimits.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace imprint {

/// The caps on a picture read from outside: its file's bytes, its download's time, and its size
/// as its header states it (by default the platform's picture caps), checked before any pixel is
/// decoded.
struct PictureLimits {
    std::size_t maxBytes = std::size_t(64) << 20;
    int maxSide = platform::ImageLimits{}.maxSide;
    std::int64_t maxPixels = platform::ImageLimits{}.maxPixels;
    /// The longest a download may take, whole: a server dripping bytes stays above a stall limit.
    std::chrono::seconds maxDownloadTime{60};

    /// True when a picture of that size may be decoded.
    bool allows(std::int64_t width, std::int64_t height) const {
        return platform::ImageLimits{maxSide, maxPixels}.allows(width, height);
    }
};

}  // namespace imprint
