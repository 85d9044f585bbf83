#include "shortcuts/ShortcutsOverlay.h"

#include "shortcuts/ShortcutKeys.h"

#include "common/lang/Log.h"
#include "platform/ui/StatusReport.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

#include <sstream>
#include <string>

namespace app {

namespace {

constexpr const char* kOpenKey = "kav-shortcuts-window";
constexpr const char* kWindowClass = "kav-shortcuts";

/// The stylesheet (libadwaita's, as GTK's own) gives a stack switcher's labels a negative side
/// margin that cancels their side padding, and its circular buttons take that padding away: the
/// section's page buttons ("1", "2", ...) then measure narrower than nothing, and GTK warns at
/// each of them every time the window opens. In this window their labels keep no margin (the
/// circle keeps its own width, so nothing moves).
void addPageButtonStyle(GtkWidget* window) {
    gtk_widget_add_css_class(window, kWindowClass);
    static GtkCssProvider* const pageButtons = [] {
        GtkCssProvider* css = gtk_css_provider_new();
        const std::string rule =
            std::string("window.") + kWindowClass + " stackswitcher.circular > button > label { margin: 0; }";
        gtk_css_provider_load_from_data(css, rule.c_str(), -1);
        gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css),
                                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        return css;
    }();
    (void)pageButtons;
}

std::function<ShortcutTable::ShownKeys()>& shownKeysSource() {
    static std::function<ShortcutTable::ShownKeys()> source;
    return source;
}

ShortcutTable::ShownKeys currentShownKeys() {
    return shownKeysSource() ? shownKeysSource()() : ShortcutTable::ShownKeys{};
}

std::string windowXid(GtkWidget* window) {
#ifdef GDK_WINDOWING_X11
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
    if (surface && GDK_IS_X11_SURFACE(surface)) {
        std::ostringstream hex;
        hex << "0x" << std::hex << gdk_x11_surface_get_xid(surface);
        return hex.str();
    }
#endif
    (void)window;
    return "";
}

void reportShown(GtkWidget* overlay, const ShortcutTable::ShownKeys& shown) {
    if (!platform::StatusReport::enabled()) return;
    if (!overlay) {
        platform::StatusReport::report("shortcuts", {{"shown", "false"}});
        return;
    }
    std::size_t rows = 0;
    std::string actions;
    const auto groups = ShortcutTable::overlayModel(shown);
    for (const auto& group : groups) {
        rows += group.rows.size();
        for (const auto& row : group.rows) {
            const ShortcutTable::Shortcut* listed = ShortcutTable::find(row.action);
            actions.append(actions.empty() ? "" : ",").append(listed ? listed->name : "?");
        }
    }
    platform::StatusReport::report("shortcuts", {{"shown", "true"},
                                                 {"xid", windowXid(overlay)},
                                                 {"groups", std::to_string(groups.size())},
                                                 {"rows", std::to_string(rows)},
                                                 {"actions", actions}});
}

}  // namespace

void ShortcutsOverlay::open(void* parent) {
    auto* window = GTK_WINDOW(parent);
    if (auto* shown = static_cast<GtkWindow*>(g_object_get_data(G_OBJECT(window), kOpenKey))) {
        gtk_window_present(shown);
        return;
    }
    // Asked now: what acts follows the publication and the screen shown.
    const ShortcutTable::ShownKeys shown = currentShownKeys();
    const std::string text = ShortcutTable::overlayBuilderText(shown);
    GError* error = nullptr;
    GtkBuilder* builder = gtk_builder_new();
    if (!gtk_builder_add_from_string(builder, text.c_str(), static_cast<gssize>(text.size()), &error)) {
        KAV_LOG_ERROR(std::string("ShortcutsOverlay: ") + (error ? error->message : "no window"));
        g_clear_error(&error);
        g_object_unref(builder);
        return;
    }
    auto* overlay = GTK_WINDOW(gtk_builder_get_object(builder, "shortcuts"));
    addPageButtonStyle(GTK_WIDGET(overlay));
    gtk_window_set_transient_for(overlay, window);
    gtk_window_set_destroy_with_parent(overlay, TRUE);
    g_object_set_data(G_OBJECT(window), kOpenKey, overlay);
    g_signal_connect_data(overlay, "map", G_CALLBACK(+[](GtkWidget* widget, gpointer keys) {
        reportShown(widget, *static_cast<ShortcutTable::ShownKeys*>(keys));
    }), new ShortcutTable::ShownKeys(shown), +[](gpointer keys, GClosure*) {
        delete static_cast<ShortcutTable::ShownKeys*>(keys);
    }, G_CONNECT_DEFAULT);
    g_signal_connect(overlay, "close-request", G_CALLBACK(+[](GtkWindow* closing, gpointer owner) -> gboolean {
        g_object_set_data(G_OBJECT(owner), kOpenKey, nullptr);
        gtk_window_destroy(closing);
        reportShown(nullptr, ShortcutTable::ShownKeys{});
        return TRUE;
    }), window);
    // The builder's reference goes; the toplevel is kept by GTK's list of windows until destroyed.
    g_object_unref(builder);
    gtk_window_present(overlay);
}

void ShortcutsOverlay::setShownKeys(std::function<ShortcutTable::ShownKeys()> shownKeys) {
    shownKeysSource() = std::move(shownKeys);
}

void ShortcutsOverlay::installKeys(void* parent) {
    GtkEventController* keys = gtk_shortcut_controller_new();
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(keys), GTK_SHORTCUT_SCOPE_GLOBAL);
    GtkShortcutAction* open = gtk_callback_action_new(
        +[](GtkWidget* widget, GVariant*, gpointer) -> gboolean {
            ShortcutsOverlay::open(widget);
            return TRUE;
        },
        nullptr, nullptr);
    gtk_shortcut_controller_add_shortcut(GTK_SHORTCUT_CONTROLLER(keys),
                                         GTK_SHORTCUT(ShortcutKeys::shortcut(ShortcutAction::ShowShortcuts, open)));
    gtk_widget_add_controller(GTK_WIDGET(parent), keys);
}

}  // namespace app
