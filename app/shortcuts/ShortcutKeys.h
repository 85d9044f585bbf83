#pragma once

#include "shortcuts/ShortcutTable.h"

#include <string>
#include <vector>

namespace app {

/// The table's keys for GTK: the shortcut a screen adds to its shortcut controller, and the test
/// a key-press handler makes, both from the action's row, so no screen writes a key of its own.
class ShortcutKeys {
public:
    /// A new GtkShortcut (as void*) triggered by the keys of `action`'s row and running
    /// `gtkAction` (a GtkShortcutAction, whose reference it takes).
    static void* shortcut(ShortcutAction action, void* gtkAction);
    /// Whether a key press (GDK key value and modifier state) is one of `action`'s keys: the key,
    /// with at least the accelerator's modifiers held (others held too do not matter).
    static bool matches(ShortcutAction action, unsigned keyval, unsigned state);
    /// +1 for a key of `next`, -1 for a key of `previous`, 0 for any other key press.
    static int step(ShortcutAction next, ShortcutAction previous, unsigned keyval, unsigned state);
    /// A key of a row as a page's script reads a key press: the `key` of its KeyboardEvent
    /// ("Enter", " ", "ArrowDown", "ContextMenu", "F10") and the modifiers held.
    struct PageKey {
        std::string key;
        bool control = false;
        bool alt = false;
        bool shift = false;
    };
    /// The keys of `action`'s row for a page's script (none for a key a page never sees).
    static std::vector<PageKey> pageKeys(ShortcutAction action);
    /// What an input event (a GdkEvent*) is as a press: Tab or Shift+Tab (GTK's own focus keys,
    /// the verse numbers' row), another key, a pointer's or a touch's press; None for any other
    /// event (a release, a motion, a modifier key alone).
    enum class Press { None, Tab, ShiftTab, OtherKey, Pointer };
    static Press pressOf(void* event);
};

}  // namespace app
