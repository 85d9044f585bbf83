#pragma once

namespace platform {

/// GTK 4.8 keeps the native (a popover, a window) that its display's tooltip last saw the pointer
/// over, and when its hover timer fires asks that native's surface where the pointer is. A native
/// unrealized while still referenced (a popover kept by its screen, a window closed under the
/// pointer) has no surface by then, and the timer ends in two GTK criticals. The guard drops the
/// display's pending tooltip whenever a native other than the tooltip's own is unrealized: the
/// next motion makes a new one, so no tooltip is lost that the pointer still rests on. GTK keeps
/// its tooltip under a private key of the display; where that key is absent the guard does
/// nothing and says so once in the log. Main thread only.
class StaleTooltipGuard {
public:
    /// Installs the guard for the rest of the process (once; later calls do nothing).
    static void install();
};

}  // namespace platform
