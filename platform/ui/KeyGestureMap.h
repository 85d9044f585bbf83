#pragma once

#include "platform/ui/Gestures.h"

namespace platform {

/// The keyboard's stand-ins for the phone's gestures, decided once for the whole app:
/// - Alt+Left / Alt+Right: a swipe (Alt+Right = swipe to the left, the page on the right comes in);
/// - Left, Right, Page Up, Page Down: a page key (the screen turns the page only at its end);
/// - F9: the edge pan (GNOME's key for a side panel);
/// - Escape: the way back (a popover or a screen over the window closes, a pushed screen goes back);
/// - Shift+F10 or the Menu key: a long press (GNOME's keys for a context menu);
/// - Ctrl+plus (also Ctrl+= and keypad +), Ctrl+minus: one pinch step out or in; Ctrl+0: reset;
/// - Ctrl+Alt+plus, Ctrl+Alt+minus: one step of line spacing wider or narrower (the text
///   panel's slider, from the keyboard).
class KeyGestureMap {
public:
    /// The keys that mean something here; every other key is Other.
    enum class Key { Left, Right, PageUp, PageDown, Plus, Minus, Zero, F9, F10, Menu, Escape, Other };
    struct Modifiers {
        bool control = false;
        bool alt = false;
        bool shift = false;
    };
    enum class Kind { None, Swipe, PageKey, EdgePan, LongPress, ZoomIn, ZoomOut, ZoomReset, LineSpacingUp, LineSpacingDown, Back };
    struct Gesture {
        Kind kind = Kind::None;
        SwipeDirection swipe = SwipeDirection::Left;
        platform::PageKey pageKey = platform::PageKey::Left;
    };

    static Gesture translate(Key key, Modifiers modifiers);
};

}  // namespace platform
