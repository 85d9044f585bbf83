#pragma once

#include "shortcuts/ShortcutTable.h"

#include <functional>

namespace app {

/// The shortcuts window (GNOME's GtkShortcutsWindow) written from `ShortcutTable`: Ctrl+? and F1
/// open it over the window, Escape closes it. It lists the keys that act, as the screen that
/// acts on them says when the window opens (setShownKeys); every key without one. With status
/// reports on, it reports `shortcuts shown=true groups=N rows=N actions=NAME,...` when shown and
/// `shortcuts shown=false` when closed.
class ShortcutsOverlay {
public:
    /// Binds the table's "show-shortcuts" keys on `window` (a GtkWindow), wherever the focus is.
    static void installKeys(void* window);
    /// Opens the shortcuts window over `window`, or brings the open one forward.
    static void open(void* window);
    /// What the next window opened lists, asked when it opens (the reading screen gives it).
    static void setShownKeys(std::function<ShortcutTable::ShownKeys()> shownKeys);
};

}  // namespace app
