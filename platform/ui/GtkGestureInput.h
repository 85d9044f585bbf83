#pragma once

#include <functional>
#include <memory>

namespace platform {

class Screen;

/// The window's pointer, touchpad, touchscreen and keyboard input as the phone's gestures,
/// handed to the screens shown through a GestureRouter (the choices are in KeyGestureMap,
/// WheelPinch, PointerDrag, ScrollSwipe). Its controllers sit on the window in the capture
/// phase, so they see input over web views first: Ctrl+wheel and handled keys and secondary
/// clicks stop there (the page's own zoom and context menu never see them); other input goes
/// on to the content. Each gesture is reported as a status line. Main thread only.
class GtkGestureInput {
public:
    /// `window` is the GtkWindow*; `contentWidget` gives a screen's drawn GtkWidget* (or nullptr),
    /// in whose coordinates the screen gets its points.
    GtkGestureInput(void* window, std::shared_ptr<Screen> root, std::function<void*(const Screen&)> contentWidget);
    ~GtkGestureInput();
    /// The widget name of the popovers that show presented screens (GtkScreenWindow's).
    static constexpr const char* ScreenPopoverName = "kavPopover";

    GtkGestureInput(const GtkGestureInput&) = delete;
    GtkGestureInput& operator=(const GtkGestureInput&) = delete;

    struct Native;

private:
    std::unique_ptr<Native> mNative;
};

}  // namespace platform
