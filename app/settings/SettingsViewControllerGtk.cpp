// The GTK side of the settings screen: the desktop's preferences window over the reading
// window, one group per category, a switch for each checkbox, and the value lists and the
// time of day as subpages. Escape closes a subpage, else the window; closing the window ends
// the screen. With status reports on, the window reports its X id, the page shown and where
// its rows lie, for the window tests' pointer.
#include "settings/SettingsViewController.h"

#include "ApplicationCommon/Models/Setting.h"
#include "context/Vedodurod.h"
#include "settings/SettingDetailViewController.h"
#include "settings/SettingTimeDetailViewController.h"
#include "shortcuts/ShortcutKeys.h"

#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetReport.h"
#include "platform/ui/ToolkitPartNames.h"
#include "platform/ui/WidgetSupport.h"

#include <adwaita.h>
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace app {

using common::String;

namespace {

/// What the window shows, kept on the window.
struct SettingsScene {
    std::weak_ptr<SettingsViewController> screen;
    GtkWidget* window = nullptr;
    GtkWidget* page = nullptr;
    /// The subpage shown ("" for the main page) and its rows' widgets by name.
    std::string shown;
    std::map<std::string, GtkWidget*> rows;
    std::shared_ptr<SettingDetailViewController> list;
    std::shared_ptr<SettingTimeDetailViewController> time;
    /// The subpage last closed while it may still slide out over the main page (referenced).
    GtkWidget* leaving = nullptr;
    GtkWidget* hour = nullptr;
    GtkWidget* minute = nullptr;
    GtkWidget* subpage = nullptr;
    guint rebuildSource = 0;
};

SettingsScene* sceneOf(GtkWidget* window) {
    return window ? static_cast<SettingsScene*>(g_object_get_data(G_OBJECT(window), "kav-settings")) : nullptr;
}

std::string rowName(const SettingsViewController::Row& row) {
    return row.kind == SettingsViewController::RowKind::Warning ? std::string("NotificationWarning") : row.key.toUtf8();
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

/// The window, the page shown and its rows by name with what each shows, for the window tests;
/// nothing while a closed subpage still covers the main page.
std::optional<platform::WidgetReport::Fields> describe(SettingsScene& scene) {
    using platform::WidgetReport;
    if (scene.leaving) {
        if (gtk_widget_get_mapped(scene.leaving)) return std::nullopt;
        g_object_unref(scene.leaving);
        scene.leaving = nullptr;
    }
    WidgetReport::Fields fields{WidgetReport::value("xid", windowXid(scene.window)), WidgetReport::value("shown", scene.shown)};
    std::string names;
    for (const auto& [name, widget] : scene.rows) {
        names += (names.empty() ? "" : ",") + name;
        fields.push_back(WidgetReport::widget("at-" + name, widget));
        if (GTK_IS_SWITCH(widget)) {
            fields.push_back(WidgetReport::value("on-" + name, gtk_switch_get_active(GTK_SWITCH(widget)) ? "true" : "false"));
        }
        if (ADW_IS_ACTION_ROW(widget)) {
            const char* subtitle = adw_action_row_get_subtitle(ADW_ACTION_ROW(widget));
            fields.push_back(WidgetReport::value("value-" + name, subtitle ? subtitle : ""));
        }
    }
    fields.push_back(WidgetReport::value("rows", names));
    return fields;
}

void rebuild(SettingsScene& scene);

void rebuildSoon(SettingsScene& scene) {
    // Not inside the signal of a widget that the rebuild removes.
    if (scene.rebuildSource) return;
    scene.rebuildSource = g_idle_add_once(
        +[](gpointer data) {
            auto* window = static_cast<GtkWidget*>(data);
            if (SettingsScene* found = sceneOf(window)) {
                found->rebuildSource = 0;
                rebuild(*found);
            }
            g_object_unref(window);
        },
        g_object_ref(scene.window));
}

void closeSubpage(SettingsScene& scene);

GtkWidget* subpageHeader(SettingsScene& scene, const String& title) {
    GtkWidget* header = adw_header_bar_new();
    GtkWidget* back = gtk_button_new_from_icon_name("go-previous-symbolic");
    gtk_widget_set_name(back, "SubpageBack");
    platform::widgets::setAccessibleName(back, "Back", "Back (Escape)");
    GtkWidget* window = scene.window;
    platform::widgets::onClicked(back, [window] {
        if (SettingsScene* found = sceneOf(window)) closeSubpage(*found);
    });
    adw_header_bar_pack_start(ADW_HEADER_BAR(header), back);
    adw_header_bar_set_title_widget(ADW_HEADER_BAR(header), adw_window_title_new(title.toUtf8().c_str(), nullptr));
    return header;
}

void closeSubpage(SettingsScene& scene) {
    adw_preferences_window_close_subpage(ADW_PREFERENCES_WINDOW(scene.window));
    if (scene.subpage && !scene.leaving) scene.leaving = g_object_ref(scene.subpage);
    scene.subpage = nullptr;
    // The rows are the subpage's: they go with it, before the main page is drawn again.
    scene.rows.clear();
    scene.list.reset();
    scene.time.reset();
    rebuildSoon(scene);
}

void showList(SettingsScene& scene, const std::shared_ptr<Setting>& setting, const std::string& name) {
    scene.list = std::make_shared<SettingDetailViewController>(setting);
    scene.time.reset();
    scene.shown = "list-" + name;
    scene.rows.clear();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_append(GTK_BOX(box), subpageHeader(scene, setting->getTitle()));
    GtkWidget* page = adw_preferences_page_new();
    gtk_widget_set_vexpand(page, TRUE);
    GtkWidget* group = adw_preferences_group_new();
    const auto rows = scene.list->rows();
    GtkWidget* window = scene.window;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        GtkWidget* row = adw_action_row_new();
        const std::string id = rows[i].accessibilityId.toUtf8();
        adw_preferences_row_set_title(ADW_PREFERENCES_ROW(row), rows[i].title.toUtf8().c_str());
        gtk_widget_set_name(row, ("Value-" + rows[i].value.toUtf8()).c_str());
        // The row's name is its identifier alone: the title label it is labelled by would be
        // added to it.
        platform::widgets::setOnlyAccessibleName(row, id);
        GtkWidget* check = gtk_image_new_from_icon_name("object-select-symbolic");
        gtk_widget_set_opacity(check, rows[i].checked ? 1 : 0);
        adw_action_row_add_suffix(ADW_ACTION_ROW(row), check);
        gtk_list_box_row_set_activatable(GTK_LIST_BOX_ROW(row), TRUE);
        g_object_set_data(G_OBJECT(row), "kav-index", GINT_TO_POINTER(static_cast<int>(i)));
        g_signal_connect(row, "activated", G_CALLBACK(+[](AdwActionRow* activated, gpointer data) {
            SettingsScene* found = sceneOf(static_cast<GtkWidget*>(data));
            if (!found || !found->list) return;
            found->list->choose(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(activated), "kav-index")));
            closeSubpage(*found);
        }), window);
        adw_preferences_group_add(ADW_PREFERENCES_GROUP(group), row);
        scene.rows["value-" + rows[i].value.toUtf8()] = row;
    }
    adw_preferences_page_add(ADW_PREFERENCES_PAGE(page), ADW_PREFERENCES_GROUP(group));
    gtk_box_append(GTK_BOX(box), page);
    adw_preferences_window_present_subpage(ADW_PREFERENCES_WINDOW(scene.window), box);
    scene.subpage = box;
}

