#pragma once

namespace platform {

/// GTK 4.8 keeps the native (a popover, a window) that its display's tooltip last saw the pointer
/// over, and when its hover timer fires asks that native's surface where the pointer is. A native
/// unrealized while still referenced (a popover kept by its screen, a window closed under the
/// pointer) has no surface by then, and the timer ends in two GTK criticals. The guard stops the
/// hover timer of the display's tooltip whenever a native other than the tooltip's own is
/// unrealized: the timer stays in the main loop unfired, and the next motion replaces it as GTK
/// replaces any, so no tooltip is lost that the pointer still rests on. The tooltip is left to GTK:
/// each source GTK keeps the id of for it is still there when GTK removes it by that id (a tooltip
/// taken from the display while its browse mode's fade held it kept the id of a hover timer that
/// then ran out, and the fade's removal of it was a GLib critical). GTK keeps its tooltip under a
/// private key of the display and names its hover timer; where either is not found the guard does
/// nothing and says so once in the log. Main thread only.
class StaleTooltipGuard {
public:
    /// Installs the guard for the rest of the process (once; later calls do nothing).
    static void install();
};

}  // namespace platform
