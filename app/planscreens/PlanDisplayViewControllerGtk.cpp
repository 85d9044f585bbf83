// The GTK part of the plan page: the failure line, the plan's picture, the tab buttons (Ctrl+Page
// Up and Ctrl+Page Down step between them) and the page's web view.
#include "planscreens/PlanDisplayViewController.h"

#include "planscreens/PlanPageReportGtk.h"
#include "platform/ui/StatusReport.h"
#include "shortcuts/ShortcutKeys.h"

#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <string>

namespace app {

// The root holds one strong reference, released here; the other pointers are borrowed children
// that live as long as the root does. The screen's callbacks hold this struct weakly and do
// nothing once it is gone.
struct PlanDisplayViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* failure = nullptr;
    GtkWidget* picture = nullptr;
    GtkWidget* tabs = nullptr;
    bool filling = false;
    ~Native() {
        if (root) g_object_unref(root);
    }
};

namespace {

const char* tabLabel(PlanDisplayViewController::TabType tab) {
    switch (tab) {
        case PlanDisplayViewController::TabType::Info: return "Details";
        case PlanDisplayViewController::TabType::Detail: return "Days";
        case PlanDisplayViewController::TabType::Settings: return "Settings";
    }
    return "";
}

const char* tabIcon(PlanDisplayViewController::TabType tab) {
    switch (tab) {
        case PlanDisplayViewController::TabType::Info: return "dialog-information-symbolic";
        case PlanDisplayViewController::TabType::Detail: return "x-office-calendar-symbolic";
        case PlanDisplayViewController::TabType::Settings: return "emblem-system-symbolic";
    }
    return "";
}

// Brings the row of buttons in line with the screen's tabs. The number of buttons alone decides:
// when it matches, the buttons stay and only their active state moves; otherwise the row is
// emptied and built anew.
void fillTabs(PlanDisplayViewController& screen, PlanDisplayViewController::Native& native,
              const std::weak_ptr<platform::Screen>& weak) {
    native.filling = true;
    std::string selected;
    if (screen.selectedSegment()) selected = tabLabel(screen.tabs()[*screen.selectedSegment()]);
    std::size_t count = 0;
    for (GtkWidget* child = gtk_widget_get_first_child(native.tabs); child; child = gtk_widget_get_next_sibling(child)) ++count;
    // The same tabs: only the selection moves (the button being toggled stays in place).
    if (count == screen.tabs().size()) {
        std::size_t i = 0;
        for (GtkWidget* child = gtk_widget_get_first_child(native.tabs); child; child = gtk_widget_get_next_sibling(child), ++i) {
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(child), screen.selectedSegment() == i);
        }
    }
    // With two buttons and three tabs, each pass removes the first child until none is left; then
    // count becomes 0 and the loop ends. That 0 is what lets the building loop below run, while
    // after a match count keeps its value and nothing is built.
    while (count != screen.tabs().size()) {
        if (GtkWidget* child = gtk_widget_get_first_child(native.tabs)) {
            gtk_box_remove(GTK_BOX(native.tabs), child);
            continue;
        }
        count = 0;
        break;
    }
    GtkWidget* group = nullptr;
    for (std::size_t i = 0; count == 0 && i < screen.tabs().size(); ++i) {
        GtkWidget* button = gtk_toggle_button_new();
        GtkWidget* inside = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
        gtk_box_append(GTK_BOX(inside), gtk_image_new_from_icon_name(tabIcon(screen.tabs()[i])));
        gtk_box_append(GTK_BOX(inside), gtk_label_new(tabLabel(screen.tabs()[i])));
        gtk_button_set_child(GTK_BUTTON(button), inside);
        // A button holding a box is not named by the label in it: it is named by the tab's words.
        platform::widgets::setAccessibleName(button, tabLabel(screen.tabs()[i]));
        gtk_widget_set_name(button, (std::string("planTab-") + std::to_string(i)).c_str());
        if (group) gtk_toggle_button_set_group(GTK_TOGGLE_BUTTON(button), GTK_TOGGLE_BUTTON(group));
        group = group ? group : button;
        const bool active = screen.selectedSegment() == i;
        // Set before the handler is connected, so the first selection does not come back as a
        // reader's choice.
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(button), active);
        // The index travels inside the pointer itself, with nothing allocated; tab 0 is stored as
        // a null pointer and reads back as 0.
        g_object_set_data(G_OBJECT(button), "segment", GSIZE_TO_POINTER(i));
        // The closure owns this weak pointer and deletes it when the handler goes, so a button
        // does not keep its screen alive. Each button needs its own.
        auto* holder = new std::weak_ptr<platform::Screen>(weak);
        g_signal_connect_data(button, "toggled", G_CALLBACK(+[](GtkToggleButton* toggled, gpointer data) {
                                  auto screen = std::static_pointer_cast<PlanDisplayViewController>(
                                      static_cast<std::weak_ptr<platform::Screen>*>(data)->lock());
                                  // A switch within the group sends the signal twice, for the
                                  // button going off and for the one going on; only the latter may
                                  // choose a tab.
                                  if (!screen || !gtk_toggle_button_get_active(toggled) || !screen->nativeContentWidget()) return;
                                  const auto segment = GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(toggled), "segment"));
                                  // When fillTabs activates the button of the segment already
                                  // selected, the two are equal and the page is not loaded again.
                                  if (screen->selectedSegment() != segment) screen->selectSegment(segment);
                              }),
                              holder, +[](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<platform::Screen>*>(data); },
                              GConnectFlags(0));
        gtk_box_append(GTK_BOX(native.tabs), button);
    }
    native.filling = false;
    if (platform::StatusReport::enabled()) {
        platform::StatusReport::report("plan-tabs", {{"count", std::to_string(screen.tabs().size())}, {"selected", selected}});
    }
}