gboolean showTwoDigits(GtkSpinButton* spin, gpointer) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", gtk_spin_button_get_value_as_int(spin));
    gtk_editable_set_text(GTK_EDITABLE(spin), text);
    return TRUE;
}

GtkWidget* timeSpin(int maximum, int value, const char* name) {
    GtkWidget* spin = gtk_spin_button_new_with_range(0, maximum, 1);
    gtk_widget_set_name(spin, name);
    gtk_spin_button_set_wrap(GTK_SPIN_BUTTON(spin), TRUE);
    gtk_spin_button_set_numeric(GTK_SPIN_BUTTON(spin), TRUE);
    gtk_orientable_set_orientation(GTK_ORIENTABLE(spin), GTK_ORIENTATION_VERTICAL);
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(spin), value);
    platform::widgets::setAccessibleName(spin, name);
    g_signal_connect(spin, "output", G_CALLBACK(showTwoDigits), nullptr);
    return spin;
}

void showTime(SettingsScene& scene, const std::shared_ptr<Setting>& setting, const std::string& name) {
    scene.time = std::make_shared<SettingTimeDetailViewController>(setting);
    scene.list.reset();
    scene.shown = "time-" + name;
    scene.rows.clear();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_append(GTK_BOX(box), subpageHeader(scene, setting->getTitle()));
    GtkWidget* clock = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_widget_set_halign(clock, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(clock, GTK_ALIGN_CENTER);
    gtk_widget_set_vexpand(clock, TRUE);
    const auto shown = scene.time->shownTime();
    scene.hour = timeSpin(23, shown.hour, "Hour");
    scene.minute = timeSpin(59, shown.minute, "Minute");
    gtk_box_append(GTK_BOX(clock), scene.hour);
    gtk_box_append(GTK_BOX(clock), gtk_label_new(":"));
    gtk_box_append(GTK_BOX(clock), scene.minute);
    const String okTitle = scene.time->rizezivor->getString(u"Button_OK");
    GtkWidget* ok = gtk_button_new_with_label(okTitle.isEmpty() || okTitle == u"Button_OK" ? "OK" : okTitle.toUtf8().c_str());
    gtk_widget_set_name(ok, "TimeOK");
    gtk_widget_add_css_class(ok, "suggested-action");
    gtk_widget_set_halign(ok, GTK_ALIGN_CENTER);
    gtk_widget_set_margin_bottom(ok, 24);
    GtkWidget* window = scene.window;
    platform::widgets::onClicked(ok, [window] {
        SettingsScene* found = sceneOf(window);
        if (!found || !found->time) return;
        // What is typed counts even before the field is left.
        gtk_spin_button_update(GTK_SPIN_BUTTON(found->hour));
        gtk_spin_button_update(GTK_SPIN_BUTTON(found->minute));
        found->time->setShownTime({gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(found->hour)),
                                   gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(found->minute))});
        found->time->doneButtonPressed();
        closeSubpage(*found);
    });
    gtk_box_append(GTK_BOX(box), clock);
    gtk_box_append(GTK_BOX(box), ok);
    scene.rows["hour"] = scene.hour;
    scene.rows["minute"] = scene.minute;
    scene.rows["ok"] = ok;
    adw_preferences_window_present_subpage(ADW_PREFERENCES_WINDOW(scene.window), box);
    scene.subpage = box;
    gtk_widget_grab_focus(scene.hour);
}

