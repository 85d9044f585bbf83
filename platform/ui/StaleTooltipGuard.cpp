#include "platform/ui/StaleTooltipGuard.h"

#include "common/lang/Log.h"

#include <gtk/gtk.h>

#include <cstring>

namespace platform {

namespace {

// GTK's own key of a display's current tooltip and its tooltip window's type (gtktooltip.c).
constexpr const char* TooltipKey = "gdk-display-current-tooltip";
constexpr const char* TooltipWindowType = "GtkTooltipWindow";

GQuark tooltipKey = 0;

gboolean dropTooltipOnUnrealize(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
    GObject* object = count > 0 ? static_cast<GObject*>(g_value_get_object(&values[0])) : nullptr;
    if (!object || !GTK_IS_NATIVE(object) || std::strcmp(G_OBJECT_TYPE_NAME(object), TooltipWindowType) == 0) return TRUE;
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(object));
    if (display && g_object_get_qdata(G_OBJECT(display), tooltipKey)) g_object_set_qdata(G_OBJECT(display), tooltipKey, nullptr);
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
        g_signal_add_emission_hook(signal, 0, &dropTooltipOnUnrealize, nullptr, nullptr);
    }
    g_type_class_unref(widgetClass);
    g_type_class_unref(tooltipClass);
}

}  // namespace platform
