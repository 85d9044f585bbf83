// The GTK part of the loading screen: "Adding", the Bible's label and the spinner.
#include "youversionscreens/YVLoadBibleViewController.h"

#include <gtk/gtk.h>

namespace app {

// Only root is an owned reference. The name label and the spinner are borrowed: they live as
// children of root and must not be released separately.
struct YVLoadBibleViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* name = nullptr;
    GtkWidget* spinner = nullptr;
    ~Native() {
        if (root) g_object_unref(root);
    }
};

// Builds the widgets on the first call and returns the same root on later ones, so the "Adding"
// text is fetched once while redraw refreshes the name and the spinner.
void* YVLoadBibleViewController::nativeContentWidget() {
    if (mNative) return mNative->root;
    mNative = std::make_shared<Native>();
    GtkWidget* root = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
    gtk_widget_set_margin_top(root, 40);
    gtk_widget_set_margin_start(root, 16);
    gtk_widget_set_margin_end(root, 16);
    GtkWidget* adding = gtk_label_new(nullptr);
    gtk_label_set_text(GTK_LABEL(adding), addingText().toUtf8().c_str());
    gtk_widget_add_css_class(adding, "title-2");
    gtk_box_append(GTK_BOX(root), adding);
    mNative->name = gtk_label_new(nullptr);
    gtk_label_set_wrap(GTK_LABEL(mNative->name), TRUE);
    gtk_box_append(GTK_BOX(root), mNative->name);
    mNative->spinner = gtk_spinner_new();
    gtk_widget_set_size_request(mNative->spinner, 32, 32);
    gtk_widget_set_margin_top(mNative->spinner, 60);
    gtk_box_append(GTK_BOX(root), mNative->spinner);
    // A new widget has a floating reference; sinking it makes it the one that the destructor of
    // Native releases.
    mNative->root = g_object_ref_sink(root);
    // Must come after the label and the spinner exist, since redraw checks mNative alone and then
    // uses both.
    redraw();
    return mNative->root;
}

void YVLoadBibleViewController::redraw() {
    // A redraw asked for before the widgets are built is dropped; building them ends with a redraw
    // that shows the current state.
    if (!mNative) return;
    // Plain text: the platform's label never becomes markup.
    gtk_label_set_text(GTK_LABEL(mNative->name), bibleName().toUtf8().c_str());
    gtk_widget_set_visible(mNative->spinner, activityIndicatorAnimating());
    if (activityIndicatorAnimating()) {
        gtk_spinner_start(GTK_SPINNER(mNative->spinner));
    } else {
        gtk_spinner_stop(GTK_SPINNER(mNative->spinner));
    }
}

}  // namespace app
