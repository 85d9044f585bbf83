#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// Where a picture or video stands relative to the verse it is tied to.
class PlacementPosition : public TextEnum<PlacementPosition> {
    KAV_TEXT_ENUM(PlacementPosition)
    static constexpr EnumEntry kEntries[] = {
        {"BEFORE", u"before"},
        {"AFTER", u"after"},
        {"TOP", u"top"},
        {"BOTTOM", u"bottom"},
    };
    static const PlacementPosition BEFORE;
    static const PlacementPosition AFTER;
    static const PlacementPosition TOP;
    static const PlacementPosition BOTTOM;
};

inline constexpr PlacementPosition PlacementPosition::BEFORE{0};
inline constexpr PlacementPosition PlacementPosition::AFTER{1};
inline constexpr PlacementPosition PlacementPosition::TOP{2};
inline constexpr PlacementPosition PlacementPosition::BOTTOM{3};

} // namespace common
