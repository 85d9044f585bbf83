// The GTK side of the layout chooser: a strip of tab buttons over a stack that holds the
// layout pages' own content. With status reports on, the chooser reports where its tabs and
// its confirm button lie (window coordinates), for the window tests' clicks.
#include "settings/PageLayoutViewController.h"

#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "layouts/CommonLayoutConfigViewController.h"
#include "books/LayoutSettings.h"
#include "ios/AppLibraryIOS.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/WidgetReport.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/LayoutMode.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/BookCollection.h"

#include <gtk/gtk.h>

#include <optional>
#include <string>
#include <vector>

namespace app {

using common::String;

namespace {

/// What the chooser's widgets show, kept on its root widget.
struct ChooserScene {
    // Held weakly: the chooser holds the root widget, which owns this scene, so a shared pointer
    // here would close a cycle and neither would be freed.
    std::weak_ptr<platform::Screen> chooser;
    GtkWidget* strip = nullptr;
    GtkWidget* stack = nullptr;
    // Borrowed from the strip, in tab order; rebuildChooserTabs empties the list as soon as it has
    // removed the buttons.
    std::vector<GtkWidget*> tabs;
    /// The pages whose content the stack holds, in tab order.
    std::vector<const platform::Screen*> pages;
    // True while syncNative sets the buttons, so that onChooserTabToggled does not take those
    // changes for the reader's own.
    bool syncing = false;
};

// Gives null for a null root, which lets syncNative run before the widgets have been built.
ChooserScene* chooserSceneOf(void* root) {
    return root ? static_cast<ChooserScene*>(g_object_get_data(G_OBJECT(root), "kav-chooser")) : nullptr;
}

/// The layout text of a page, from the tab indices.
String chooserTabMode(const PageLayoutViewController& chooser, int tab) {
    // A layout that has no tab keeps index -1, which a tab of 0 or more cannot match. A tab of -1
    // would match it, so callers must rule that out first. With single pane 0, two panes -1 and
    // verse by verse 1, tab 1 falls through both tests to the last line.
    if (tab == chooser.singlePaneIndex) return Constants::SINGLE_PANE;
    if (tab == chooser.twoPaneIndex) return Constants::TWO_PANE;
    return Constants::VERSE_BY_VERSE;
}

String chooserTabTitle(const PageLayoutViewController& chooser, const String& mode) {
    const String& id = mode == Constants::SINGLE_PANE ? rizezivor::RizezivorStringId::LAYOUT_SINGLE_PANE
                       : mode == Constants::TWO_PANE  ? rizezivor::RizezivorStringId::LAYOUT_TWO_PANE
                                                      : rizezivor::RizezivorStringId::LAYOUT_VERSE_BY_VERSE;
    const String title = chooser.rizezivor->getString(id);
    // When the string lookup gives an empty text, the button shows the layout text itself instead
    // of staying blank.
    return title.isEmpty() ? mode : title;
}

/// The widget of that name under the widget, depth first.
GtkWidget* chooserFindNamed(GtkWidget* widget, const char* name) {
    if (!widget) return nullptr;
    if (g_strcmp0(gtk_widget_get_name(widget), name) == 0) return widget;
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
        if (GtkWidget* found = chooserFindNamed(child, name)) return found;
    }
    return nullptr;
}

/// The chooser's tabs by layout, the one chosen, its OK button and its middle, for the window
/// tests; nothing before the chooser has its size.
std::optional<platform::WidgetReport::Fields> describeChooser(GtkWidget* root, ChooserScene& scene) {
    using platform::WidgetReport;
    // The widgets can outlive the chooser, in which case the lock gives null and nothing is
    // reported.
    auto chooser = std::dynamic_pointer_cast<PageLayoutViewController>(scene.chooser.lock());
    if (!chooser || gtk_widget_get_width(scene.stack) <= 0) return std::nullopt;
    WidgetReport::Fields fields;
    std::string modes;
    for (std::size_t tab = 0; tab < scene.tabs.size(); ++tab) {
        const std::string mode = chooserTabMode(*chooser, static_cast<int>(tab)).toUtf8();
        // Joined by commas in tab order, so a layout's place in the list is its tab index.
        modes += (modes.empty() ? "" : ",") + mode;
        fields.push_back(WidgetReport::widget("tab-" + mode, scene.tabs[tab]));
    }
    fields.push_back(WidgetReport::value("tabs", modes));
    const int selected = chooser->selectedTab();
    // Before a tab is shown the index is -1, which chooserTabMode would take for a layout without
    // a tab; an empty value is reported instead.
    fields.push_back(WidgetReport::value("selected", selected >= 0 ? chooserTabMode(*chooser, selected).toUtf8() : std::string()));
    GtkNative* native = gtk_widget_get_native(root);
    // The confirm button is not built under the chooser's root, so the search starts at the native
    // widget around it. While the root is in no window that is null, and chooserFindNamed answers
    // null.
    GtkWidget* ok = chooserFindNamed(native ? GTK_WIDGET(native) : nullptr, "LayoutOK");
    fields.push_back(ok ? WidgetReport::widget("ok", ok) : WidgetReport::value("ok", ""));
    fields.push_back(WidgetReport::value("ok-enabled", chooser->checkButtonEnabled() ? "true" : "false"));
    fields.push_back(WidgetReport::widget("middle", scene.stack));
    // The add-Bible button, when the publication offers it, and the collections one pane offers.
    GtkWidget* add = chooserFindNamed(native ? GTK_WIDGET(native) : nullptr, "YVAddBible");
    fields.push_back(add ? WidgetReport::widget("add", add) : WidgetReport::value("add", ""));
    std::string offered;
    for (const auto& collection :
         chooser->rizezivor->getLibrary()->getBookCollectionsForLayoutSelector(rizezivor::LayoutMode::SINGLE_PANE)) {
        if (collection) offered.append(offered.empty() ? "" : ",").append(collection->getId().toUtf8());
    }
    fields.push_back(WidgetReport::value("collections", offered));
    return fields;
}

void onChooserTabToggled(GtkToggleButton* button, gpointer data) {
    auto* root = static_cast<GtkWidget*>(data);
    ChooserScene* scene = chooserSceneOf(root);
    // Pressing one button releases another of the group, and both emit "toggled"; just the one
    // that became active goes on. Changes made by syncNative stop here too: passed on, they would
    // reach tabValueChanged, which makes confirming possible although the reader changed nothing.
    if (!scene || scene->syncing || !gtk_toggle_button_get_active(button)) return;
    auto chooser = std::dynamic_pointer_cast<PageLayoutViewController>(scene->chooser.lock());
    const int tab = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "kav-tab"));
    if (chooser) chooser->tabValueChanged(tab);
}

