#include "shortcuts/ShortcutsOverlay.h"

#include "shortcuts/ShortcutKeys.h"

#include "common/lang/Log.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/ToolkitPartNames.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

#include <set>
#include <sstream>
#include <string>
#include <vector>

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

/// The window's title, and names for the parts GTK builds in it: its search, its section's
/// menu and page buttons (read as "GtkImage", "GtkMenuButton" and "_1" otherwise), in the words
/// of the table's rows.
void nameWindowParts(GtkWidget* window) {
    const ShortcutTable::Shortcut* shortcuts = ShortcutTable::find(ShortcutAction::ShowShortcuts);
    const ShortcutTable::Shortcut* search = ShortcutTable::find(ShortcutAction::Search);
    const std::string title = shortcuts ? std::string(shortcuts->title) : std::string();
    if (!title.empty()) gtk_window_set_title(GTK_WINDOW(window), title.c_str());
    platform::widgets::nameToolkitParts(
        window, {search ? std::string(search->title) : std::string(), title,
                 [](const std::string& page) { return "Page " + page; }});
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

/// The key caps of every shortcut under `widget` written as words (the toolkit writes a few keys
/// by their code names, "Page_Down").
void relabelKeyCaps(GtkWidget* widget) {
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
        if (GTK_IS_LABEL(child) && GTK_IS_SHORTCUT_LABEL(widget)) {
            const std::string text = ShortcutTable::keyCapText(gtk_label_get_text(GTK_LABEL(child)));
            gtk_label_set_text(GTK_LABEL(child), text.c_str());
        }
        relabelKeyCaps(child);
    }
}

/// What the shortcuts window shows: every key cap, each row's title, and each row's keys as
/// their caps read ("Ctrl + -"), one entry per alternative, by the row's title.
struct ShownShortcuts {
    std::set<std::string> caps;
    std::vector<std::string> rows;
    std::vector<std::pair<std::string, std::string>> keys;
};

void collectShown(GtkWidget* widget, const std::string& title, ShownShortcuts& shown) {
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
        if (GTK_IS_SHORTCUTS_SHORTCUT(child)) {
            char* own = nullptr;
            g_object_get(child, "title", &own, nullptr);
            shown.rows.emplace_back(own ? own : "");
            collectShown(child, own ? own : "", shown);
            g_free(own);
            continue;
        }
        if (GTK_IS_SHORTCUT_LABEL(child)) {
            // Its labels: the caps, and "+" between a modifier and its key, "/" between alternatives.
            std::string keys;
            for (GtkWidget* cap = gtk_widget_get_first_child(child); cap; cap = gtk_widget_get_next_sibling(cap)) {
                if (!GTK_IS_LABEL(cap)) continue;
                const std::string text = gtk_label_get_text(GTK_LABEL(cap));
                if (!gtk_widget_has_css_class(cap, "keycap")) {
                    if (text != "/") continue;
                    shown.keys.emplace_back(title, keys);
                    keys.clear();
                    continue;
                }
                shown.caps.insert(text);
                keys.append(keys.empty() ? "" : " ").append(text);
            }
            if (!keys.empty()) shown.keys.emplace_back(title, keys);
            continue;
        }
        collectShown(child, title, shown);
    }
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
    // What the window itself shows: its key caps, and the rows shown twice or that show the same
    // keys twice.
    ShownShortcuts drawn;
    if (auto* section = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(overlay), "kav-shortcuts-section"))) {
        collectShown(section, "", drawn);
    }
    std::string capText;
    for (const std::string& cap : drawn.caps) capText.append(capText.empty() ? "" : "|").append(cap);
    std::set<std::pair<std::string, std::string>> seen;
    std::set<std::string> repeated;
    for (const auto& entry : drawn.keys) {
        if (!seen.insert(entry).second) repeated.insert(entry.first);
    }
    std::set<std::string> titles;
    for (const std::string& title : drawn.rows) {
        if (!titles.insert(title).second) repeated.insert(title);
    }
    std::string repeatedText;
    for (const std::string& title : repeated) repeatedText.append(repeatedText.empty() ? "" : "|").append(title);
    platform::StatusReport::report("shortcuts", {{"shown", "true"},
                                                 {"xid", windowXid(overlay)},
                                                 {"groups", std::to_string(groups.size())},
                                                 {"rows", std::to_string(rows)},
                                                 {"actions", actions},
                                                 {"caps", capText},
                                                 {"repeated", repeatedText}});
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
    relabelKeyCaps(GTK_WIDGET(overlay));
    g_object_set_data(G_OBJECT(overlay), "kav-shortcuts-section", gtk_builder_get_object(builder, "section"));
    gtk_window_set_transient_for(overlay, window);
    gtk_window_set_destroy_with_parent(overlay, TRUE);
    g_object_set_data(G_OBJECT(window), kOpenKey, overlay);
    g_signal_connect_data(overlay, "map", G_CALLBACK(+[](GtkWidget* widget, gpointer keys) {
        // The section lays its pages out as it is shown.
        nameWindowParts(widget);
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