void onRowActivated(AdwActionRow* row, gpointer data) {
    auto* window = static_cast<GtkWidget*>(data);
    SettingsScene* scene = sceneOf(window);
    auto screen = scene ? scene->screen.lock() : nullptr;
    if (!screen) return;
    const int section = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(row), "kav-section"));
    const int index = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(row), "kav-row"));
    const auto shown = screen->sections();
    if (section >= static_cast<int>(shown.size()) || index >= static_cast<int>(shown[section].rows.size())) return;
    const auto target = shown[section].rows[index];
    switch (screen->select(section, index)) {
    case SettingsViewController::Tap::OpenList:
        if (auto setting = screen->settingAt(target.category, target.index)) showList(*scene, setting, rowName(target));
        break;
    case SettingsViewController::Tap::OpenTime:
        if (auto setting = screen->settingAt(target.category, target.index)) showTime(*scene, setting, rowName(target));
        break;
    default: break;
    }
}

void onSwitchChanged(GtkSwitch* widget, GParamSpec*, gpointer data) {
    auto* window = static_cast<GtkWidget*>(data);
    SettingsScene* scene = sceneOf(window);
    auto screen = scene ? scene->screen.lock() : nullptr;
    if (!screen) return;
    const int section = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "kav-section"));
    const int index = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "kav-row"));
    const auto shown = screen->sections();
    if (section >= static_cast<int>(shown.size()) || index >= static_cast<int>(shown[section].rows.size())) return;
    // Only a change the setting has not taken yet switches it.
    if (shown[section].rows[index].on == static_cast<bool>(gtk_switch_get_active(widget))) return;
    screen->select(section, index);
}

