// The GTK side of the about page: the page's web view over the version line, which stays
// hidden until Ctrl+I reveals it, and the crash-report test button under it, shown by a long
// press on the version line when crash reporting is turned on.
#include "settings/AboutViewController.h"
#include "shortcuts/ShortcutKeys.h"

#include "platform/ui/WidgetReport.h"

#include <gtk/gtk.h>

#include <optional>
#include <string>

namespace app {

namespace {

// The label is stored as named data on the root box without a reference of its own; the box keeps
// it alive as its child. A null root, as before the widgets are built, gives null.
GtkWidget* versionLabelOf(void* root) {
    return root ? static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(root), "kav-about-version")) : nullptr;
}

GtkWidget* crashButtonOf(void* root) {
    return root ? static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(root), "kav-about-crash")) : nullptr;
}

using WeakScreen = std::weak_ptr<platform::Screen>;

// Null once the screen is gone, so a signal that arrives late does nothing.
std::shared_ptr<AboutViewController> aboutOf(gpointer data) {
    return std::dynamic_pointer_cast<AboutViewController>(static_cast<WeakScreen*>(data)->lock());
}

// GLib calls this when the handler's closure is released. Each handler gets its own WeakScreen, so
// each is deleted once.
void forgetScreen(gpointer data, GClosure*) { delete static_cast<WeakScreen*>(data); }

}  // namespace

AboutViewController::~AboutViewController() {
    // Gives back the reference nativeContentWidget took. A parent may still hold the widgets after
    // this, which is why their handlers keep only weak pointers to the screen.
    if (mNative) g_object_unref(mNative);
}

void* AboutViewController::nativeContentWidget() {
    // Built once: later calls hand out the same widget, and the reference stays with the screen.
    if (mNative) return mNative;
    GtkWidget* root = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_name(root, "kav-about");
    auto* page = static_cast<GtkWidget*>(mContent.nativeWidget());
    // A GTK widget can have only one parent, so a page view that already sits elsewhere cannot be
    // appended here; a label with the title takes its place, as it does when there is no view.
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
    // A long press on the version line reveals the crash-report test button (when turned on).
    GtkGesture* press = gtk_gesture_long_press_new();
    g_signal_connect_data(press, "pressed", G_CALLBACK(+[](GtkGestureLongPress*, double, double, gpointer data) {
                              if (auto screen = aboutOf(data)) screen->longPressVersion();
                          }),
                          new WeakScreen(weak_from_this()), forgetScreen, G_CONNECT_DEFAULT);
    // The widget takes over the gesture's reference, so nothing is released here.
    gtk_widget_add_controller(version, GTK_EVENT_CONTROLLER(press));
    GtkWidget* crash = gtk_button_new_with_label("Test Crash Report");
    gtk_widget_set_name(crash, "AboutCrashTest");
    g_signal_connect_data(crash, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) {
                              if (auto screen = aboutOf(data)) screen->crashButtonPressed();
                          }),
                          new WeakScreen(weak_from_this()), forgetScreen, G_CONNECT_DEFAULT);
    gtk_box_append(GTK_BOX(root), crash);
    g_object_set_data(G_OBJECT(root), "kav-about-crash", crash);
    GtkEventController* keys = gtk_shortcut_controller_new();
    // Global scope lets the key work wherever the focus is in the window, not only inside this
    // box.
    gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(keys), GTK_SHORTCUT_SCOPE_GLOBAL);
    auto* weak = new std::weak_ptr<platform::Screen>(weak_from_this());
    GtkShortcutAction* reveal = gtk_callback_action_new(
        +[](GtkWidget*, GVariant*, gpointer data) -> gboolean {
            auto screen = std::dynamic_pointer_cast<AboutViewController>(static_cast<std::weak_ptr<platform::Screen>*>(data)->lock());
            // FALSE leaves the key press unhandled, so that something else may take it.
            if (!screen) return FALSE;
            screen->revealVersion();
            return TRUE;
        },
        weak, +[](gpointer data) { delete static_cast<std::weak_ptr<platform::Screen>*>(data); });
    gtk_shortcut_controller_add_shortcut(GTK_SHORTCUT_CONTROLLER(keys),
                                         GTK_SHORTCUT(ShortcutKeys::shortcut(ShortcutAction::RevealVersion, reveal)));
    gtk_widget_add_controller(root, keys);
    // A new widget's reference is floating; sinking it makes it the screen's own, so the box
    // survives being taken out of a parent. mNative has to be set before syncNative, which finds
    // the label and the button through it.
    mNative = g_object_ref_sink(root);
    syncNative();
    return mNative;
}

void AboutViewController::syncNative() {
    // Both lookups give null before the widgets exist, so a flag set early is only remembered;
    // nativeContentWidget applies it with its own call at the end. GTK 4 widgets start out
    // visible, so that call is also what hides them at first.
    if (GtkWidget* version = versionLabelOf(mNative)) gtk_widget_set_visible(version, mVersionShown);
    if (GtkWidget* crash = crashButtonOf(mNative)) gtk_widget_set_visible(crash, mCrashButtonShown);
    reportShown();
}

void AboutViewController::reportShown() {
    // The page can finish loading before its widgets are built; the report then waits for
    // syncNative.
    if (!mNative) return;
    // Told once what it shows has been drawn: the window tests click and read it then.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    platform::WidgetReport::watch(mNative, "about", [weak]() -> std::optional<platform::WidgetReport::Fields> {
        using platform::WidgetReport;
        auto screen = std::dynamic_pointer_cast<AboutViewController>(weak.lock());
        if (!screen || !screen->mNative) return std::nullopt;
        GtkWidget* version = versionLabelOf(screen->mNative);
        // The label holds its text even while hidden, so the version and its place are reported
        // only when it is mapped.
        const bool drawn = version && gtk_widget_get_mapped(version);
        // The page is the first child because it is appended first; another widget put before it
        // would shift "page-origin".
        GtkWidget* page = gtk_widget_get_first_child(GTK_WIDGET(screen->mNative));
        return WidgetReport::Fields{
            WidgetReport::value("title", screen->navigationItem().title.toUtf8()),
            WidgetReport::value("loaded", screen->mLoaded ? "yes" : "no"),
            WidgetReport::value("version", drawn ? gtk_label_get_text(GTK_LABEL(version)) : ""),
            drawn ? WidgetReport::widget("version-at", version) : WidgetReport::value("version-at", ""),
            page ? WidgetReport::point("page-origin", page, 0, 0) : WidgetReport::value("page-origin", ""),
            WidgetReport::value("crash-button", screen->mCrashButtonShown ? "shown" : "hidden")};
    });
}

}  // namespace app
