#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The kind of an onboarding screen; screens read from an app definition are DEFAULT.
class OnboardingScreenType : public TextEnum<OnboardingScreenType> {
    KAV_TEXT_ENUM(OnboardingScreenType)
    static constexpr EnumEntry kEntries[] = {
        {"DEFAULT", u"default"},
        {"LANGUAGE", u"language"},
    };
    static const OnboardingScreenType DEFAULT;
    static const OnboardingScreenType LANGUAGE;

    bool isDefault() const noexcept { return ordinal() == 0; }
};

inline constexpr OnboardingScreenType OnboardingScreenType::DEFAULT{0};
inline constexpr OnboardingScreenType OnboardingScreenType::LANGUAGE{1};

} // namespace common
