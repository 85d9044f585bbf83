#pragma once

namespace platform {

/// The keyboard given back to a window whose focus widget has left it. GTK keeps a widget that
/// leaves the window with the keyboard (inside a part taken out, such as a page replaced while
/// the reader presses keys) as the window's focus until its next frame; a key press that
/// arrives before then goes to that widget alone, and no handler of the window sees it. Before
/// each key press reaches a widget, such a focus is dropped, so that the press goes to the
/// window. Main thread only.
class LostKeyboardFocus {
public:
    /// Starts watching every surface's key presses (once per process; later calls do nothing).
    static void watch();
};

}  // namespace platform
