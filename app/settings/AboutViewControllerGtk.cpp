// The GTK side of the about page: the page's web view over the version line, which stays
// hidden until Ctrl+I reveals it.
#include "settings/AboutViewController.h"
#include "shortcuts/ShortcutKeys.h"

#include "platform/ui/StatusReport.h"

#include <gtk/gtk.h>

namespace app {

namespace {

GtkWidget* versionLabelOf(void* root) {
    return root ? static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(root), "kav-about-version")) : nullptr;
}

}  // namespace

AboutViewController::~AboutViewController() {
    if (mNative) g_object_unref(mNative);
}

void* AboutViewController::nativeContentWidget() {
    if (mNative) return mNative;
    GtkWidget* root = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_name(root, "kav-about");
    auto* page = static_cast<GtkWidget*>(mContent.nativeWidget());
    if (!page || gtk_widget_get_parent(page)) page = gtk_label_new(navigationItem().title.toUtf8().c_str());
    gtk_widget_set_vexpand(page, TRUE);
    gtk_widget_set_hexpand(page, TRUE);
    gtk_box_append(GTK_BOX(root), page);
    GtkWidget* version = gtk_label_new(versionText().toUtf8().c_str());
    gtk_widget_set_name(version, "AboutVersion");
    gtk_widget_set_margin_top(version, 6);
    gtk_widget_set_margin_bottom(version, 6);
    gtk_box_append(GTK_BOX(root), version);
    g_object_set_data(G_OBJECT(root), "kav-about-version", version);
    GtkEventController* keys = gtk_shortcut_controller_new();
    gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(keys), GTK_SHORTCUT_SCOPE_GLOBAL);
    auto* weak = new std::weak_ptr<platform::Screen>(weak_from_this());
    GtkShortcutAction* reveal = gtk_callback_action_new(
        +[](GtkWidget*, GVariant*, gpointer data) -> gboolean {
            auto screen = std::dynamic_pointer_cast<AboutViewController>(static_cast<std::weak_ptr<platform::Screen>*>(data)->lock());
            if (!screen) return FALSE;
            screen->revealVersion();
            return TRUE;
        },
        weak, +[](gpointer data) { delete static_cast<std::weak_ptr<platform::Screen>*>(data); });
    gtk_shortcut_controller_add_shortcut(GTK_SHORTCUT_CONTROLLER(keys),
                                         GTK_SHORTCUT(ShortcutKeys::shortcut(ShortcutAction::RevealVersion, reveal)));
    gtk_widget_add_controller(root, keys);
    mNative = g_object_ref_sink(root);
    syncNative();
    return mNative;
}

void AboutViewController::syncNative() {
    if (GtkWidget* version = versionLabelOf(mNative)) gtk_widget_set_visible(version, mVersionShown);
}

}  // namespace app
