// The GTK part of the plan chooser: the tab buttons (hidden for one tab; Ctrl+Page Up and
// Ctrl+Page Down step between them) over the list page's web view, and under it the
// publication's bottom bar in its colours.
#include "planscreens/PlanSelectionViewController.h"

#include "CustomNavBar/BottomNavigationBarGtk.h"
#include "context/Vedodurod.h"
#include "planscreens/PlanPageReportGtk.h"
#include "platform/ui/StatusReport.h"
#include "shortcuts/ShortcutKeys.h"
#include "rizezivor/config/RizezivorStringId.h"

#include <gtk/gtk.h>

#include <string>

namespace app {

using common::String;

// Owns one reference to the root and the bottom bar object; tabs is a borrowed child of the root.
// The destructor's body runs before the members are destroyed, so the root is released first and
// the bar after it.
struct PlanSelectionViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* tabs = nullptr;
    bool filling = false;
    std::unique_ptr<BottomNavigationBarGtk> bar;
    ~Native() {
        if (root) g_object_unref(root);
    }
};

namespace {

using Holder = std::weak_ptr<platform::Screen>;

// The static cast relies on each holder being made from a PlanSelectionViewController's own weak
// pointer. Gives null once the screen is gone, which callers have to test.
std::shared_ptr<PlanSelectionViewController> screenOf(gpointer data) {
    return std::static_pointer_cast<PlanSelectionViewController>(static_cast<Holder*>(data)->lock());
}

// GLib calls this when the handler's closure is freed. It deletes the holder, so each connection
// needs a new one; a shared holder would be deleted twice.
void dropHolder(gpointer data, GClosure*) { delete static_cast<Holder*>(data); }

std::string tabTitle(const PlanSelectionViewController& screen, PlanSelectionViewController::TabType tab) {
    using Tab = PlanSelectionViewController::TabType;
    const String id = tab == Tab::Active      ? rizezivor::RizezivorStringId::PLANS_TAB_MY_PLANS
                      : tab == Tab::Available ? rizezivor::RizezivorStringId::PLANS_TAB_CHOOSE_PLAN
                                              : rizezivor::RizezivorStringId::PLANS_TAB_COMPLETED_PLANS;
    // A missing publication and an empty translation lead to the same English words below, so a
    // button is not left without a label.
    const String text = screen.rizezivor ? screen.rizezivor->getString(id) : String();
    if (!text.isNull() && !text.isEmpty()) return text.toUtf8();
    return tab == Tab::Active ? "My Plans" : tab == Tab::Available ? "Choose Plan" : "Completed";
}

// Removes all the buttons and makes new ones on each call. A click does not lead back here,
// because segmentedControlIndexChanged leaves onTabsChanged alone; otherwise a button would be
// removed in the middle of its own signal.
void fillTabs(PlanSelectionViewController& screen, PlanSelectionViewController::Native& native, const Holder& weak) {
    native.filling = true;
    while (GtkWidget* child = gtk_widget_get_first_child(native.tabs)) gtk_box_remove(GTK_BOX(native.tabs), child);
    GtkWidget* group = nullptr;
    std::string names;
    for (std::size_t i = 0; i < screen.tabSettings.size(); ++i) {
        const std::string title = tabTitle(screen, screen.tabSettings[i]);
        // The titles are joined for the status line, such as "My Plans|Choose Plan", with no bar
        // before the first.
        names += (names.empty() ? "" : "|") + title;
        GtkWidget* button = gtk_toggle_button_new_with_label(title.c_str());
        gtk_widget_set_name(button, (std::string("planChooserTab-") + std::to_string(i)).c_str());
        // Members of one group switch each other off; the first button starts the group and the
        // later ones join it.
        if (group) gtk_toggle_button_set_group(GTK_TOGGLE_BUTTON(button), GTK_TOGGLE_BUTTON(group));
        group = group ? group : button;
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(button), screen.selectedSegment == i);
        g_object_set_data(G_OBJECT(button), "segment", GSIZE_TO_POINTER(i));
        g_signal_connect_data(button, "toggled", G_CALLBACK(+[](GtkToggleButton* toggled, gpointer data) {
                                  auto shown = screenOf(data);
                                  // The button being switched off sends this signal too and is
                                  // left out here, so one click loads one page.
                                  if (!shown || !gtk_toggle_button_get_active(toggled)) return;
                                  const auto segment = GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(toggled), "segment"));
                                  if (segment != shown->selectedSegment) shown->segmentedControlIndexChanged(segment);
                              }),
                              new Holder(weak), dropHolder, GConnectFlags(0));
        gtk_box_append(GTK_BOX(native.tabs), button);
    }
    // The button of a lone tab is still made but not shown, in step with stepTab, which does
    // nothing below two tabs.
    gtk_widget_set_visible(native.tabs, screen.tabSettings.size() >= 2);
    native.filling = false;
    if (platform::StatusReport::enabled()) {
        platform::StatusReport::report("plan-chooser-tabs", {{"tabs", names}, {"selected", std::to_string(screen.selectedSegment)}});
    }
}

