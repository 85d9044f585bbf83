#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The animation used when pages are turned.
class PageTransformType : public TextEnum<PageTransformType> {
    KAV_TEXT_ENUM(PageTransformType)
    static constexpr EnumEntry kEntries[] = {
        {"SLIDE", u"slide"},
        {"DEPTH", u"depth"},
        {"FLOW", u"flow"},
        {"SLIDE_OVER", u"slide-over"},
        {"ZOOM", u"zoom"},
        {"FADE", u"fade"},
    };
    static const PageTransformType SLIDE;
    static const PageTransformType DEPTH;
    static const PageTransformType FLOW;
    static const PageTransformType SLIDE_OVER;
    static const PageTransformType ZOOM;
    static const PageTransformType FADE;
};

inline constexpr PageTransformType PageTransformType::SLIDE{0};
inline constexpr PageTransformType PageTransformType::DEPTH{1};
inline constexpr PageTransformType PageTransformType::FLOW{2};
inline constexpr PageTransformType PageTransformType::SLIDE_OVER{3};
inline constexpr PageTransformType PageTransformType::ZOOM{4};
inline constexpr PageTransformType PageTransformType::FADE{5};

} // namespace common
