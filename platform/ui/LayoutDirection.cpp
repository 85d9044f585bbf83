/*
 * Passes a right-to-left flag to GTK as a text direction, for the default or for one widget, and
 * reads the default back from GTK, keeping no copy here.
 */
#include "platform/ui/LayoutDirection.h"

#include <gtk/gtk.h>

namespace platform {

void setDefaultLayoutDirection(bool rightToLeft) {
    if (!gdk_display_get_default()) return;
    gtk_widget_set_default_direction(rightToLeft ? GTK_TEXT_DIR_RTL : GTK_TEXT_DIR_LTR);
}

bool defaultLayoutDirectionIsRightToLeft() { return gtk_widget_get_default_direction() == GTK_TEXT_DIR_RTL; }

void setWidgetLayoutDirection(void* widget, bool rightToLeft) {
    if (!widget) return;
    gtk_widget_set_direction(GTK_WIDGET(widget), rightToLeft ? GTK_TEXT_DIR_RTL : GTK_TEXT_DIR_LTR);
}

}  // namespace platform