/// Builds the tab buttons and the stack's pages anew for the chooser's pages.
void rebuildChooserTabs(GtkWidget* root, ChooserScene& scene, PageLayoutViewController& chooser) {
    // Removing a button from the strip drops the strip's reference, so the pointers in the list
    // must not be used after this loop.
    for (GtkWidget* tab : scene.tabs) gtk_box_remove(GTK_BOX(scene.strip), tab);
    scene.tabs.clear();
    while (GtkWidget* child = gtk_widget_get_first_child(scene.stack)) gtk_stack_remove(GTK_STACK(scene.stack), child);
    scene.pages.clear();
    platform::ScreenRenderer* renderer = platform::Screen::renderer();
    GtkWidget* group = nullptr;
    for (std::size_t tab = 0; tab < chooser.layoutVCs().size(); ++tab) {
        const auto& page = chooser.layoutVCs()[tab];
        const String mode = chooserTabMode(chooser, static_cast<int>(tab));
        GtkWidget* button = gtk_toggle_button_new_with_label(chooserTabTitle(chooser, mode).toUtf8().c_str());
        gtk_widget_set_name(button, ("LayoutTab-" + mode.toUtf8()).c_str());
        gtk_widget_set_hexpand(button, TRUE);
        // Linking each button to the one before puts them all in one group: GTK then keeps at most
        // one pressed, and a click on the pressed one does not release it.
        if (group) gtk_toggle_button_set_group(GTK_TOGGLE_BUTTON(button), GTK_TOGGLE_BUTTON(group));
        group = button;
        // The index travels with the button, and onChooserTabToggled reads it back to learn which
        // tab was meant.
        g_object_set_data(G_OBJECT(button), "kav-tab", GINT_TO_POINTER(static_cast<int>(tab)));
        g_signal_connect(button, "toggled", G_CALLBACK(onChooserTabToggled), root);
        gtk_box_append(GTK_BOX(scene.strip), button);
        scene.tabs.push_back(button);
        auto* content = renderer ? static_cast<GtkWidget*>(renderer->contentWidgetFor(*page)) : nullptr;
        // A stack accepts just a widget without a parent. Where there is no content, or it still
        // sits elsewhere, an empty label takes the place, so that each tab keeps a stack child of
        // its own.
        if (!content || gtk_widget_get_parent(content)) content = gtk_label_new("");
        gtk_widget_set_hexpand(content, TRUE);
        gtk_widget_set_vexpand(content, TRUE);
        // The child's name is the tab index as text, "0" for the first; syncNative selects the
        // visible page by that name.
        gtk_stack_add_named(GTK_STACK(scene.stack), content, std::to_string(tab).c_str());
        // Kept for comparing addresses in syncNative; the pointer is not followed and does not
        // keep the page alive.
        scene.pages.push_back(page.get());
    }
}

}  // namespace

