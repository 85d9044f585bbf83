#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// Whether a picture moves (pan and zoom) while it is shown.
class ImageMotionType : public TextEnum<ImageMotionType> {
    KAV_TEXT_ENUM(ImageMotionType)
    static constexpr EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"CUSTOM", u"custom"},
    };
    static const ImageMotionType NONE;
    static const ImageMotionType CUSTOM;
};

inline constexpr ImageMotionType ImageMotionType::NONE{0};
inline constexpr ImageMotionType ImageMotionType::CUSTOM{1};

} // namespace common
