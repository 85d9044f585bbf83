#include "platform/ui/LostKeyboardFocus.h"

#include <gtk/gtk.h>

namespace platform {

namespace {

/// Runs as each surface event begins, before any widget sees it.
gboolean dropLostFocus(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
    if (count < 2) return TRUE;
    auto* event = static_cast<GdkEvent*>(g_value_peek_pointer(&values[1]));
    if (!event || !GDK_IS_EVENT(event) || gdk_event_get_event_type(event) != GDK_KEY_PRESS) return TRUE;
    GdkSurface* surface = gdk_event_get_surface(event);
    GtkNative* native = surface ? gtk_native_get_for_surface(surface) : nullptr;
    GtkRoot* root = native ? gtk_widget_get_root(GTK_WIDGET(native)) : nullptr;
    GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
    if (focus && gtk_widget_get_root(focus) != root) gtk_root_set_focus(root, nullptr);
    return TRUE;
}

}  // namespace

void LostKeyboardFocus::watch() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    // The surface class must exist before its signal can be looked up.
    gpointer surfaceClass = g_type_class_ref(GDK_TYPE_SURFACE);
    const guint signal = g_signal_lookup("event", GDK_TYPE_SURFACE);
    if (signal != 0) g_signal_add_emission_hook(signal, 0, &dropLostFocus, nullptr, nullptr);
    g_type_class_unref(surfaceClass);
}

}  // namespace platform