GtkWidget* makeRow(SettingsScene& scene, const SettingsViewController::Row& row, int section, int index) {
    using Kind = SettingsViewController::RowKind;
    GtkWidget* widget = adw_action_row_new();
    const std::string name = rowName(row);
    gtk_widget_set_name(widget, ("Setting-" + name).c_str());
    adw_preferences_row_set_title(ADW_PREFERENCES_ROW(widget), row.title.toUtf8().c_str());
    if (!row.summary.isEmpty()) adw_action_row_set_subtitle(ADW_ACTION_ROW(widget), row.summary.toUtf8().c_str());
    g_object_set_data(G_OBJECT(widget), "kav-section", GINT_TO_POINTER(section));
    g_object_set_data(G_OBJECT(widget), "kav-row", GINT_TO_POINTER(index));
    if (row.kind == Kind::Checkbox) {
        GtkWidget* toggle = gtk_switch_new();
        gtk_widget_set_valign(toggle, GTK_ALIGN_CENTER);
        gtk_switch_set_active(GTK_SWITCH(toggle), row.on);
        // Named by the row's title, which the row relates it to: a name of its own would be
        // read after it again.
        g_object_set_data(G_OBJECT(toggle), "kav-section", GINT_TO_POINTER(section));
        g_object_set_data(G_OBJECT(toggle), "kav-row", GINT_TO_POINTER(index));
        g_signal_connect(toggle, "notify::active", G_CALLBACK(onSwitchChanged), scene.window);
        adw_action_row_add_suffix(ADW_ACTION_ROW(widget), toggle);
        adw_action_row_set_activatable_widget(ADW_ACTION_ROW(widget), toggle);
        scene.rows[name] = toggle;
        return widget;
    }
    if (row.kind == Kind::Warning) {
        gtk_widget_add_css_class(widget, "warning");
        adw_action_row_add_prefix(ADW_ACTION_ROW(widget), gtk_image_new_from_icon_name("dialog-warning-symbolic"));
    }
    adw_action_row_add_suffix(ADW_ACTION_ROW(widget), gtk_image_new_from_icon_name("go-next-symbolic"));
    gtk_list_box_row_set_activatable(GTK_LIST_BOX_ROW(widget), TRUE);
    g_signal_connect(widget, "activated", G_CALLBACK(onRowActivated), scene.window);
    scene.rows[name] = widget;
    return widget;
}

void rebuild(SettingsScene& scene) {
    auto screen = scene.screen.lock();
    if (!screen) return;
    // A subpage stays as it is; the main page is drawn again when it comes back.
    if (scene.list || scene.time) return;
    if (scene.page) adw_preferences_window_remove(ADW_PREFERENCES_WINDOW(scene.window), ADW_PREFERENCES_PAGE(scene.page));
    scene.rows.clear();
    scene.shown = "main";
    scene.page = adw_preferences_page_new();
    // The page's tab is read by its title.
    adw_preferences_page_set_title(ADW_PREFERENCES_PAGE(scene.page), screen->navigationItem().title.toUtf8().c_str());
    const auto sections = screen->sections();
    for (std::size_t s = 0; s < sections.size(); ++s) {
        GtkWidget* group = adw_preferences_group_new();
        adw_preferences_group_set_title(ADW_PREFERENCES_GROUP(group), sections[s].title.toUtf8().c_str());
        for (std::size_t r = 0; r < sections[s].rows.size(); ++r) {
            adw_preferences_group_add(ADW_PREFERENCES_GROUP(group),
                                      makeRow(scene, sections[s].rows[r], static_cast<int>(s), static_cast<int>(r)));
        }
        adw_preferences_page_add(ADW_PREFERENCES_PAGE(scene.page), ADW_PREFERENCES_GROUP(group));
    }
    if (sections.empty()) {
        GtkWidget* group = adw_preferences_group_new();
        adw_preferences_group_set_description(ADW_PREFERENCES_GROUP(group), "This publication has no settings.");
        adw_preferences_page_add(ADW_PREFERENCES_PAGE(scene.page), ADW_PREFERENCES_GROUP(group));
    }
    adw_preferences_window_add(ADW_PREFERENCES_WINDOW(scene.window), ADW_PREFERENCES_PAGE(scene.page));
}

