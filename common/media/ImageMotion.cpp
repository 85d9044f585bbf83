#include "common/media/ImageMotion.h"

namespace common {

ImageMotion::ImageMotion(std::shared_ptr<ImageRect> startRect, std::shared_ptr<ImageRect> endRect) {
    setStartRect(std::move(startRect));
    setEndRect(std::move(endRect));
    mMotionType = ImageMotionType::CUSTOM;
}

ImageMotion::ImageMotion(std::int32_t imageWidth, std::int32_t imageHeight, std::shared_ptr<ImageRect> startRect,
                         std::shared_ptr<ImageRect> endRect)
    : ImageMotion(std::move(startRect), std::move(endRect)) {
    mImageWidth = imageWidth;
    mImageHeight = imageHeight;
}

void ImageMotion::setStartRect(std::shared_ptr<ImageRect> rect) {
    mStartRect = std::move(rect);
    mMotionType = ImageMotionType::CUSTOM;
}

void ImageMotion::setEndRect(std::shared_ptr<ImageRect> rect) {
    mEndRect = std::move(rect);
    mMotionType = ImageMotionType::CUSTOM;
}

} // namespace common
