// The GTK part of the sort chooser: one row per order, the current one checked.
#include "annotations/AnnotationSortOrderViewController.h"

#include "platform/ui/StatusReport.h"

#include <gtk/gtk.h>

namespace app {

// Owns one reference to the list widget, given back when the controller's last hold on this struct
// goes.
struct AnnotationSortOrderViewController::Native {
    GtkWidget* root = nullptr;
    ~Native() {
        if (root) g_object_unref(root);
    }
};

void* AnnotationSortOrderViewController::nativeContentWidget() {
    // The list is built once: later calls return the same widget, with its check mark where it was
    // at building.
    if (mNative && mNative->root) return mNative->root;
    // Nothing is cached here, so a call after GTK has started can still build the list.
    if (!gtk_is_initialized()) return nullptr;
    // Loading runs viewDidLoad, which fills mRows; without it the loop below could find no rows.
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    GtkWidget* list = gtk_list_box_new();
    gtk_widget_set_name(list, "sortOrder");
    gtk_list_box_set_selection_mode(GTK_LIST_BOX(list), GTK_SELECTION_NONE);
    for (const Row& row : mRows) {
        GtkWidget* line = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
        gtk_widget_set_margin_start(line, 16);
        gtk_widget_set_margin_end(line, 16);
        gtk_widget_set_margin_top(line, 12);
        gtk_widget_set_margin_bottom(line, 12);
        GtkWidget* label = gtk_label_new(row.title.toUtf8().c_str());
        gtk_widget_set_hexpand(label, TRUE);
        gtk_label_set_xalign(GTK_LABEL(label), 0);
        gtk_box_append(GTK_BOX(line), label);
        GtkWidget* mark = gtk_image_new_from_icon_name("object-select-symbolic");
        // An unchosen row keeps a transparent mark, so it takes the same space in each row.
        gtk_widget_set_opacity(mark, row.order == sortOrder ? 1 : 0);
        gtk_box_append(GTK_BOX(line), mark);
        gtk_list_box_append(GTK_LIST_BOX(list), line);
    }
    gtk_list_box_set_activate_on_single_click(GTK_LIST_BOX(list), TRUE);
    // Rows are appended in mRows order, so the list's index is the one choose expects. The handler
    // holds a weak pointer, since a strong one would form a cycle through the list; it is deleted
    // with the closure.
    g_signal_connect_data(
        list, "row-activated", G_CALLBACK(+[](GtkListBox*, GtkListBoxRow* row, gpointer data) {
            auto* weak = static_cast<std::weak_ptr<platform::Screen>*>(data);
            // The locked pointer keeps the controller alive until choose returns.
            if (auto chooser = std::static_pointer_cast<AnnotationSortOrderViewController>(weak->lock())) {
                chooser->choose(static_cast<std::size_t>(gtk_list_box_row_get_index(row)));
            }
        }),
        new std::weak_ptr<platform::Screen>(weak_from_this()),
        +[](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<platform::Screen>*>(data); }, GConnectFlags(0));
    if (platform::StatusReport::enabled()) {
        std::string orders;
        for (const Row& row : mRows) orders.append(orders.empty() ? "" : ",").append(row.order.toUtf8());
        platform::StatusReport::report("sort-order", {{"rows", orders}, {"current", sortOrder.toUtf8()}});
    }
    // A new widget's reference is floating; sinking it makes it the one ~Native releases.
    mNative->root = GTK_WIDGET(g_object_ref_sink(list));
    return mNative->root;
}

}  // namespace app