gboolean onEscape(GtkWidget* window, GVariant*, gpointer) {
    SettingsScene* scene = sceneOf(window);
    if (scene && (scene->list || scene->time)) {
        closeSubpage(*scene);
    } else {
        gtk_window_close(GTK_WINDOW(window));
    }
    return TRUE;
}

}  // namespace

SettingsViewController::~SettingsViewController() {
    if (mWindow) {
        auto* window = static_cast<GtkWidget*>(mWindow);
        if (SettingsScene* scene = sceneOf(window)) scene->screen.reset();
        gtk_window_destroy(GTK_WINDOW(window));
        g_object_unref(window);
    }
}

void SettingsViewController::windowClosed() {
    if (mWindow) {
        if (SettingsScene* scene = sceneOf(static_cast<GtkWidget*>(mWindow))) scene->screen.reset();
        g_object_unref(mWindow);
        mWindow = nullptr;
    }
    onChange = nullptr;
    close();
}

void SettingsViewController::presentWindow(void* parent) {
    auto* anchor = static_cast<GtkWidget*>(parent);
    GtkRoot* root = anchor ? gtk_widget_get_root(anchor) : nullptr;
    if (!root || !GTK_IS_WINDOW(root) || mWindow) return;
    GtkWidget* window = adw_preferences_window_new();
    mWindow = g_object_ref(window);
    gtk_widget_set_name(window, "SettingsWindow");
    gtk_window_set_title(GTK_WINDOW(window), navigationItem().title.toUtf8().c_str());
    gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(root));
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
    gtk_window_set_default_size(GTK_WINDOW(window), 400, 600);
    adw_preferences_window_set_search_enabled(ADW_PREFERENCES_WINDOW(window), FALSE);
    adw_preferences_window_set_can_navigate_back(ADW_PREFERENCES_WINDOW(window), TRUE);
    // The window's own search field, in its header while it is off too, is named as search.
    platform::widgets::nameToolkitParts(window, {rizezivor->getSearchMenuTitle().toUtf8(), navigationItem().title.toUtf8(), {}});
    auto* scene = new SettingsScene;
    scene->screen = std::static_pointer_cast<SettingsViewController>(shared_from_this());
    scene->window = window;
    g_object_set_data_full(G_OBJECT(window), "kav-settings", scene, +[](gpointer data) {
        auto* gone = static_cast<SettingsScene*>(data);
        if (gone->rebuildSource) g_source_remove(gone->rebuildSource);
        if (gone->leaving) g_object_unref(gone->leaving);
        delete gone;
    });
    GtkEventController* keys = gtk_shortcut_controller_new();
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    gtk_shortcut_controller_add_shortcut(GTK_SHORTCUT_CONTROLLER(keys),
                                         GTK_SHORTCUT(ShortcutKeys::shortcut(ShortcutAction::Back,
                                                                              gtk_callback_action_new(onEscape, nullptr, nullptr))));
    gtk_widget_add_controller(window, keys);
    g_signal_connect(window, "close-request", G_CALLBACK(+[](GtkWindow* closing, gpointer) -> gboolean {
        SettingsScene* found = sceneOf(GTK_WIDGET(closing));
        if (auto screen = found ? found->screen.lock() : nullptr) screen->windowClosed();
        if (platform::StatusReport::enabled()) platform::StatusReport::report("settings-closed", {});
        return FALSE;
    }), nullptr);
    std::weak_ptr<SettingsViewController> weak = scene->screen;
    onChange = [weak] {
        auto screen = weak.lock();
        SettingsScene* found = screen && screen->mWindow ? sceneOf(static_cast<GtkWidget*>(screen->mWindow)) : nullptr;
        if (found) rebuildSoon(*found);
    };
    rebuild(*scene);
    // Told once the rows have stood still for two frames (a page sliding in moves them), and on
    // every change.
    platform::WidgetReport::watch(window, "settings", [window]() -> std::optional<platform::WidgetReport::Fields> {
        SettingsScene* found = sceneOf(window);
        return found ? describe(*found) : std::nullopt;
    }, {.stillFrames = 3, .everyChange = true});
    gtk_window_present(GTK_WINDOW(window));
}

}  // namespace app
