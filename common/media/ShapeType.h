/*
 * Defines the frame shapes, with "none" as a value of its own, as constants numbered in kEntries
 * order.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// A shape that frames something drawn over a picture.
class ShapeType : public TextEnum<ShapeType> {
    KAV_TEXT_ENUM(ShapeType)
    static constexpr EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"CIRCLE", u"circle"},
        {"SQUARE", u"square"},
        {"ROUNDED_SQUARE", u"rounded-square"},
    };
    static const ShapeType NONE;
    static const ShapeType CIRCLE;
    static const ShapeType SQUARE;
    static const ShapeType ROUNDED_SQUARE;
};

// A row inserted before another shifts the numbers after it: ROUNDED_SQUARE{3} must stay with the
// fourth row.
inline constexpr ShapeType ShapeType::NONE{0};
inline constexpr ShapeType ShapeType::CIRCLE{1};
inline constexpr ShapeType ShapeType::SQUARE{2};
inline constexpr ShapeType ShapeType::ROUNDED_SQUARE{3};

} // namespace common
