#pragma once

#include "common/appdef/OnboardingScreen.h"
#include "common/features/Features.h"
#include "common/lang/ObjectList.h"

#include <memory>

namespace common {

/// The onboarding screens of an app definition, in display order, with the settings of the
/// sequence as a whole.
class OnboardingScreens : public ObjectList<OnboardingScreen> {
public:
    OnboardingScreens() = default;

    /// Appends a new screen and returns it.
    std::shared_ptr<OnboardingScreen> addScreen();
    /// Moves the screen at from to just before the one that stood at to (to may be the
    /// number of screens: the end). An index outside the list is an out-of-range error
    /// before anything changes, so no screen is ever lost.
    void reorder(int from, int to);

    Features& getFeatures() noexcept { return mFeatures; }
    const Features& getFeatures() const noexcept { return mFeatures; }

private:
    Features mFeatures;
};

} // namespace common
