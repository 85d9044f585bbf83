#include "platform/ui/StaleTooltipGuard.h"

#include "common/lang/Log.h"

#include <gtk/gtk.h>

#include <cstring>
#include <utility>

namespace platform {

namespace {

// GTK's own key of a display's current tooltip, its tooltip window's type and the name it gives
// the tooltip's hover timer, a timeout whose data is the display (gtktooltip.c).
constexpr const char* TooltipKey = "gdk-display-current-tooltip";
constexpr const char* TooltipWindowType = "GtkTooltipWindow";
constexpr const char* HoverTimerName = "tooltip_popup_timeout";

GQuark tooltipKey = 0;

gboolean stopHoverOnUnrealize(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
    GObject* object = count > 0 ? static_cast<GObject*>(g_value_get_object(&values[0])) : nullptr;
    if (!object || !GTK_IS_NATIVE(object) || std::strcmp(G_OBJECT_TYPE_NAME(object), TooltipWindowType) == 0) return TRUE;
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(object));
    if (!display || !g_object_get_qdata(G_OBJECT(display), tooltipKey)) return TRUE;
    GSource* timer = g_main_context_find_source_by_funcs_user_data(nullptr, &g_timeout_funcs, display);
    if (!timer) return TRUE;
    const char* name = g_source_get_name(timer);
    if (!name || !std::strstr(name, HoverTimerName)) {
        static bool told = false;
        if (!std::exchange(told, true)) {
            KAV_LOG_WARNING("GTK's tooltip hover timer is not the display's first timeout: a closed popover's hover timer is left to GTK");
        }
        return TRUE;
    }
    // Stopped, not removed: GTK removes it by its id when the tooltip next moves or ends.
    g_source_set_ready_time(timer, -1);
    return TRUE;
}

}  // namespace

void StaleTooltipGuard::install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The tooltip's class makes its key; the widget class must exist before its signal is looked up.
    gpointer tooltipClass = g_type_class_ref(GTK_TYPE_TOOLTIP);
    gpointer widgetClass = g_type_class_ref(GTK_TYPE_WIDGET);
    tooltipKey = g_quark_try_string(TooltipKey);
    const guint signal = g_signal_lookup("unrealize", GTK_TYPE_WIDGET);
    if (tooltipKey == 0 || signal == 0) {
        KAV_LOG_WARNING("GTK keeps no tooltip under its known key: a closed popover's hover timer is left to GTK");
    } else {
        g_signal_add_emission_hook(signal, 0, &stopHoverOnUnrealize, nullptr, nullptr);
    }
    g_type_class_unref(widgetClass);
    g_type_class_unref(tooltipClass);
}

}  // namespace platform
