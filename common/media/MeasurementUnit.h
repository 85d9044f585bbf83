#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The unit of a length over a picture: pixels or percent of the picture's size.
class MeasurementUnit : public TextEnum<MeasurementUnit> {
    KAV_TEXT_ENUM(MeasurementUnit)
    static constexpr EnumEntry kEntries[] = {
        {"PIXELS", u"pixels"},
        {"PERCENT", u"percent"},
    };
    static const MeasurementUnit PIXELS;
    static const MeasurementUnit PERCENT;
};

inline constexpr MeasurementUnit MeasurementUnit::PIXELS{0};
inline constexpr MeasurementUnit MeasurementUnit::PERCENT{1};

} // namespace common
