#pragma once

#include "common/media/ImageMotionType.h"
#include "common/media/ImageRect.h"
#include "common/text/String.h"

#include <cstddef>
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
    /// Both rectangles from texts through getRectFromString; custom even when neither reads.
    ImageMotion(const String& startText, const String& endText);

    /// The lenient reader: the text split at single spaces, each piece with ',' read as '.',
    /// trimmed and read as a float; exactly four numbers give a rectangle, any other count
    /// none. A piece that is no number, an empty one between two spaces too, raises
    /// NumberFormatException.
    static std::shared_ptr<ImageRect> getRectFromString(const String& text);

    ImageMotionType getMotionType() const noexcept { return mMotionType; }
    void setMotionType(ImageMotionType type) noexcept { mMotionType = type; }

    std::int32_t getImageWidth() const noexcept { return mImageWidth; }
    void setImageWidth(std::int32_t width) noexcept { mImageWidth = width; }
    std::int32_t getImageHeight() const noexcept { return mImageHeight; }
    void setImageHeight(std::int32_t height) noexcept { mImageHeight = height; }

    const std::shared_ptr<ImageRect>& getStartRect() const noexcept { return mStartRect; }
    bool hasStartRect() const noexcept { return mStartRect != nullptr; }
    void setStartRect(std::shared_ptr<ImageRect> rect);
    void setStartRect(std::nullptr_t) { setStartRect(std::shared_ptr<ImageRect>()); }
    /// getRectFromString of the text, stored as above.
    void setStartRect(const String& text) { setStartRect(getRectFromString(text)); }

    const std::shared_ptr<ImageRect>& getEndRect() const noexcept { return mEndRect; }
    bool hasEndRect() const noexcept { return mEndRect != nullptr; }
    void setEndRect(std::shared_ptr<ImageRect> rect);
    void setEndRect(std::nullptr_t) { setEndRect(std::shared_ptr<ImageRect>()); }
    void setEndRect(const String& text) { setEndRect(getRectFromString(text)); }

private:
    ImageMotionType mMotionType = ImageMotionType::NONE;
    std::int32_t mImageWidth = 0;
    std::int32_t mImageHeight = 0;
    std::shared_ptr<ImageRect> mStartRect;
    std::shared_ptr<ImageRect> mEndRect;
};

} // namespace common
