#include "platform/ui/ScrollSwipe.h"

#include <cmath>

namespace platform {

void ScrollSwipe::begin() {
    mActive = true;
    mSwiped = false;
    mDx = 0;
    mDy = 0;
}

std::optional<SwipeDirection> ScrollSwipe::scroll(double dx, double dy) {
    if (!mActive || mSwiped || !std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;
    mDx += dx;
    mDy += dy;
    if (std::abs(mDx) < SwipeDistance || std::abs(mDy) * 2 > std::abs(mDx)) return std::nullopt;
    mSwiped = true;
    return mDx > 0 ? SwipeDirection::Left : SwipeDirection::Right;
}

void ScrollSwipe::end() { mActive = false; }

}  // namespace platform
