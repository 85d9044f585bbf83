// The page's GTK content: pane 1's web view and, when shown, pane 2's beside or below it.
#include "pages/RizezivorPageViewController.h"

#include "webpanes/BasePaneViewController.h"

#include <gtk/gtk.h>

namespace app {

void* RizezivorPageViewController::nativeContentWidget() {
    if (mNativeBox) return mNativeBox;
    auto pane1 = webPaneView1.lock();
    auto pane2 = webPaneView2.lock();
    const bool twoPanes = pane2 && !pane2View->hidden;
    const bool sideBySide = twoPanes && webPane2WidthConstraint.active;
    GtkWidget* box = gtk_box_new(sideBySide ? GTK_ORIENTATION_HORIZONTAL : GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_hexpand(box, TRUE);
    gtk_widget_set_vexpand(box, TRUE);
    if (auto* widget = pane1 ? static_cast<GtkWidget*>(pane1->nativeContentWidget()) : nullptr) {
        gtk_widget_set_hexpand(widget, TRUE);
        gtk_widget_set_vexpand(widget, TRUE);
        gtk_box_append(GTK_BOX(box), widget);
    }
    if (auto* widget = twoPanes ? static_cast<GtkWidget*>(pane2->nativeContentWidget()) : nullptr) {
        gtk_box_append(GTK_BOX(box), gtk_separator_new(sideBySide ? GTK_ORIENTATION_VERTICAL : GTK_ORIENTATION_HORIZONTAL));
        // A page not laid out yet (no size) shares the room evenly between its panes.
        const double size = sideBySide ? webPane2WidthConstraint.constant : webPane2HeightConstraint.constant;
        const bool sized = size > 0;
        if (sized) {
            gtk_widget_set_size_request(widget, sideBySide ? static_cast<int>(size) : -1,
                                        sideBySide ? -1 : static_cast<int>(size));
        }
        gtk_widget_set_hexpand(widget, sideBySide ? !sized : TRUE);
        gtk_widget_set_vexpand(widget, sideBySide ? TRUE : !sized);
        gtk_box_append(GTK_BOX(box), widget);
    }
    mNativeBox = g_object_ref_sink(box);
    return mNativeBox;
}

void RizezivorPageViewController::releaseNativeContent() {
    if (mNativeBox) g_object_unref(mNativeBox);
    mNativeBox = nullptr;
}

}  // namespace app
