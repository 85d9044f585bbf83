#pragma once

#include "platform/ui/Gestures.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Screen;

/// Hands the window's gestures to the screens: the screens shown, innermost first, each asked in
/// turn until one answers true. A pinch stays with the screen that took its beginning. Plain
/// code: the window and tests drive it.
class GestureRouter {
public:
    using Ask = std::function<bool(Screen& screen)>;

    /// The screens shown under `root`, innermost first and `root` last: the top-most presented
    /// screen, then down through navigation stacks (top screen), pagers (page shown) and tab
    /// containers (selected tab).
    static std::vector<std::shared_ptr<Screen>> shownScreens(const std::shared_ptr<Screen>& root);

    explicit GestureRouter(std::shared_ptr<Screen> root) : mRoot(std::move(root)) {}

    /// Asks the screens shown in turn; the one that answered true, or none.
    std::shared_ptr<Screen> route(const Ask& ask) const;

    /// A pager's carousel turns its pages under the pointer itself: a pointer or touchpad swipe
    /// along the axis of a pager shown goes to no screen (false), so a page is not turned twice.
    bool swipe(SwipeDirection direction, bool fromPointer);
    bool edgePan();
    /// The way back (Escape): the screens shown are asked in turn, but none that a presented
    /// screen covers.
    bool back();
    /// The keyboard back to the screens shown once what covered them has gone: asked in turn
    /// (takeKeyboard), none that a presented screen covers.
    bool keyboardBack();
    bool pageKey(PageKey key);
    /// A long press, tap or double tap at a point given by `pointIn` for each screen asked.
    using PointIn = std::function<Point(const Screen& screen)>;
    bool longPress(const PointIn& pointIn);
    bool tap(const PointIn& pointIn);
    bool doubleTap(const PointIn& pointIn);
    bool pinchBegan();
    bool pinchChanged(double scale);
    bool pinchEnded(double scale);
    bool pinchReset();
    /// One keyboard step of a pinch: begin, change to `scale`, end.
    bool pinchStep(double scale);
    /// One step of line spacing, wider or narrower.
    bool lineSpacingStep(bool wider);

    /// The screen that answered the last gesture, for the status lines; empty for none.
    std::string lastScreenName() const { return mLastScreen; }

private:
    bool answered(const std::shared_ptr<Screen>& screen);

    std::shared_ptr<Screen> mRoot;
    std::weak_ptr<Screen> mPinchOwner;
    std::string mLastScreen;
};

/// The screen's class name without its namespace decoration, for status lines and logs.
std::string screenTypeName(const Screen& screen);

}  // namespace platform
