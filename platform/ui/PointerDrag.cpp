/*
 * Sorts a drag into edge pan, swipe or neither: begin() notes where and when it started, update()
 * watches for the pan, and end() judges the flick.
 */
#include "platform/ui/PointerDrag.h"

#include <cmath>

namespace platform {

bool PointerDrag::staysATap(double dx, double dy) { return std::hypot(dx, dy) <= TapSlop; }

void PointerDrag::begin(Point start, std::int64_t nowMilliseconds) {
    mActive = true;
    mEdgePanned = false;
    mStart = nowMilliseconds;
    mFromEdge = mRightToLeft ? start.x >= mWidth - EdgeZone : start.x <= EdgeZone;
}

bool PointerDrag::update(double dx, double dy) {
    if (!mActive || !mFromEdge || mEdgePanned) return false;
    // Turned so that inward is positive in both layouts.
    const double inward = mRightToLeft ? -dx : dx;
    if (inward < EdgePanDistance || std::abs(dy) >= inward) return false;
    mEdgePanned = true;
    return true;
}

std::optional<SwipeDirection> PointerDrag::end(double dx, double dy, std::int64_t nowMilliseconds) {
    if (!mActive) return std::nullopt;
    mActive = false;
    if (mEdgePanned || nowMilliseconds - mStart > SwipeMilliseconds) return std::nullopt;
    // With dx -100, a dy of 50 is still a swipe to the left; 51 is none.
    if (std::abs(dx) < SwipeDistance || std::abs(dy) * 2 > std::abs(dx)) return std::nullopt;
    return dx < 0 ? SwipeDirection::Left : SwipeDirection::Right;
}

}  // namespace platform
