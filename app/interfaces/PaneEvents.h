#pragma once

namespace app {

/// Where a gesture of a pane stands; a recogniser calls once per phase.
enum class GestureState { Began, Changed, Ended, Cancelled };

/// A tap in a pane, in the pane's web-view coordinates.
struct TapGesture {
    GestureState state = GestureState::Ended;
    double x = 0;
    double y = 0;
};

/// A pinch in a pane; the scale is relative to the distance of the fingers when it began.
struct PinchGesture {
    GestureState state = GestureState::Changed;
    double scale = 1;
};

/// What a pane's page reports of its scrolling: the vertical offset, the height of the whole
/// page and the height of the part shown (CSS pixels).
struct PaneScrollView {
    double contentOffsetY = 0;
    double contentHeight = 0;
    double frameHeight = 0;
};

}  // namespace app
