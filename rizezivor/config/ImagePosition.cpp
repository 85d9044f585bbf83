#include "rizezivor/config/ImagePosition.h"

namespace rizezivor {

common::PointXY ImagePosition::getPosition(std::int32_t areaWidth, std::int32_t areaHeight, std::int32_t width,
                                           std::int32_t height, std::int32_t marginPercent) const {
    const std::int32_t marginX = areaWidth * marginPercent / 100;
    const std::int32_t marginY = areaHeight * marginPercent / 100;
    const bool top = *this == TOP_LEFT || *this == TOP_CENTRE || *this == TOP_RIGHT;
    const bool left = *this == TOP_LEFT || *this == BOTTOM_LEFT;
    const bool centre = *this == TOP_CENTRE || *this == BOTTOM_CENTRE;
    // The two halves are truncated each on its own, so an odd width shifts the picture by one.
    const std::int32_t x = left ? marginX : centre ? areaWidth / 2 - width / 2 : areaWidth - width - marginX;
    const std::int32_t y = top ? marginY : areaHeight - height - marginY;
    return common::PointXY(x, y);
}

} // namespace rizezivor
