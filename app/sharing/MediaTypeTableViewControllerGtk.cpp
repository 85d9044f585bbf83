// The GTK part of the share chooser: one 50-pixel button per row in a vertical box. GTK's
// popover gives the keys: the arrows move the focus between the rows, Enter chooses, Escape
// closes.
#include "sharing/MediaTypeTableViewController.h"

#include <gtk/gtk.h>

#include <utility>

namespace app {

struct MediaTypeTableViewController::Native {
    GtkWidget* root = nullptr;

    ~Native() {
        if (root) g_object_unref(root);
    }
};

void* MediaTypeTableViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    if (!gtk_is_initialized()) return nullptr;
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    auto self = std::static_pointer_cast<MediaTypeTableViewController>(shared_from_this());
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_name(box, "mediaTypeChooser");
    const auto offered = rows();
    static const char* const kRowNames[] = {"mediaType.text", "mediaType.audio", "mediaType.video", "mediaType.image"};
    for (int row = 0; row < static_cast<int>(offered.size()); ++row) {
        GtkWidget* button = gtk_button_new_with_label(titleForRow(row).toUtf8().c_str());
        gtk_button_set_has_frame(GTK_BUTTON(button), FALSE);
        gtk_widget_set_size_request(button, -1, 50);
        gtk_widget_set_name(button, kRowNames[static_cast<int>(offered[static_cast<std::size_t>(row)])]);
        // The button may outlive the chooser (its popover lets go later): it holds it weakly.
        using Target = std::pair<std::weak_ptr<MediaTypeTableViewController>, int>;
        g_signal_connect_data(button, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) {
                                  auto* target = static_cast<Target*>(data);
                                  if (auto chooser = target->first.lock()) chooser->didSelectRow(target->second);
                              }),
                              new Target(self, row), +[](gpointer data, GClosure*) { delete static_cast<Target*>(data); },
                              G_CONNECT_DEFAULT);
        gtk_box_append(GTK_BOX(box), button);
    }
    mNative->root = GTK_WIDGET(g_object_ref_sink(box));
    return mNative->root;
}

}  // namespace app
