// The GTK part of the reading screen's drawer and song selector: two layers over the page area.
// The drawer's layer dims the page behind the drawer (a 0.3 s fade) and slides the drawer out
// towards the leading edge when it closes; the song selector's layer covers the page area while
// it shows. Ctrl+B opens the book selector and Escape closes the drawer.

#include "reading/ReadingScreenNavigation.h"
#include "shortcuts/ShortcutKeys.h"

#include "platform/ui/LayoutDirection.h"
#include "platform/ui/ReturnedKeyPress.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

namespace app {

struct RizezivorViewController::Navigation::Widgets {
    GtkWidget* root = nullptr;
    GtkWidget* drawerLayer = nullptr;
    GtkWidget* revealer = nullptr;
    GtkWidget* songLayer = nullptr;
    GtkCssProvider* css = nullptr;
    /// The song selector drawn in the song layer now.
    SongListViewController* songListShown = nullptr;

    ~Widgets() {
        if (css) {
            gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css));
            g_object_unref(css);
        }
    }
};

namespace {

/// Answers whether it took the key; a key it leaves goes on to the window (Escape to a popover).
using ScreenAction = bool (*)(RizezivorViewController&);

/// A shortcut whose action runs on the reading screen while it lives.
void addReadingShortcut(GtkShortcutController* controller, ShortcutAction key, ScreenAction action,
                        std::weak_ptr<RizezivorViewController> weak) {
    struct Bound {
        std::weak_ptr<RizezivorViewController> screen;
        ScreenAction action;
    };
    auto* bound = new Bound{std::move(weak), action};
    GtkShortcutAction* callback = gtk_callback_action_new(
        +[](GtkWidget*, GVariant*, gpointer data) -> gboolean {
            auto* target = static_cast<Bound*>(data);
            auto screen = target->screen.lock();
            if (!platform::ReturnedKeyPress::firstSightBy(data) || !screen) return FALSE;
            return target->action(*screen) ? TRUE : FALSE;
        },
        bound, +[](gpointer data) { delete static_cast<Bound*>(data); });
    gtk_shortcut_controller_add_shortcut(controller, GTK_SHORTCUT(ShortcutKeys::shortcut(key, callback)));
}

}  // namespace

void RizezivorViewController::attachNavigationWidgets(void* root) {
    Navigation& parts = navigation();
    if (parts.widgets || !root) return;
    auto widgets = std::make_shared<Navigation::Widgets>();
    widgets->root = static_cast<GtkWidget*>(root);
    widgets->songLayer = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_name(widgets->songLayer, "SongListLayer");
    gtk_widget_set_visible(widgets->songLayer, FALSE);
    gtk_overlay_add_overlay(GTK_OVERLAY(widgets->root), widgets->songLayer);
    widgets->drawerLayer = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_set_name(widgets->drawerLayer, "SlideMenuLayer");
    gtk_widget_add_css_class(widgets->drawerLayer, "kav-drawer-layer");
    gtk_widget_set_visible(widgets->drawerLayer, FALSE);
    widgets->revealer = gtk_revealer_new();
    gtk_widget_set_hexpand(widgets->revealer, TRUE);
    gtk_box_append(GTK_BOX(widgets->drawerLayer), widgets->revealer);
    gtk_overlay_add_overlay(GTK_OVERLAY(widgets->root), widgets->drawerLayer);
    widgets->css = gtk_css_provider_new();
    const std::string dim = "rgba(0,0,0," + std::to_string(Navigation::DimOpacity) + ")";
    const std::string rules = ".kav-drawer-layer { background-color: rgba(0,0,0,0); transition: background-color " +
                              std::to_string(Navigation::SlideDuration.count()) + "ms; }\n" +
                              ".kav-drawer-layer.kav-drawer-dimmed { background-color: " + dim + "; }\n";
    gtk_css_provider_load_from_data(widgets->css, rules.c_str(), -1);
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(widgets->css),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

    GtkEventController* shortcuts = gtk_shortcut_controller_new();
    gtk_event_controller_set_propagation_phase(shortcuts, GTK_PHASE_CAPTURE);
    gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(shortcuts), GTK_SHORTCUT_SCOPE_GLOBAL);
    addReadingShortcut(GTK_SHORTCUT_CONTROLLER(shortcuts), ShortcutAction::Books,
                       [](RizezivorViewController& screen) {
                           screen.navBookButtonPressed();
                           return true;
                       },
                       weakSelf());
    addReadingShortcut(GTK_SHORTCUT_CONTROLLER(shortcuts), ShortcutAction::Back,
                       [](RizezivorViewController& screen) {
                           if (!screen.slideMenuVisible()) return false;
                           screen.hideSlideMenu();
                           return true;
                       },
                       weakSelf());
    gtk_widget_add_controller(widgets->root, shortcuts);
    parts.widgets = std::move(widgets);
    navigationWidgetsDidChange();
}

