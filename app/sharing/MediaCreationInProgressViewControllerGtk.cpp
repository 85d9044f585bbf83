// The GTK part of the media progress panel: the title, a turning spinner, the message and the
// bar of the share made (shown from the first report on).
#include "sharing/MediaCreationInProgressViewController.h"

#include <gtk/gtk.h>

namespace app {

// Keeps the built widgets. It owns one reference to the root, while the bar is a plain pointer
// that belongs to the box and must not be released here.
struct MediaCreationInProgressViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* bar = nullptr;

    ~Native() {
        if (root) g_object_unref(root);
    }
};

// Builds the panel once and returns the same widget afterwards; the caller gets a borrowed
// pointer. Before GTK is initialised nothing is stored, so a later call can still build it. The
// title and message are read during the build, so set them before the first call.
void* MediaCreationInProgressViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    if (!gtk_is_initialized()) return nullptr;
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
    gtk_widget_set_name(box, "mediaCreationInProgress");
    gtk_widget_set_margin_start(box, 16);
    gtk_widget_set_margin_end(box, 16);
    gtk_widget_set_margin_top(box, 12);
    gtk_widget_set_margin_bottom(box, 12);
    GtkWidget* title = gtk_label_new(popoverTitle.toUtf8().c_str());
    gtk_widget_add_css_class(title, "heading");
    GtkWidget* spinner = gtk_spinner_new();
    gtk_spinner_start(GTK_SPINNER(spinner));
    GtkWidget* message = gtk_label_new(creatingMedia.toUtf8().c_str());
    gtk_box_append(GTK_BOX(box), title);
    gtk_box_append(GTK_BOX(box), spinner);
    GtkWidget* bar = gtk_progress_bar_new();
    gtk_widget_set_name(bar, "mediaCreationProgress");
    gtk_progress_bar_set_show_text(GTK_PROGRESS_BAR(bar), TRUE);
    gtk_box_append(GTK_BOX(box), message);
    gtk_box_append(GTK_BOX(box), bar);
    mNative->bar = bar;
    // A new widget's reference is floating; sinking it makes it the one that Native releases.
    mNative->root = GTK_WIDGET(g_object_ref_sink(box));
    // Brings in a share reported before the widgets existed.
    showProgress();
    return mNative->root;
}

void MediaCreationInProgressViewController::showProgress() {
    // Reports may come before the panel is built; the value then waits in mProgress.
    if (!mNative || !mNative->bar) return;
    gtk_widget_set_visible(mNative->bar, mProgress.has_value());
    if (!mProgress) return;
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(mNative->bar), *mProgress);
    gtk_progress_bar_set_text(GTK_PROGRESS_BAR(mNative->bar), progressText().toUtf8().c_str());
}

}  // namespace app
