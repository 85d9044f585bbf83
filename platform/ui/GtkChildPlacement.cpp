#include "platform/ui/GtkChildPlacement.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

namespace platform {

void placeChildAt(GtkWidget* child, const Rect& rect, bool shown) {
    if (!child) return;
    const bool room = rect.width >= 1 && rect.height >= 1;
    gtk_widget_set_child_visible(child, shown && room);
    // A child not drawn is not there for assistive technology either (a hidden pane's button).
    const gpointer hidden = GINT_TO_POINTER(shown && room ? 1 : 2);
    if (g_object_get_data(G_OBJECT(child), "kav-placed-hidden") != hidden) {
        g_object_set_data(G_OBJECT(child), "kav-placed-hidden", hidden);
        gtk_accessible_update_state(GTK_ACCESSIBLE(child), GTK_ACCESSIBLE_STATE_HIDDEN, !(shown && room), -1);
    }
    if (!shown || !room) return;
    int minWidth = 0;
    int minHeight = 0;
    gtk_widget_measure(child, GTK_ORIENTATION_HORIZONTAL, -1, &minWidth, nullptr, nullptr, nullptr);
    const int width = std::max(minWidth, static_cast<int>(std::lround(rect.width)));
    gtk_widget_measure(child, GTK_ORIENTATION_VERTICAL, width, &minHeight, nullptr, nullptr, nullptr);
    const int height = std::max(minHeight, static_cast<int>(std::lround(rect.height)));
    const GtkAllocation allocation{static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)), width,
                                   height};
    gtk_widget_size_allocate(child, &allocation, -1);
}

}  // namespace platform
