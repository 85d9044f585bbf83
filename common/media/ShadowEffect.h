#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The effect drawn behind a text set over a picture.
class ShadowEffect : public TextEnum<ShadowEffect> {
    KAV_TEXT_ENUM(ShadowEffect)
    static constexpr EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"SHADOW", u"shadow"},
        {"GLOW", u"glow"},
    };
    static const ShadowEffect NONE;
    static const ShadowEffect SHADOW;
    static const ShadowEffect GLOW;
};

inline constexpr ShadowEffect ShadowEffect::NONE{0};
inline constexpr ShadowEffect ShadowEffect::SHADOW{1};
inline constexpr ShadowEffect ShadowEffect::GLOW{2};

} // namespace common
