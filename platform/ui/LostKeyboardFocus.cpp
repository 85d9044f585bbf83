#include "platform/ui/LostKeyboardFocus.h"

#include "platform/ui/SurfaceEventHook.h"

#include <gtk/gtk.h>

namespace platform {

namespace {

/// Before a key press reaches a widget: a focus outside the window is dropped.
void dropLostFocus(GdkEvent* keyPress) {
    if (!keyPress) return;
    GdkSurface* surface = gdk_event_get_surface(keyPress);
    GtkNative* native = surface ? gtk_native_get_for_surface(surface) : nullptr;
    GtkRoot* root = native ? gtk_widget_get_root(GTK_WIDGET(native)) : nullptr;
    GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
    if (focus && gtk_widget_get_root(focus) != root) gtk_root_set_focus(root, nullptr);
}

}  // namespace

void LostKeyboardFocus::watch() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    SurfaceEventHook::add(&dropLostFocus);
}

}  // namespace platform
