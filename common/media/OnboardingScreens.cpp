/*
 * Appends a newly made screen and returns it for filling in.
 */
#include "common/media/OnboardingScreens.h"

namespace common {

std::shared_ptr<OnboardingScreen> OnboardingScreens::addScreen() {
    auto screen = std::make_shared<OnboardingScreen>();
    add(screen);
    return screen;
}

} // namespace common
