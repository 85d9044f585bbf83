/*
 * Defines the four vertical positions as constants of a text enum, each backed by a row that pairs
 * its name with its lower-case text.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// Where a text block sits vertically on a picture.
class VerticalAlignment : public TextEnum<VerticalAlignment> {
    KAV_TEXT_ENUM(VerticalAlignment)
    static constexpr EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"CENTER", u"center"},
        {"BOTTOM", u"bottom"},
        {"TOP", u"top"},
    };
    static const VerticalAlignment NONE;
    static const VerticalAlignment CENTER;
    static const VerticalAlignment BOTTOM;
    static const VerticalAlignment TOP;
};

// Defined after the class because its type is incomplete inside it. The numbers follow the row
// order of kEntries, so reorder both together.
inline constexpr VerticalAlignment VerticalAlignment::NONE{0};
inline constexpr VerticalAlignment VerticalAlignment::CENTER{1};
inline constexpr VerticalAlignment VerticalAlignment::BOTTOM{2};
inline constexpr VerticalAlignment VerticalAlignment::TOP{3};

} // namespace common
