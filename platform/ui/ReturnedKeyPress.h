#pragma once

namespace platform {

/// A key press the window is given a second time. A web view sends each key to its page first
/// and, when the page does not use it, puts the same event back into the display's queue a
/// moment later, for the widgets around the view. The window's own key handlers, which saw the
/// press on its way in (the capture phase), leave such a press alone: one press acts once, and
/// a drawer or screen opened in between is not closed by a late Escape. A handler that did not
/// see it on its way in (firstSightBy) takes it when it comes back. Handlers that run after
/// the web view (the bubble phase) see it as usual. Each returned press is reported as a
/// "key-again" status line. Main thread only.
class ReturnedKeyPress {
public:
    /// Starts watching every surface's events (once per process; later calls do nothing).
    static void watch();
    /// The key press being handled now is one the window was given before.
    static bool handlingNow();
    /// For a handler of the window's keys that acts once on a press (a screen's shortcut, in the
    /// capture phase): whether the press being handled is its to act on. A press given now for
    /// the first time is; one given again is only when this handler did not see it on its way in
    /// (its screen was not in the window yet: a key pressed as a screen over it closes). Either
    /// way the press then counts as seen by `handler`, which names the handler (its binding).
    static bool firstSightBy(const void* handler);
    /// It is, and the keyboard has moved to another widget since the window was first given it:
    /// the view that hands it back moved the keyboard itself (a Tab at a page's end, which the
    /// web view answers by moving the keyboard out of itself, and hands back all the same).
    static bool keyboardMovedSince();
};

}  // namespace platform