// Builds the widgets on the first call and hands out the same root afterwards, until releaseNative
// lets go of it.
void* PageLayoutViewController::nativeContentWidget() {
    if (mNative) return mNative;
    GtkWidget* root = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_name(root, "kav-layout-chooser");
    auto* scene = new ChooserScene;
    scene->chooser = weak_from_this();
    scene->strip = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_add_css_class(scene->strip, "linked");
    gtk_widget_set_margin_start(scene->strip, 8);
    gtk_widget_set_margin_end(scene->strip, 8);
    gtk_widget_set_margin_top(scene->strip, 6);
    gtk_widget_set_margin_bottom(scene->strip, 6);
    scene->stack = gtk_stack_new();
    gtk_widget_set_vexpand(scene->stack, TRUE);
    gtk_box_append(GTK_BOX(root), scene->strip);
    gtk_box_append(GTK_BOX(root), scene->stack);
    // The root owns the scene from here on: GLib runs the deleter when the root is finalized, so
    // nothing else may delete it.
    g_object_set_data_full(G_OBJECT(root), "kav-chooser", scene, +[](gpointer data) { delete static_cast<ChooserScene*>(data); });
    // Told on every change of what it shows, for the window tests.
    platform::WidgetReport::watch(root, "layoutchooser", [root]() -> std::optional<platform::WidgetReport::Fields> {
        ChooserScene* scene = chooserSceneOf(root);
        return scene ? describeChooser(root, *scene) : std::nullopt;
    }, {.everyChange = true});
    // A new widget's reference is floating; sinking it makes it the chooser's own, which
    // releaseNative gives back. The member must be set before syncNative, which finds the scene
    // through it.
    mNative = g_object_ref_sink(root);
    syncNative();
    return mNative;
}

// Brings the widgets in line with the pages and the tab shown. Buttons and stack pages are rebuilt
// just when the list of pages differs, so a mere change of tab keeps the existing widgets.
void PageLayoutViewController::syncNative() {
    ChooserScene* scene = chooserSceneOf(mNative);
    if (!scene) return;
    auto* root = static_cast<GtkWidget*>(mNative);
    bool samePages = scene->pages.size() == mLayoutVCs.size();
    // The sizes are compared first, so the index is valid in both lists; the loop ends at the
    // first page that differs.
    for (std::size_t tab = 0; samePages && tab < mLayoutVCs.size(); ++tab) {
        samePages = scene->pages[tab] == mLayoutVCs[tab].get();
    }
    // Must be set before the rebuild and the button changes, and cleared after the last of them:
    // "toggled" is emitted synchronously, inside gtk_toggle_button_set_active.
    scene->syncing = true;
    if (!samePages) rebuildChooserTabs(root, *scene, *this);
    gtk_widget_set_visible(scene->strip, !tabStripHidden());
    for (std::size_t tab = 0; tab < scene->tabs.size(); ++tab) {
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(scene->tabs[tab]), static_cast<int>(tab) == mSelectedTab);
    }
    // With no tab shown (-1) every button is released and the stack is hidden; there is no child
    // named "-1" to ask for.
    gtk_widget_set_visible(scene->stack, mSelectedTab >= 0);
    if (mSelectedTab >= 0) gtk_stack_set_visible_child_name(GTK_STACK(scene->stack), std::to_string(mSelectedTab).c_str());
    scene->syncing = false;
}

// Gives back the chooser's reference. The root and its scene go once no other holder is left, and
// the cleared member makes the next nativeContentWidget call build anew.
void PageLayoutViewController::releaseNative() {
    if (mNative) g_object_unref(mNative);
    mNative = nullptr;
}

}  // namespace app
