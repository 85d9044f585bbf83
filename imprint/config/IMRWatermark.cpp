/*
 * Computes a watermark's size and corner in whole pixels from percentages of the picture. The
 * width comes first, the height follows from it by the image's proportions, and the corner uses
 * both.
 */
#include "imprint/config/IMRWatermark.h"

#include "platform/ui/Image.h"

namespace imprint {

IMRWatermark::IMRWatermark(std::shared_ptr<platform::Image> watermarkImage, IMRWatermarkAlignment alignment,
                           std::int64_t marginPercent, std::int64_t widthPercent)
    : watermarkImage(std::move(watermarkImage)), alignment(alignment), marginPercent(marginPercent),
      widthPercent(widthPercent) {}

// Multiplying before dividing keeps small sizes: 50 at 15 percent gives 750 / 100 = 7, while 15 /
// 100 first would give 0.
std::int64_t IMRWatermark::getWatermarkWidth(std::int64_t length) const { return length * widthPercent / 100; }

std::int64_t IMRWatermark::getWatermarkHeight(std::int64_t length) const {
    // A zero width would make the proportion below a division by zero.
    if (!watermarkImage || watermarkImage->width() == 0) return 0;
    const float proportion = static_cast<float>(watermarkImage->height()) / static_cast<float>(watermarkImage->width());
    return static_cast<std::int64_t>(static_cast<float>(length * widthPercent / 100) * proportion);
}

std::pair<std::int64_t, std::int64_t> IMRWatermark::getXY(std::int64_t width, std::int64_t height) const {
    if (!watermarkImage || watermarkImage->width() == 0) return {0, 0};
    const std::int64_t marginX = width * marginPercent / 100, marginY = height * marginPercent / 100;
    std::int64_t x = marginX;
    if (alignment == IMRWatermarkAlignment::TOP_CENTRE || alignment == IMRWatermarkAlignment::BOTTOM_CENTRE) {
        // Centring ignores the horizontal margin: width 1000 at 25 percent gives 500 - 125 = 375.
        x = width / 2 - (width * widthPercent) / 200;
    } else if (alignment == IMRWatermarkAlignment::TOP_RIGHT || alignment == IMRWatermarkAlignment::BOTTOM_RIGHT) {
        x = width - getWatermarkWidth(width) - marginX;
    }
    const bool top = alignment == IMRWatermarkAlignment::TOP_LEFT || alignment == IMRWatermarkAlignment::TOP_CENTRE ||
                     alignment == IMRWatermarkAlignment::TOP_RIGHT;
    // The height is asked for with the picture's width, since it is derived from the watermark's
    // width.
    const std::int64_t y = top ? marginY : height - getWatermarkHeight(width) - marginY;
    return {x, y};
}

}  // namespace imprint
