// The GTK part of full-screen mode: the window made full screen and given back (as GNOME
// applications do on F11), and the mode ended when the desktop gives the window back by its own
// means; in the test build, what the window was asked ("window-fullscreen" lines).

#include "reading/RizezivorViewController.h"

#include "platform/ui/StatusReport.h"

#include <gtk/gtk.h>

#include <memory>

namespace app {

namespace {

constexpr const char* kWatchKey = "kav-fullscreen-watch";

/// The window's full-screen state changed: one given back while the mode held it ends the mode.
void windowStateChanged(GtkWindow* window, GParamSpec*, gpointer data) {
    if (gtk_window_is_fullscreen(window)) return;
    auto screen = static_cast<std::weak_ptr<RizezivorViewController>*>(data)->lock();
    if (screen) screen->windowLeftFullscreen();
}

}  // namespace

void RizezivorViewController::fullscreenWindow(bool on) {
    auto* drawn = static_cast<GtkWidget*>(drawnRootWidget());
    GtkRoot* root = drawn ? gtk_widget_get_root(drawn) : nullptr;
    if (!root || !GTK_IS_WINDOW(root)) return;
    GtkWindow* window = GTK_WINDOW(root);
    if (!g_object_get_data(G_OBJECT(window), kWatchKey)) {
        g_object_set_data(G_OBJECT(window), kWatchKey, GINT_TO_POINTER(1));
        g_signal_connect_data(window, "notify::fullscreened", G_CALLBACK(windowStateChanged),
                              new std::weak_ptr<RizezivorViewController>(weakSelf()),
                              +[](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<RizezivorViewController>*>(data); },
                              G_CONNECT_DEFAULT);
    }
    if (on) {
        gtk_window_fullscreen(window);
    } else {
        gtk_window_unfullscreen(window);
    }
    platform::StatusReport::report("window-fullscreen", {{"asked", on ? "true" : "false"}});
}

void RizezivorViewController::windowLeftFullscreen() {
    if (mFullScreenWindow.windowLeft()) setFullscreen(false);
}

}  // namespace app
