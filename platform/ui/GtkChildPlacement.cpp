#include "platform/ui/GtkChildPlacement.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

namespace platform {

void placeChildAt(GtkWidget* child, const Rect& rect, bool shown) {
    if (!child) return;
    const bool room = rect.width >= 1 && rect.height >= 1;
    gtk_widget_set_child_visible(child, shown && room);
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
