#include "bookselector/SelectorKeys.h"

#include "shortcuts/ShortcutKeys.h"

#include "platform/ui/ReturnedKeyPress.h"

#include <gtk/gtk.h>

#include <optional>
#include <vector>

namespace app {

namespace {

/// The cells that take the keyboard, in their order: a grid's cells, a list's buttons.
void collectCells(GtkWidget* widget, std::vector<GtkWidget*>& cells) {
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
        if (!gtk_widget_get_visible(child)) continue;
        if (GTK_IS_FLOW_BOX_CHILD(child) || GTK_IS_BUTTON(child)) {
            cells.push_back(child);
            continue;
        }
        collectCells(child, cells);
    }
}

std::optional<double> topIn(GtkWidget* cell, GtkWidget* column) {
    graphene_point_t origin = GRAPHENE_POINT_INIT(0, 0);
    graphene_point_t inColumn;
    if (!gtk_widget_compute_point(cell, column, &origin, &inColumn)) return std::nullopt;
    return inColumn.y;
}

/// Page Down (+1) or Page Up (-1): the cell a screen below or above the one with the keyboard
/// takes it, and the view moves by as much. False when no cell of the column has the keyboard.
bool pageTheKeyboard(GtkWidget* scrolled, int direction) {
    GtkWidget* column = gtk_scrolled_window_get_child(GTK_SCROLLED_WINDOW(scrolled));
    GtkRoot* root = gtk_widget_get_root(scrolled);
    GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
    if (!column || !focus) return false;
    std::vector<GtkWidget*> cells;
    collectCells(column, cells);
    std::optional<std::size_t> at;
    for (std::size_t i = 0; i < cells.size() && !at; ++i) {
        if (focus == cells[i] || gtk_widget_is_ancestor(focus, cells[i])) at = i;
    }
    const auto from = at ? topIn(cells[*at], column) : std::nullopt;
    if (!from) return false;
    GtkAdjustment* view = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scrolled));
    const double page = gtk_adjustment_get_page_size(view);
    const double wanted = *from + direction * page;
    // Going down, the last cell at most a screen below; going up, the first at most a screen above.
    std::size_t target = *at;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto top = topIn(cells[i], column);
        if (!top) continue;
        if (direction > 0 && *top <= wanted + 0.5 && i > target) target = i;
        if (direction < 0 && *top >= wanted - 0.5 && i < target) {
            target = i;
            break;
        }
    }
    const auto to = topIn(cells[target], column);
    const double upper = gtk_adjustment_get_upper(view) - page;
    const double moved = gtk_adjustment_get_value(view) + (to ? *to - *from : 0);
    gtk_adjustment_set_value(view, std::max(gtk_adjustment_get_lower(view), std::min(upper, moved)));
    gtk_widget_grab_focus(cells[target]);
    return true;
}

struct Keys {
    GtkWidget* scrolled = nullptr;
    std::function<bool(char32_t)> typed;
};

gboolean onKey(GtkEventControllerKey* controller, guint keyval, guint, GdkModifierType state, gpointer data) {
    auto* keys = static_cast<Keys*>(data);
    if (platform::ReturnedKeyPress::handlingNow()) return FALSE;
    GtkRoot* root = gtk_widget_get_root(keys->scrolled);
    // Every key shows where the keyboard is, as GTK's window does for the keys it sees: in a
    // popover it sees none of those the lists take (a name typed, Return, Page Down), and once
    // GTK had hidden the ring the keyboard moved without it.
    GdkEvent* event = gtk_event_controller_get_current_event(GTK_EVENT_CONTROLLER(controller));
    if (event && !gdk_key_event_is_modifier(event) && GTK_IS_WINDOW(root)) gtk_window_set_focus_visible(GTK_WINDOW(root), TRUE);
    GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
    const bool plain = (state & (GDK_CONTROL_MASK | GDK_ALT_MASK)) == 0;
    const bool open = ShortcutKeys::matches(ShortcutAction::SelectorOpen, keyval, state);
    // A name's letters, and a space while a name is being typed, go to the list's type-to-find
    // (GTK's lists take a space into their search too): then only Return opens.
    if (plain && keys->typed && (open || ShortcutKeys::matches(ShortcutAction::SelectorFind, keyval, state))) {
        const char32_t typed = static_cast<char32_t>(gdk_keyval_to_unicode(keyval));
        if (typed != 0 && keys->typed(typed)) return TRUE;
    }
    if (plain && focus && GTK_IS_FLOW_BOX_CHILD(focus) && open) {
        GtkWidget* button = gtk_flow_box_child_get_child(GTK_FLOW_BOX_CHILD(focus));
        if (button && GTK_IS_BUTTON(button)) return gtk_widget_activate(button) ? TRUE : FALSE;
    }
    const int step = ShortcutKeys::matches(ShortcutAction::SelectorPage, keyval, state)
                         ? ShortcutKeys::step(ShortcutAction::PageNext, ShortcutAction::PagePrevious, keyval, state)
                         : 0;
    if (plain && step != 0) return pageTheKeyboard(keys->scrolled, step) ? TRUE : FALSE;
    return FALSE;
}

}  // namespace

void attachSelectorKeys(void* scrolled, std::function<bool(char32_t)> typed) {
    GtkEventController* controller = gtk_event_controller_key_new();
    // Before the column's own keys: the scrolled window moves only the view on Page Down.
    gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_CAPTURE);
    auto* keys = new Keys{static_cast<GtkWidget*>(scrolled), std::move(typed)};
    g_signal_connect_data(controller, "key-pressed", G_CALLBACK(onKey), keys,
                          +[](gpointer data, GClosure*) { delete static_cast<Keys*>(data); }, G_CONNECT_DEFAULT);
    gtk_widget_add_controller(static_cast<GtkWidget*>(scrolled), controller);
}

}  // namespace app
