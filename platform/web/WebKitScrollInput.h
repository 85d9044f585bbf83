#pragma once

#include "platform/web/WebView.h"

#include <memory>

namespace platform {

/// Watches the reader's input over a web view's widget that may scroll its page and reports it
/// as ScrollInput: presses of a finger or of the pointer's button (a scrollbar drag), a
/// touchpad's two-finger scroll from its begin to its end, wheel notches and the keys that
/// scroll. The controllers sit in the capture phase and take nothing: every event goes on to
/// the engine. Whether a hold ends in a fling is known only once the toolkit has handed out
/// the lift's speed, so the end is reported on the next idle turn. Main thread only.
class WebKitScrollInput {
public:
    /// `widget` is the view's GtkWidget*; the controllers go when this object does.
    WebKitScrollInput(void* widget, WebView::ScrollInputHandler handler);
    ~WebKitScrollInput();
    WebKitScrollInput(const WebKitScrollInput&) = delete;
    WebKitScrollInput& operator=(const WebKitScrollInput&) = delete;

    /// Speed (pixels per second) above which a lifted finger flings the page on.
    static constexpr double FlingSpeed = 100;

    struct Native;

private:
    std::unique_ptr<Native> mNative;
};

}  // namespace platform
