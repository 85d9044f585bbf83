#pragma once

// The display set-up shared by the tests that open windows or web views.

#include "platform/testing/GLibMessageWatch.h"
#include "platform/ui/GtkScreenWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace platform::testsupport {

/// Whether the web engine's sandbox can run here; asked once per test program, as each ask
/// makes new namespaces (about a fifth of a second).
inline bool sandboxCanRun() {
    static const bool runs = std::system("bwrap --ro-bind / / --unshare-all true >/dev/null 2>&1") == 0;
    return runs;
}

/// Whether the session has an accessibility bus running (scripts/own-display starts one and names
/// it): there GTK's accessibility stays on, as on a desktop.
inline bool accessibilityBusRunning() {
    const char* address = std::getenv("AT_SPI_BUS_ADDRESS");
    return address && *address;
}

/// Software drawing; accessibility as the desktop has it where an accessibility bus runs, else
/// off (GTK would start a bus for each program); the engine's sandbox turned off only in this
/// test process and only where it cannot run; animations off, so that a test waits for the state
/// it needs rather than for frames; a message of GLib or GTK that tells of a caller's fault
/// (GLibMessageWatch) fails the test that printed it. True when a display is there and GTK
/// starts on it.
inline bool prepareWindowTestDisplay() {
    GLibMessageWatch::install([](const std::string& line) { ADD_FAILURE() << "GLib or GTK told of a caller's fault: " << line; });
    setenv("GDK_DEBUG", "gl-disable", 0);
    if (!accessibilityBusRunning()) setenv("GTK_A11Y", "none", 0);
    if (!sandboxCanRun()) setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
    if (!(std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) || !GtkScreenWindow::initialize()) return false;
    GtkScreenWindow::setAnimationsEnabled(false);
    return true;
}

}  // namespace platform::testsupport
