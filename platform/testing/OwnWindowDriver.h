#pragma once

// The display driver of a window this test process shows itself.

#include "platform/testing/DisplayDriver.h"
#include "platform/ui/GtkScreenWindow.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
// Xlib's macros would rename the same words in every source compiled after this header.
#undef Status
#undef None
#undef Bool
#undef Success
#endif

#include <optional>
#include <string>

namespace platform::testsupport {

/// Why a test that sends input to a window of its own cannot run here (no display, no
/// xdotool); none when it can.
inline std::optional<std::string> inputWindowTestUnavailable(bool displayReady) {
    if (!displayReady) return std::string("no display: run under xvfb-run -a");
    return DisplayDriver::unavailable();
}

/// Waits (bounded) until the window is mapped, then drives its X11 window and keeps the window
/// answering while a command runs. None, with the reason in `why`, when the window does not map
/// or is not an X11 window.
inline std::optional<DisplayDriver> ownWindowDriver(const GtkScreenWindow& window, std::string& why) {
    auto* native = static_cast<GtkWidget*>(window.nativeWindow());
    if (!GtkScreenWindow::processEventsUntil([native] { return gtk_widget_get_mapped(native); })) {
        why = "the window was not mapped";
        return std::nullopt;
    }
#ifdef GDK_WINDOWING_X11
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(native));
    if (GDK_IS_X11_SURFACE(surface)) {
        return DisplayDriver(std::to_string(gdk_x11_surface_get_xid(surface)), [] { GtkScreenWindow::processEvents(2); });
    }
    why = "not an X11 display";
#else
    why = "GTK without X11";
#endif
    return std::nullopt;
}

}  // namespace platform::testsupport
