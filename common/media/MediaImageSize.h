#pragma once

#include <cstdint>

namespace common {

/// The frame size of a video made from pictures.
class MediaImageSize {
public:
    MediaImageSize() = default;
    MediaImageSize(std::int32_t width, std::int32_t height) : mWidth(width), mHeight(height) {}

    std::int32_t getWidth() const noexcept { return mWidth; }
    void setWidth(std::int32_t width) noexcept { mWidth = width; }
    std::int32_t getHeight() const noexcept { return mHeight; }
    void setHeight(std::int32_t height) noexcept { mHeight = height; }

private:
    std::int32_t mWidth = 0;
    std::int32_t mHeight = 0;
};

} // namespace common
