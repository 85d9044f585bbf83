#include "common/appdef/OnboardingScreens.h"

namespace common {

std::shared_ptr<OnboardingScreen> OnboardingScreens::addScreen() {
    auto screen = std::make_shared<OnboardingScreen>();
    add(screen);
    return screen;
}

void OnboardingScreens::reorder(int from, int to) {
    checkIndex(from);
    checkInsertIndex(to);
    ObjectList<OnboardingScreen>::reorder(from, to);
}

} // namespace common
