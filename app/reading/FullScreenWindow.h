#pragma once

namespace app {

/// Whether the window follows the reading screen's full-screen mode, as a GNOME application's
/// window follows F11: a full screen the reader asks for (F11, the full-screen button, a double
/// tap on the page) makes the window full screen, one the book asks for (an illustrated book's
/// player) only gives the bars' room to the page; leaving full-screen mode, however it is left,
/// gives back the window that was made full screen; and such a window leaving full screen by
/// the desktop's means ends full-screen mode with it. Plain state.
class FullScreenWindow {
public:
    /// Full-screen mode turns on or off, `byReader` when the reader asked. True when the window
    /// goes full screen (on) or back (off) with it.
    bool modeChanged(bool on, bool byReader);
    /// The window left full screen by the desktop's means. True when full-screen mode ends with
    /// it (the window was made full screen for it).
    bool windowLeft();
    /// Whether the window is full screen for the mode.
    bool windowFullscreen() const { return mWindow; }

private:
    bool mWindow = false;
};

}  // namespace app
