#pragma once

namespace app {

/// The shortcuts window (GNOME's GtkShortcutsWindow) written from `ShortcutTable`: Ctrl+? and F1
/// open it over the window, Escape closes it. With status reports on, it reports
/// `shortcuts shown=true groups=N rows=N` when shown and `shortcuts shown=false` when closed.
class ShortcutsOverlay {
public:
    /// Binds the table's "show-shortcuts" keys on `window` (a GtkWindow), wherever the focus is.
    static void installKeys(void* window);
    /// Opens the shortcuts window over `window`, or brings the open one forward.
    static void open(void* window);
};

}  // namespace app
