/*
 * Keeps one process-wide map from a view's address to its drawn widget, and measures one widget
 * within another. Each entry pairs a weak pointer to the view with a GObject weak reference on the
 * widget. The widget's end erases the entry through a callback; an entry whose view has gone stays
 * until then, or until its address is looked up or named again.
 */
#include "platform/ui/DrawnWidgets.h"

#include <gtk/gtk.h>

#include <map>

namespace platform {

namespace {

/// One view's drawn widget. The widget is watched (not referenced): its finalisation ends the
/// entry, and the view is held weakly, so a new view at a freed view's address is not matched.
struct DrawnEntry {
    std::weak_ptr<View> view;
    GtkWidget* widget = nullptr;
};

std::map<const View*, DrawnEntry>& drawnEntries() {
    static std::map<const View*, DrawnEntry> entries;
    return entries;
}

void forgetFinalizedWidget(gpointer key, GObject* finalized) {
    auto& entries = drawnEntries();
    auto found = entries.find(static_cast<const View*>(key));
    if (found != entries.end() && G_OBJECT(found->second.widget) == finalized) entries.erase(found);
}

void dropDrawnEntry(std::map<const View*, DrawnEntry>::iterator entry) {
    // GObject finds the weak reference by callback and data together, so both must match those
    // given in setDrawnWidget. Erasing without this would leave a callback behind for a widget
    // that no longer has an entry.
    g_object_weak_unref(G_OBJECT(entry->second.widget), &forgetFinalizedWidget, const_cast<View*>(entry->first));
    drawnEntries().erase(entry);
}

}  // namespace

void setDrawnWidget(const std::shared_ptr<View>& view, void* widget) {
    if (!view) return;
    auto& entries = drawnEntries();
    if (auto found = entries.find(view.get()); found != entries.end()) {
        // Naming the same pair again must not add a second weak reference. If the old view has
        // expired, its address has been reused, and the entry is made anew for the new view.
        if (found->second.widget == widget && !found->second.view.expired()) return;
        dropDrawnEntry(found);
    }
    if (!widget || !GTK_IS_WIDGET(widget)) return;
    auto* drawn = GTK_WIDGET(widget);
    g_object_weak_ref(G_OBJECT(drawn), &forgetFinalizedWidget, view.get());
    entries[view.get()] = DrawnEntry{view, drawn};
}

void* drawnWidget(const View& view) {
    auto& entries = drawnEntries();
    auto found = entries.find(&view);
    if (found == entries.end()) return nullptr;
    auto owner = found->second.view.lock();
    // An expired view locks to null, which differs from &view, so a leftover entry at a reused
    // address is dropped and not returned.
    if (owner.get() != &view) {
        dropDrawnEntry(found);
        return nullptr;
    }
    return found->second.widget;
}

std::optional<Rect> widgetBounds(void* widget, void* relativeTo) {
    if (!widget || !relativeTo || !GTK_IS_WIDGET(widget) || !GTK_IS_WIDGET(relativeTo)) return std::nullopt;
    GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(widget));
    // Coordinates can be translated only within one widget tree, so both widgets need the same
    // root. A widget not yet placed in a window has none.
    if (!root || root != gtk_widget_get_root(GTK_WIDGET(relativeTo))) return std::nullopt;
    graphene_rect_t bounds;
    if (!gtk_widget_compute_bounds(GTK_WIDGET(widget), GTK_WIDGET(relativeTo), &bounds)) return std::nullopt;
    return Rect{bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height};
}

}  // namespace platform
