#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform {

class Screen;

/// How much room the window gives in one direction: compact (a phone-sized width or a short
/// height) or regular. Unspecified before anything is drawn.
enum class SizeClass { Unspecified = 0, Compact = 1, Regular = 2 };

/// The size classes of both directions.
struct SizeClasses {
    SizeClass horizontal = SizeClass::Regular;
    SizeClass vertical = SizeClass::Regular;
    friend bool operator==(const SizeClasses&, const SizeClasses&) = default;
};

/// The desktop's size classes for a window of that size in points: regular unless narrower
/// (lower) than CompactBelow.
SizeClasses sizeClassesFor(double width, double height);
inline constexpr double CompactBelow = 500;

/// What a popover becomes in the window's size classes: None keeps it a popover; FullScreen and
/// CurrentContext both cover the presenter (the desktop draws them alike, as a layer over the
/// window).
enum class AdaptiveStyle { None = -1, FullScreen = 0, CurrentContext = 3 };

/// The sides a popover's arrow may point to, as bits (the arrow points at the source).
enum PopoverArrowDirectionBits : unsigned {
    PopoverArrowDirectionUp = 1,
    PopoverArrowDirectionDown = 2,
    PopoverArrowDirectionLeft = 4,
    PopoverArrowDirectionRight = 8,
    PopoverArrowDirectionAny = 15,
};

class PopoverPresentationController;

/// The presenter's say in a popover: how it adapts, what is shown when it does, and the news
/// that the reader closed it (Escape, a click outside). Held weakly by the popover.
class PopoverPresentationDelegate {
public:
    virtual ~PopoverPresentationDelegate() = default;
    /// The style the presented screen takes in those size classes; None keeps the popover.
    virtual AdaptiveStyle adaptivePresentationStyle(Screen& presented, SizeClass horizontal, SizeClass vertical) {
        (void)presented;
        (void)horizontal;
        (void)vertical;
        return AdaptiveStyle::None;
    }
    /// The screen shown instead when the presentation adapts (a wrapper, say); the presented
    /// screen itself by default.
    virtual std::shared_ptr<Screen> presentationController(const std::shared_ptr<Screen>& presented,
                                                           AdaptiveStyle style) {
        (void)style;
        return presented;
    }
    /// The reader closed the popover; not called when the app dismisses it.
    virtual void popoverPresentationControllerDidDismissPopover(PopoverPresentationController& popover) {
        (void)popover;
    }
};

/// Where a screen presented as a popover points and who decides how it adapts. Made by the
/// screen (Screen::popoverPresentationController) once its style is Popover. Main thread only.
class PopoverPresentationController {
public:
    explicit PopoverPresentationController(std::weak_ptr<Screen> presented) : mPresented(std::move(presented)) {}

    std::weak_ptr<PopoverPresentationDelegate> delegate;
    /// The view the popover points at (none: the presenter's content) and the rectangle in it
    /// (an empty rectangle: the whole view).
    std::weak_ptr<View> sourceView;
    Rect sourceRect;
    unsigned permittedArrowDirections = PopoverArrowDirectionAny;

    /// The screen shown in the popover; none once it has gone.
    std::shared_ptr<Screen> presentedScreen() const { return mPresented.lock(); }

    /// The side of the source the popover opens on, from the permitted directions in the order
    /// up, down, left, right (an arrow pointing up opens the popover below its source).
    enum class Side { BelowSource, AboveSource, RightOfSource, LeftOfSource };
    Side preferredSide() const;

private:
    std::weak_ptr<Screen> mPresented;
};

}  // namespace platform
