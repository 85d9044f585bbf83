#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// How an onboarding screen's background is coloured: the app's onboarding colour (DEFAULT,
/// and NONE, which pages treat alike) or the screen's own colour per colour theme (CUSTOM).
class OnboardingFormattingType : public TextEnum<OnboardingFormattingType> {
    KAV_TEXT_ENUM(OnboardingFormattingType)
    static constexpr EnumEntry kEntries[] = {
        {"DEFAULT", u"default"},
        {"CUSTOM", u"custom"},
        {"NONE", u"none"},
    };
    static const OnboardingFormattingType DEFAULT;
    static const OnboardingFormattingType CUSTOM;
    static const OnboardingFormattingType NONE;
};

inline constexpr OnboardingFormattingType OnboardingFormattingType::DEFAULT{0};
inline constexpr OnboardingFormattingType OnboardingFormattingType::CUSTOM{1};
inline constexpr OnboardingFormattingType OnboardingFormattingType::NONE{2};

} // namespace common