void RizezivorViewController::navigationWidgetsDidChange() {
    if (!mNavigation || !mNavigation->widgets) return;
    Navigation& parts = *mNavigation;
    Navigation::Widgets& widgets = *parts.widgets;

    // The song selector over the page area.
    SongListViewController* list = parts.songList.get();
    if (widgets.songListShown != list) {
        while (GtkWidget* child = gtk_widget_get_first_child(widgets.songLayer)) gtk_box_remove(GTK_BOX(widgets.songLayer), child);
        if (list) {
            if (auto* content = static_cast<GtkWidget*>(list->nativeContentWidget())) gtk_box_append(GTK_BOX(widgets.songLayer), content);
        }
        widgets.songListShown = list;
    }
    gtk_widget_set_visible(widgets.songLayer, list != nullptr);

    // The drawer over everything.
    if (parts.drawer && !gtk_revealer_get_child(GTK_REVEALER(widgets.revealer))) {
        if (auto* content = static_cast<GtkWidget*>(parts.drawer->nativeContentWidget())) {
            gtk_revealer_set_child(GTK_REVEALER(widgets.revealer), content);
        }
    }
    const bool rightToLeft = platform::defaultLayoutDirectionIsRightToLeft();
    gtk_revealer_set_transition_type(GTK_REVEALER(widgets.revealer), rightToLeft ? GTK_REVEALER_TRANSITION_TYPE_SLIDE_LEFT
                                                                                 : GTK_REVEALER_TRANSITION_TYPE_SLIDE_RIGHT);
    // While the drawer shows, the page under it takes no keyboard: Tab and Shift+Tab leave the
    // drawer's rows for the header bar only, as from a modal sidebar.
    if (GtkWidget* page = gtk_overlay_get_child(GTK_OVERLAY(widgets.root))) gtk_widget_set_can_focus(page, !parts.drawerVisible);
    gtk_widget_set_can_focus(widgets.songLayer, !parts.drawerVisible);
    if (parts.drawerVisible) {
        // It is shown at once in its open place; only the dimming fades in.
        gtk_widget_set_visible(widgets.drawerLayer, TRUE);
        gtk_widget_set_can_target(widgets.drawerLayer, TRUE);
        gtk_revealer_set_transition_duration(GTK_REVEALER(widgets.revealer), 0);
        gtk_revealer_set_reveal_child(GTK_REVEALER(widgets.revealer), TRUE);
        gtk_widget_add_css_class(widgets.drawerLayer, "kav-drawer-dimmed");
    } else if (parts.drawerShown) {
        // While it leaves, clicks go to what lies under it.
        gtk_widget_set_can_target(widgets.drawerLayer, FALSE);
        gtk_revealer_set_transition_duration(GTK_REVEALER(widgets.revealer),
                                             static_cast<guint>(Navigation::SlideDuration.count()));
        gtk_revealer_set_reveal_child(GTK_REVEALER(widgets.revealer), FALSE);
        gtk_widget_remove_css_class(widgets.drawerLayer, "kav-drawer-dimmed");
    } else {
        gtk_revealer_set_reveal_child(GTK_REVEALER(widgets.revealer), FALSE);
        gtk_widget_remove_css_class(widgets.drawerLayer, "kav-drawer-dimmed");
        gtk_widget_set_visible(widgets.drawerLayer, FALSE);
    }
    if (!platform::StatusReport::enabled()) return;
    const std::string drawerState = parts.drawerVisible ? "open" : parts.drawerShown ? "closing" : "closed";
    platform::StatusReport::Fields fields{{"drawer", drawerState}, {"song-list", list ? "shown" : "hidden"}};
    if (drawerState != "closed") {
        platform::StatusReport::report("navigation", fields);
        return;
    }
    // Closed once the window is drawn without the drawer's layer and what lies under the
    // pointer is known again: a click sent earlier could still meet the leaving layer.
    platform::widgets::afterSettled(widgets.root, 3, [fields] { platform::StatusReport::report("navigation", fields); });
}

}  // namespace app
