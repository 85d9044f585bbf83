#pragma once

#include "common/lang/ObjectList.h"

namespace common {

class OnboardingScreen;

/// The onboarding screens of an app definition, in display order.
class OnboardingScreens : public ObjectList<OnboardingScreen> {
public:
    OnboardingScreens() = default;
};

} // namespace common
