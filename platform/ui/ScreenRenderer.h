#pragma once

#include "platform/ui/PopoverPresentation.h"

namespace platform {

class Screen;
class NavigationController;
class PageViewController;

/// What a renderer (the GTK window) hears of the screen models. Screens are plain objects
/// whose decisions run without a window; a renderer installed with Screen::setRenderer draws
/// them. Every call comes after the model has changed. Main thread only.
class ScreenRenderer {
public:
    virtual ~ScreenRenderer() = default;
    /// The size classes of the window that draws the screen; regular in both by default.
    virtual SizeClasses windowSizeClasses(const Screen& screen) const {
        (void)screen;
        return SizeClasses{};
    }
    virtual void screenPresented(Screen& presenter, Screen& presented, bool animated) = 0;
    virtual void screenDismissed(Screen& presenter, Screen& dismissed, bool animated) = 0;
    /// Stack pushed, popped or replaced.
    virtual void stackChanged(NavigationController& navigation, bool animated) = 0;
    /// Bar look or navigation item changed.
    virtual void barChanged(NavigationController& navigation) = 0;
    /// The pages shown changed.
    virtual void pagesChanged(PageViewController& pager, bool animated) = 0;
    /// Controls of the screen changed (titles, hidden, current dot).
    virtual void controlsChanged(Screen& screen) = 0;
    /// The screen asks for another size in a popover (its preferred content size changed).
    virtual void preferredContentSizeChanged(Screen& screen) { (void)screen; }
    /// The drawn content of a screen that an app screen shows inside its own (a pager inside a
    /// tab container), as a GtkWidget*; nullptr when the renderer draws none.
    virtual void* contentWidgetFor(Screen& screen) {
        (void)screen;
        return nullptr;
    }
};

}  // namespace platform
