#pragma once

#include <cstdint>

namespace platform {

/// The caps on a picture read from a file, checked against the size its header states before
/// any pixel is decoded.
struct ImageLimits {
    int maxSide = 8192;
    std::int64_t maxPixels = std::int64_t(6000) * 6000;

    /// True when a picture of that size may be decoded.
    bool allows(std::int64_t width, std::int64_t height) const {
        return width > 0 && height > 0 && width <= maxSide && height <= maxSide && width * height <= maxPixels;
    }
};

}  // namespace platform
