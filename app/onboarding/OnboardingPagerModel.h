#pragma once

#include "platform/core/Value.h"

#include <optional>

namespace app {

/// The decisions of the onboarding pager, without screens: which page lies before or after
/// another (wrapping round once there are two or more), what the buttons show, what Next
/// does, and when onboarding counts as completed.
class OnboardingPagerModel {
public:
    /// What Next leads to.
    enum class NextAction { Complete, Advance };

    /// On the last page (index == lastIndex) the button reads Start, Skip is hidden and Next
    /// completes; elsewhere it reads Next, Skip shows and Next advances. Without pages the last
    /// index is -1, so Next advances (to nothing) and Skip shows.
    static bool isLastPage(int index, int lastIndex) { return index == lastIndex; }
    static NextAction nextAction(int index, int lastIndex) {
        return isLastPage(index, lastIndex) ? NextAction::Complete : NextAction::Advance;
    }

    /// The page before k: k - 1, the last page before the first; none when k is not a page
    /// or there are fewer than two pages.
    static std::optional<int> indexBefore(int k, int pageCount);
    /// The page after k: k + 1, the first page after the last; none as above.
    static std::optional<int> indexAfter(int k, int pageCount);

    /// The current dot after Next: one further, but never past the last dot (0 without pages).
    static int advancedDot(int currentDot, int pageCount);

    /// Completed exactly when the stored value is a non-empty text, whatever it says ("false"
    /// too); absent, empty, or a value of another kind is not completed.
    static bool isCompleted(const std::optional<platform::Value>& stored);
    /// A completed onboarding closes at once unless it was opened as a tour.
    static bool dismissOnLoad(bool completed, bool tourStart) { return completed && !tourStart; }
};

}  // namespace app