void showPicture(PlanDisplayViewController& screen, PlanDisplayViewController::Native& native) {
    const common::String path = screen.topImagePath();
    if (path.isNull() || path.isEmpty()) {
        gtk_widget_set_visible(native.picture, FALSE);
        return;
    }
    gtk_picture_set_filename(GTK_PICTURE(native.picture), path.toUtf8().c_str());
    gtk_widget_set_visible(native.picture, TRUE);
}

}  // namespace

// Builds the widgets once; later calls return the same root, which stays owned by the screen.
// Gives null while GTK is not initialised. The view is loaded first, and a page displayed if there
// is no web view yet, because the web view's widget is fetched further down.
void* PlanDisplayViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    if (!gtk_is_initialized()) return nullptr;
    loadViewIfNeeded();
    if (!mContent.webView()) displayPlan();
    mNative = std::make_shared<Native>();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_name(box, "planDisplay");
    mNative->failure = gtk_label_new("");
    gtk_widget_add_css_class(mNative->failure, "error");
    gtk_label_set_wrap(GTK_LABEL(mNative->failure), TRUE);
    gtk_widget_set_visible(mNative->failure, FALSE);
    gtk_box_append(GTK_BOX(box), mNative->failure);
    mNative->picture = gtk_picture_new();
    gtk_picture_set_content_fit(GTK_PICTURE(mNative->picture), GTK_CONTENT_FIT_COVER);
    // Only the height is asked for, at least 220 pixels, with the width left free. The cover fit
    // scales the picture over the whole area and crops what sticks out.
    gtk_widget_set_size_request(mNative->picture, -1, 220);
    gtk_widget_set_visible(mNative->picture, FALSE);
    gtk_box_append(GTK_BOX(box), mNative->picture);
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
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    std::weak_ptr<Native> native = mNative;
    // This function lives in a member of the screen, so a strong pointer to the screen in it would
    // be a cycle. The filling test stops a nested call from changing the row while fillTabs is
    // walking it.
    onTabsChanged = [this, weak, native] {
        auto shown = native.lock();
        if (!shown || shown->filling) return;
        fillTabs(*this, *shown, weak);
        showPicture(*this, *shown);
    };
    onFailureChanged = [this, native] {
        auto shown = native.lock();
        if (!shown) return;
        const std::string message = mFailureMessage.toUtf8();
        gtk_label_set_text(GTK_LABEL(shown->failure), message.c_str());
        gtk_widget_set_visible(shown->failure, !message.empty());
        if (!message.empty()) platform::StatusReport::report("plan-failure", {{"message", message}});
    };
    GtkEventController* keys = gtk_event_controller_key_new();
    // In the capture phase the box sees the keys before the focused child; otherwise the web view
    // could use up Page Up and Page Down for scrolling.
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    auto* holder = new std::weak_ptr<platform::Screen>(weak);
    g_signal_connect_data(keys, "key-pressed", G_CALLBACK(+[](GtkEventControllerKey*, guint key, guint, GdkModifierType state, gpointer data) -> gboolean {
                              const int step = ShortcutKeys::step(ShortcutAction::PlanTabNext, ShortcutAction::PlanTabPrevious, key, state);
                              // Zero means that the key is neither of the two shortcuts, so it
                              // travels on to the page. A matched key is taken even when the
                              // screen is gone.
                              if (step == 0) return FALSE;
                              auto screen = std::static_pointer_cast<PlanDisplayViewController>(
                                  static_cast<std::weak_ptr<platform::Screen>*>(data)->lock());
                              if (screen) screen->stepTab(step);
                              return TRUE;
                          }),
                          holder, +[](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<platform::Screen>*>(data); },
                          GConnectFlags(0));
    gtk_widget_add_controller(box, keys);
    reportPlanPages(mContent, mNative, "plan");
    // A new widget's reference is floating; sinking it makes it an owned one, which ~Native gives
    // back. The root is set last, so the early return at the top hands out only a finished page.
    mNative->root = GTK_WIDGET(g_object_ref_sink(box));
    // Called by hand, because the tab row is still empty and no later change is certain to fill
    // it.
    onTabsChanged();
    return mNative->root;
}

}  // namespace app
