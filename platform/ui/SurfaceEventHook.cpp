/*
 * Puts a GLib emission hook on the surfaces' "event" signal and passes the caller's function
 * pointer along as the hook's data.
 */
#include "platform/ui/SurfaceEventHook.h"

#include <gtk/gtk.h>

namespace platform {

namespace {

gboolean runSurfaceEventHook(GSignalInvocationHint*, guint count, const GValue* values, gpointer data) {
    auto each = reinterpret_cast<SurfaceEventHook::EachEvent>(data);
    // values[0] is the surface that emits and values[1] its event; the pointer is borrowed, with
    // no reference taken for the callback.
    auto* event = count < 2 ? nullptr : static_cast<GdkEvent*>(g_value_peek_pointer(&values[1]));
    const bool keyPress = event && GDK_IS_EVENT(event) && gdk_event_get_event_type(event) == GDK_KEY_PRESS;
    each(keyPress ? event : nullptr);
    // TRUE keeps the hook installed; FALSE would remove it after this event.
    return TRUE;
}

}  // namespace

void SurfaceEventHook::add(EachEvent each) {
    // The surface class must exist before its signal can be looked up.
    gpointer surfaceClass = g_type_class_ref(GDK_TYPE_SURFACE);
    const guint signal = g_signal_lookup("event", GDK_TYPE_SURFACE);
    if (signal != 0) {
        g_signal_add_emission_hook(signal, 0, &runSurfaceEventHook, reinterpret_cast<gpointer>(each), nullptr);
    }
    g_type_class_unref(surfaceClass);
}

}  // namespace platform
