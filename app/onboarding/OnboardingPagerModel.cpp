#include "onboarding/OnboardingPagerModel.h"

#include <algorithm>

namespace app {

std::optional<int> OnboardingPagerModel::indexBefore(int k, int pageCount) {
    if (pageCount < 2 || k < 0 || k >= pageCount) return std::nullopt;
    return k == 0 ? pageCount - 1 : k - 1;
}

std::optional<int> OnboardingPagerModel::indexAfter(int k, int pageCount) {
    if (pageCount < 2 || k < 0 || k >= pageCount) return std::nullopt;
    return k == pageCount - 1 ? 0 : k + 1;
}

int OnboardingPagerModel::advancedDot(int currentDot, int pageCount) {
    if (pageCount <= 0) return 0;
    return std::clamp(currentDot + 1, 0, pageCount - 1);
}

bool OnboardingPagerModel::isCompleted(const std::optional<platform::Value>& stored) {
    if (!stored) return false;
    auto text = stored->text();
    return text && !text->isEmpty();
}

}  // namespace app
