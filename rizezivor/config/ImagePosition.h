#pragma once

#include "common/lang/TextEnum.h"
#include "common/records/PointXY.h"

#include <cstdint>

namespace rizezivor {

/// Where a watermark picture sits on a text-over-image picture.
class ImagePosition : public common::TextEnum<ImagePosition> {
    KAV_TEXT_ENUM(ImagePosition)
    static constexpr common::EnumEntry kEntries[] = {
        {"TOP_LEFT", u"top-left"},
        {"TOP_CENTRE", u"top-centre"},
        {"TOP_RIGHT", u"top-right"},
        {"BOTTOM_LEFT", u"bottom-left"},
        {"BOTTOM_CENTRE", u"bottom-centre"},
        {"BOTTOM_RIGHT", u"bottom-right"},
    };
    static const ImagePosition TOP_LEFT;
    static const ImagePosition TOP_CENTRE;
    static const ImagePosition TOP_RIGHT;
    static const ImagePosition BOTTOM_LEFT;
    static const ImagePosition BOTTOM_CENTRE;
    static const ImagePosition BOTTOM_RIGHT;

    /// The top-left corner of a picture of width x height placed at this position in an area of
    /// areaWidth x areaHeight, kept marginPercent of the area's size away from the edges it
    /// touches. Integer arithmetic throughout; every division truncates toward zero.
    common::PointXY getPosition(std::int32_t areaWidth, std::int32_t areaHeight, std::int32_t width,
                                std::int32_t height, std::int32_t marginPercent) const;
};

inline constexpr ImagePosition ImagePosition::TOP_LEFT{0};
inline constexpr ImagePosition ImagePosition::TOP_CENTRE{1};
inline constexpr ImagePosition ImagePosition::TOP_RIGHT{2};
inline constexpr ImagePosition ImagePosition::BOTTOM_LEFT{3};
inline constexpr ImagePosition ImagePosition::BOTTOM_CENTRE{4};
inline constexpr ImagePosition ImagePosition::BOTTOM_RIGHT{5};

} // namespace rizezivor
