/*
 * Builds a pan-and-zoom motion from two rectangles, given as objects or as texts of four numbers.
 */
#include "common/media/ImageMotion.h"

#include "common/text/StringUtils.h"

#include <vector>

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

ImageMotion::ImageMotion(const String& startText, const String& endText) {
    // A NumberFormatException from either text leaves the constructor, so no motion is made.
    setStartRect(startText);
    setEndRect(endText);
    mMotionType = ImageMotionType::CUSTOM;
}

std::shared_ptr<ImageRect> ImageMotion::getRectFromString(const String& text) {
    const std::vector<float> numbers = StringUtils::getFloatNumbersFromString(text);
    // So "0 0 1 1" gives a rectangle, while "0 0 1" gives null and no exception.
    if (numbers.size() != 4) return nullptr;
    return std::make_shared<ImageRect>(numbers[0], numbers[1], numbers[2], numbers[3]);
}

void ImageMotion::setStartRect(std::shared_ptr<ImageRect> rect) {
    mStartRect = std::move(rect);
    // Replaces an earlier setMotionType() choice, so a caller that wants another type sets it
    // after the rectangles.
    mMotionType = ImageMotionType::CUSTOM;
}

void ImageMotion::setEndRect(std::shared_ptr<ImageRect> rect) {
    mEndRect = std::move(rect);
    mMotionType = ImageMotionType::CUSTOM;
}

} // namespace common
