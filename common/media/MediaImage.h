#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace common {

/// One picture of a video made from pictures and how long it is shown.
class MediaImage {
public:
    MediaImage() = default;
    MediaImage(const String& filename, std::int32_t durationMs) : mImageFilename(filename), mDurationMs(durationMs) {}

    const String& getImageFilename() const noexcept { return mImageFilename; }
    void setImageFilename(const String& filename) { mImageFilename = filename; }
    /// Milliseconds.
    std::int32_t getDuration() const noexcept { return mDurationMs; }
    void setDuration(std::int32_t durationMs) noexcept { mDurationMs = durationMs; }

private:
    String mImageFilename;
    std::int32_t mDurationMs = 0;
};

} // namespace common
