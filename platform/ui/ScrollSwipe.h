#pragma once

#include "platform/ui/Gestures.h"

#include <optional>

namespace platform {

/// A touchpad's two-finger sideways scroll as a swipe: once the scroll of one gesture (from the
/// fingers down to the fingers up) has gone SwipeDistance pixels sideways, at most half as far up
/// or down, it is one swipe; the rest of that gesture is not another. A scroll towards the right
/// (the page on the right comes in) is a swipe to the left. Wheels have no gesture and never
/// swipe. Plain state; the window feeds it the scroll.
class ScrollSwipe {
public:
    static constexpr double SwipeDistance = 120;

    void begin();
    std::optional<SwipeDirection> scroll(double dx, double dy);
    void end();

private:
    bool mActive = false;
    bool mSwiped = false;
    double mDx = 0;
    double mDy = 0;
};

}  // namespace platform
