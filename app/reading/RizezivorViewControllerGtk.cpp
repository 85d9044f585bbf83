// The GTK part of the reading screen: the page area (the tab container's pager, or the screen's
// own web view) above the selection action bar, under an error banner that tells the reader
// what went wrong, above the audio bar (RizezivorViewControllerAudioGtk.cpp); Ctrl+L presses the
// layout button from the keyboard.

#include "reading/RizezivorViewController.h"

#include "search/SearchShortcut.h"

#include <gtk/gtk.h>

namespace app {

struct RizezivorViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* banner = nullptr;
    GtkWidget* label = nullptr;

    ~Native() {
        if (root) g_object_unref(root);
    }

    static void onClose(GtkButton*, gpointer data) {
        gtk_revealer_set_reveal_child(GTK_REVEALER(static_cast<Native*>(data)->banner), FALSE);
    }
};

void* RizezivorViewController::makeNativeContent(void* pageArea) {
    if (mNative) return mNative->root;
    auto native = std::make_shared<Native>();
    // The drawer and the song selector lie over the whole content (RizezivorViewControllerNavigationGtk.cpp).
    native->root = gtk_overlay_new();
    g_object_ref_sink(native->root);
    gtk_widget_set_hexpand(native->root, TRUE);
    gtk_widget_set_vexpand(native->root, TRUE);
    GtkWidget* content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_overlay_set_child(GTK_OVERLAY(native->root), content);
    // The selection action bar lies under the page area while verses are selected.
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    if (pageArea) {
        gtk_widget_set_vexpand(GTK_WIDGET(pageArea), TRUE);
        gtk_box_append(GTK_BOX(column), GTK_WIDGET(pageArea));
    }
    gtk_box_append(GTK_BOX(column), GTK_WIDGET(actionBarNativeWidget()));
    GtkWidget* overlay = gtk_overlay_new();
    gtk_widget_set_hexpand(overlay, TRUE);
    gtk_widget_set_vexpand(overlay, TRUE);
    gtk_overlay_set_child(GTK_OVERLAY(overlay), column);
    gtk_box_append(GTK_BOX(content), overlay);
    gtk_box_append(GTK_BOX(content), GTK_WIDGET(makeAudioBarWidget()));

    native->label = gtk_label_new("");
    gtk_label_set_wrap(GTK_LABEL(native->label), TRUE);
    gtk_label_set_selectable(GTK_LABEL(native->label), TRUE);
    gtk_widget_set_hexpand(native->label, TRUE);
    GtkWidget* close = gtk_button_new_from_icon_name("window-close-symbolic");
    gtk_widget_set_tooltip_text(close, "Close");
    g_signal_connect(close, "clicked", G_CALLBACK(Native::onClose), native.get());
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_widget_add_css_class(row, "app-notification");
    gtk_widget_add_css_class(row, "error");
    gtk_box_append(GTK_BOX(row), native->label);
    gtk_box_append(GTK_BOX(row), close);

    native->banner = gtk_revealer_new();
    gtk_widget_set_valign(native->banner, GTK_ALIGN_START);
    gtk_widget_set_halign(native->banner, GTK_ALIGN_FILL);
    gtk_revealer_set_child(GTK_REVEALER(native->banner), row);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), native->banner);
    installSearchShortcut(native->root, [weak = weakSelf()] {
        if (auto screen = weak.lock()) screen->showSearch();
    });
    addLayoutKey(native->root);
    mNative = std::move(native);
    updateErrorBannerView();
    attachNavigationWidgets(mNative->root);
    return mNative->root;
}

void RizezivorViewController::addLayoutKey(void* root) {
    // The keyboard's way to the layout chooser, as the layout button of a page opens it; seen
    // before the page's web view, which has no use for the key.
    GtkEventController* keys = gtk_shortcut_controller_new();
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(keys), GTK_SHORTCUT_SCOPE_GLOBAL);
    auto* weak = new std::weak_ptr<RizezivorViewController>(weakSelf());
    GtkShortcutAction* action = gtk_callback_action_new(
        +[](GtkWidget*, GVariant*, gpointer data) -> gboolean {
            auto screen = static_cast<std::weak_ptr<RizezivorViewController>*>(data)->lock();
            if (!screen) return FALSE;
            screen->rizezivorPageFunction(u"layout", u"");
            return TRUE;
        },
        weak, +[](gpointer data) { delete static_cast<std::weak_ptr<RizezivorViewController>*>(data); });
    gtk_shortcut_controller_add_shortcut(GTK_SHORTCUT_CONTROLLER(keys),
                                         gtk_shortcut_new(gtk_shortcut_trigger_parse_string("<Control>l"), action));
    gtk_widget_add_controller(GTK_WIDGET(root), keys);
}

std::pair<int, int> RizezivorViewController::nativeContentSize() const {
    if (!mNative) return {0, 0};
    return {gtk_widget_get_width(mNative->root), gtk_widget_get_height(mNative->root)};
}

void RizezivorViewController::updateErrorBannerView() {
    if (!mNative) return;
    const std::string text = mShown.errorBannerText.toUtf8();
    gtk_label_set_text(GTK_LABEL(mNative->label), text.c_str());
    gtk_revealer_set_reveal_child(GTK_REVEALER(mNative->banner), !text.empty());
}

}  // namespace app