/// The bottom bar in the colours the screen took from the publication's styles; none without
/// buttons.
GtkWidget* bottomBar(PlanSelectionViewController& screen, PlanSelectionViewController::Native& native) {
    if (screen.bottomNavBarToolBar.heightConstraint <= 0 || screen.bottomNavBarSupport.bottomNavBarButtons.empty()) {
        return nullptr;
    }
    // Kept in native so that the bar object lasts beyond this function; the caller gets only its
    // widget, to place in the column.
    native.bar = std::make_unique<BottomNavigationBarGtk>("kav-plans-bottom-bar");
    const auto& buttons = screen.bottomNavBarSupport.bottomNavBarButtons;
    native.bar->setButtons(buttons);
    native.bar->setColours(screen.bottomBarBackground, screen.bottomBarDivider, buttons);
    auto* column = static_cast<GtkWidget*>(native.bar->widget());
    gtk_widget_set_name(column, "planChooserBottomBar");
    return column;
}

}  // namespace

// Returns the same root on each call after the first, and null while GTK is not initialised.
void* PlanSelectionViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    if (!gtk_is_initialized()) return nullptr;
    loadViewIfNeeded();
    // The tabs are filled by setupTabDisplays, which runs when the screen is about to appear.
    // Before that the list is empty and no page is loaded here; afterwards selectedSegment is a
    // valid index.
    if (!mContent.webView() && !tabSettings.empty()) loadHtml(tabSettings[selectedSegment]);
    mNative = std::make_shared<Native>();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_name(box, "planChooser");
    mNative->tabs = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_add_css_class(mNative->tabs, "linked");
    gtk_widget_set_halign(mNative->tabs, GTK_ALIGN_CENTER);
    gtk_widget_set_margin_top(mNative->tabs, 6);
    gtk_widget_set_margin_bottom(mNative->tabs, 6);
    gtk_box_append(GTK_BOX(box), mNative->tabs);
    if (auto* web = static_cast<GtkWidget*>(mContent.nativeWidget())) {
        gtk_widget_set_vexpand(web, TRUE);
        gtk_widget_set_hexpand(web, TRUE);
        gtk_box_append(GTK_BOX(box), web);
    }
    // Appended after the web view, which expands and takes the spare height, so the bar stays at
    // the bottom edge.
    if (GtkWidget* bar = bottomBar(*this, *mNative)) gtk_box_append(GTK_BOX(box), bar);
    Holder weak = weak_from_this();
    std::weak_ptr<Native> native = mNative;
    // Holds the widgets weakly, so a tab change after they are gone has no effect; filling keeps a
    // nested call from rebuilding the row during a rebuild.
    onTabsChanged = [this, weak, native] {
        auto shown = native.lock();
        if (shown && !shown->filling) fillTabs(*this, *shown, weak);
    };
    GtkEventController* keys = gtk_event_controller_key_new();
    // Handled on the way down to the focused widget, so the shortcuts also work while the web view
    // has the focus.
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    g_signal_connect_data(keys, "key-pressed", G_CALLBACK(+[](GtkEventControllerKey*, guint key, guint, GdkModifierType state, gpointer data) -> gboolean {
                              const int step = ShortcutKeys::step(ShortcutAction::PlanTabNext, ShortcutAction::PlanTabPrevious, key, state);
                              // FALSE lets a key that is not a tab shortcut reach the page; a
                              // shortcut is used up even if there is only one tab.
                              if (step == 0) return FALSE;
                              if (auto shown = screenOf(data)) shown->stepTab(step);
                              return TRUE;
                          }),
                          new Holder(weak), dropHolder, GConnectFlags(0));
    gtk_widget_add_controller(box, keys);
    reportPlanPages(mContent, mNative, "chooser");
    // Turns the floating reference of the new box into the one that ~Native releases.
    mNative->root = GTK_WIDGET(g_object_ref_sink(box));
    // The first fill of the tab row, which also sets whether it is visible; any earlier change of
    // the tabs came before this callback was set.
    onTabsChanged();
    return mNative->root;
}

}  // namespace app
