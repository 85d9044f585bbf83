#pragma once

#include "common/media/ImageMotionType.h"
#include "common/media/ImageRect.h"

#include <cstdint>
#include <memory>

namespace common {

/// The pan-and-zoom motion of a picture from a start rectangle to an end rectangle.
/// Setting either rectangle (even to none) makes the motion custom.
class ImageMotion {
public:
    ImageMotion() = default;
    ImageMotion(std::shared_ptr<ImageRect> startRect, std::shared_ptr<ImageRect> endRect);
    ImageMotion(std::int32_t imageWidth, std::int32_t imageHeight, std::shared_ptr<ImageRect> startRect,
                std::shared_ptr<ImageRect> endRect);

    ImageMotionType getMotionType() const noexcept { return mMotionType; }
    void setMotionType(ImageMotionType type) noexcept { mMotionType = type; }

    std::int32_t getImageWidth() const noexcept { return mImageWidth; }
    void setImageWidth(std::int32_t width) noexcept { mImageWidth = width; }
    std::int32_t getImageHeight() const noexcept { return mImageHeight; }
    void setImageHeight(std::int32_t height) noexcept { mImageHeight = height; }

    const std::shared_ptr<ImageRect>& getStartRect() const noexcept { return mStartRect; }
    bool hasStartRect() const noexcept { return mStartRect != nullptr; }
    void setStartRect(std::shared_ptr<ImageRect> rect);

    const std::shared_ptr<ImageRect>& getEndRect() const noexcept { return mEndRect; }
    bool hasEndRect() const noexcept { return mEndRect != nullptr; }
    void setEndRect(std::shared_ptr<ImageRect> rect);

private:
    ImageMotionType mMotionType = ImageMotionType::NONE;
    std::int32_t mImageWidth = 0;
    std::int32_t mImageHeight = 0;
    std::shared_ptr<ImageRect> mStartRect;
    std::shared_ptr<ImageRect> mEndRect;
};

} // namespace common
