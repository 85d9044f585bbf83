#pragma once

#include "platform/ui/Gestures.h"

#include <cstdint>
#include <optional>

namespace platform {

/// A drag of the pointer (primary button) as the phone's swipe and edge pan:
/// - an edge pan: the drag starts within EdgeZone pixels of the window's leading edge (left, or
///   right in a right-to-left layout) and moves inward by EdgePanDistance, mostly sideways;
///   once per drag, and such a drag is no swipe;
/// - a swipe: a quick flick, at least SwipeDistance sideways, at most half as much up or down,
///   within SwipeMilliseconds; slower drags stay text selections.
/// Plain state; the window feeds it the drag and the times.
class PointerDrag {
public:
    static constexpr double EdgeZone = 16;
    static constexpr double EdgePanDistance = 48;
    static constexpr double SwipeDistance = 80;
    static constexpr std::int64_t SwipeMilliseconds = 500;
    /// A click whose pointer moved further than this between press and release is no tap.
    static constexpr double TapSlop = 10;

    /// Whether a press released (dx, dy) away from where it went down still counts as a tap.
    static bool staysATap(double dx, double dy);

    PointerDrag(double windowWidth, bool rightToLeft) : mWidth(windowWidth), mRightToLeft(rightToLeft) {}

    void begin(Point start, std::int64_t nowMilliseconds);
    /// The drag moved by (dx, dy) from its start: true once, when it becomes an edge pan.
    bool update(double dx, double dy);
    /// The drag ended at (dx, dy) from its start: the swipe it was, if any.
    std::optional<SwipeDirection> end(double dx, double dy, std::int64_t nowMilliseconds);

private:
    double mWidth;
    bool mRightToLeft;
    bool mActive = false;
    bool mFromEdge = false;
    bool mEdgePanned = false;
    std::int64_t mStart = 0;
};

}  // namespace platform
