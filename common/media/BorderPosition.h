#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The eight places of a page border's pictures. The text of TOP_RIGHT has an underscore
/// where the other corners have a hyphen; stored files use it so.
class BorderPosition : public TextEnum<BorderPosition> {
    KAV_TEXT_ENUM(BorderPosition)
    static constexpr EnumEntry kEntries[] = {
        {"TOP", u"top"},
        {"LEFT", u"left"},
        {"RIGHT", u"right"},
        {"BOTTOM", u"bottom"},
        {"TOP_LEFT", u"top-left"},
        {"BOTTOM_LEFT", u"bottom-left"},
        {"TOP_RIGHT", u"top_right"},
        {"BOTTOM_RIGHT", u"bottom-right"},
    };
    static const BorderPosition TOP;
    static const BorderPosition LEFT;
    static const BorderPosition RIGHT;
    static const BorderPosition BOTTOM;
    static const BorderPosition TOP_LEFT;
    static const BorderPosition BOTTOM_LEFT;
    static const BorderPosition TOP_RIGHT;
    static const BorderPosition BOTTOM_RIGHT;
};

inline constexpr BorderPosition BorderPosition::TOP{0};
inline constexpr BorderPosition BorderPosition::LEFT{1};
inline constexpr BorderPosition BorderPosition::RIGHT{2};
inline constexpr BorderPosition BorderPosition::BOTTOM{3};
inline constexpr BorderPosition BorderPosition::TOP_LEFT{4};
inline constexpr BorderPosition BorderPosition::BOTTOM_LEFT{5};
inline constexpr BorderPosition BorderPosition::TOP_RIGHT{6};
inline constexpr BorderPosition BorderPosition::BOTTOM_RIGHT{7};

} // namespace common
