// The GTK part of the search entry screen: the query field, the two option switches, the range
// button with its list, the special-character keys and the search button.

#include "search/SearchSelectViewController.h"

#include "context/Vedodurod.h"
#include "search/SearchRangeViewController.h"
#include "search/SpecialCharacterCell.h"
#include "search/SpecialCharactersFlowLayout.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <optional>
#include <string>

namespace app {

struct SearchSelectViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* entry = nullptr;
    GtkWidget* searchButton = nullptr;
    GtkWidget* rangeButton = nullptr;
    GtkWidget* rangePopover = nullptr;
    GtkWidget* rangeList = nullptr;
    std::weak_ptr<platform::Screen> owner;
    std::shared_ptr<SearchRangeViewController> range;
    /// This part itself, for work that may run after the screen is gone.
    std::weak_ptr<Native> self;

    ~Native() {
        if (root) g_object_unref(root);
    }

    std::shared_ptr<SearchSelectViewController> screen() const {
        return std::dynamic_pointer_cast<SearchSelectViewController>(owner.lock());
    }

    static void onChanged(GtkEditable* editable, gpointer data) {
        if (auto screen = static_cast<Native*>(data)->screen()) screen->textChanged(common::String::fromUtf8(gtk_editable_get_text(editable)));
    }
    static void onActivate(GtkWidget*, gpointer data) {
        if (auto screen = static_cast<Native*>(data)->screen()) screen->startSearch();
    }
    /// The field's own Escape, which the window leaves to a search field that holds text.
    static void onStopSearch(GtkSearchEntry*, gpointer data) {
        if (auto screen = static_cast<Native*>(data)->screen()) screen->escapePressed();
    }
    static void onWholeWords(GObject* sw, GParamSpec*, gpointer data) {
        if (auto screen = static_cast<Native*>(data)->screen()) screen->matchWholeWords = gtk_switch_get_active(GTK_SWITCH(sw));
    }
    static void onAccents(GObject* sw, GParamSpec*, gpointer data) {
        if (auto screen = static_cast<Native*>(data)->screen()) screen->matchAccents = gtk_switch_get_active(GTK_SWITCH(sw));
    }
    static void onRangeRow(GtkListBox*, GtkListBoxRow* row, gpointer data) {
        auto* native = static_cast<Native*>(data);
        if (native->range) native->range->rowPicked(static_cast<std::size_t>(gtk_list_box_row_get_index(row)));
        gtk_popover_popdown(GTK_POPOVER(native->rangePopover));
        if (auto screen = native->screen()) {
            platform::StatusReport::report("search-range-picked", {{"label", screen->rangeButtonText().toUtf8()},
                                                                   {"group", screen->searchGroup().toUtf8()}});
        }
    }
    /// Where the range rows are once laid out, for the window tests that click them.
    static void onRangeShown(GtkWidget*, gpointer data) {
        GtkWidget* list = static_cast<Native*>(data)->rangeList;
        platform::WidgetReport::watch(list, "search-range", [list]() -> std::optional<platform::WidgetReport::Fields> {
            platform::WidgetReport::Fields fields;
            int index = 0;
            for (GtkWidget* row = gtk_widget_get_first_child(list); row; row = gtk_widget_get_next_sibling(row)) {
                fields.push_back(platform::WidgetReport::widget("row-" + std::to_string(index++), row));
            }
            return fields;
        }, {.allDrawn = true});
    }
    /// The range list has closed (picked or not): the query field takes the keyboard back, so
    /// the reader types on where the query was left.
    /// It is taken once the popover has given the keyboard back to its button.
    static void onRangeClosed(GtkPopover*, gpointer data) {
        auto* native = static_cast<Native*>(data);
        g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, &Native::focusEntry, new std::weak_ptr<Native>(native->self),
                        [](gpointer weak) { delete static_cast<std::weak_ptr<Native>*>(weak); });
    }
    static gboolean focusEntry(gpointer data) {
        if (auto native = static_cast<std::weak_ptr<Native>*>(data)->lock()) {
            gtk_widget_grab_focus(native->entry);
            // The field's text part inside the search entry holds the focus.
            GtkRoot* root = gtk_widget_get_root(native->entry);
            GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
            const bool inField = focus && (focus == native->entry || gtk_widget_is_ancestor(focus, native->entry));
            platform::StatusReport::report("search-range-closed", {{"focus", inField ? "entry" : "other"}});
        }
        return G_SOURCE_REMOVE;
    }
    /// Where the controls are and which options are shown, for the window tests.
    std::optional<platform::WidgetReport::Fields> describe() const {
        auto shown = screen();
        if (!shown) return std::nullopt;
        const auto option = [](bool visible, bool on) { return std::string(!visible ? "hidden" : on ? "on" : "off"); };
        return platform::WidgetReport::Fields{
            platform::WidgetReport::widget("entry", entry), platform::WidgetReport::widget("range", rangeButton),
            platform::WidgetReport::widget("search", searchButton),
            platform::WidgetReport::value("words", option(shown->matchWholeWordsShown(), shown->matchWholeWords)),
            platform::WidgetReport::value("accents", option(shown->matchAccentsShown(), shown->matchAccents)),
            platform::WidgetReport::value("query", gtk_editable_get_text(GTK_EDITABLE(entry)))};
    }
    static void onKey(GtkButton* button, gpointer data) {
        auto* native = static_cast<Native*>(data);
        // The key text goes in at the cursor, in place of a selection; the focus stays.
        GtkEditable* editable = GTK_EDITABLE(native->entry);
        int start = 0;
        int end = 0;
        if (!gtk_editable_get_selection_bounds(editable, &start, &end)) start = end = gtk_editable_get_position(editable);
        const common::String text = common::String::fromUtf8(gtk_editable_get_text(editable));
        const common::String key = common::String::fromUtf8(gtk_button_get_label(button));
        // GTK counts characters; the edit counts UTF-16 units.
        const auto units = [&text](int characters) {
            const std::string utf8 = text.toUtf8();
            const char* at = g_utf8_offset_to_pointer(utf8.c_str(), characters);
            return common::String::fromUtf8(std::string_view(utf8.c_str(), static_cast<std::size_t>(at - utf8.c_str()))).length();
        };
        const auto edit = SpecialCharacterCell::insert(text, units(start), units(end), key);
        gtk_editable_set_text(editable, edit.text.toUtf8().c_str());
        const std::string before = edit.text.substring(0, edit.cursor).toUtf8();
        gtk_editable_set_position(editable, static_cast<int>(g_utf8_strlen(before.c_str(), -1)));
    }
};

namespace {

GtkWidget* optionRow(const common::String& label, bool active, bool shown, GCallback changed, gpointer data) {
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    GtkWidget* text = gtk_label_new(label.toUtf8().c_str());
    gtk_label_set_xalign(GTK_LABEL(text), 0);
    gtk_widget_set_hexpand(text, TRUE);
    GtkWidget* toggle = gtk_switch_new();
    gtk_switch_set_active(GTK_SWITCH(toggle), active);
    g_signal_connect(toggle, "notify::active", changed, data);
    // The switch is read by its words, once.
    gtk_accessible_update_relation(GTK_ACCESSIBLE(toggle), GTK_ACCESSIBLE_RELATION_LABELLED_BY, text, nullptr, -1);
    gtk_box_append(GTK_BOX(row), text);
    gtk_box_append(GTK_BOX(row), toggle);
    gtk_widget_set_visible(row, shown);
    return row;
}

}  // namespace

void* SearchSelectViewController::nativeContentWidget() {
    if (mNative) return mNative->root;
    if (!gtk_is_initialized()) return nullptr;
    auto native = std::make_shared<Native>();
    native->owner = weak_from_this();
    native->self = native;
    native->root = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
    g_object_ref_sink(native->root);
    for (auto margin : {gtk_widget_set_margin_start, gtk_widget_set_margin_end, gtk_widget_set_margin_top}) {
        margin(native->root, 16);
    }
    gtk_widget_set_direction(native->root, rizezivor->rightToLeftInterface ? GTK_TEXT_DIR_RTL : GTK_TEXT_DIR_LTR);

    native->entry = gtk_search_entry_new();
    g_object_set(native->entry, "placeholder-text", rizezivor->getSearchHint().toUtf8().c_str(), nullptr);
    // Named as its hint says, also once the reader has typed.
    platform::widgets::setAccessibleName(native->entry, rizezivor->getSearchHint().toUtf8());
    gtk_editable_set_text(GTK_EDITABLE(native->entry), fieldText.toUtf8().c_str());
    g_signal_connect(native->entry, "changed", G_CALLBACK(Native::onChanged), native.get());
    g_signal_connect(native->entry, "activate", G_CALLBACK(Native::onActivate), native.get());
    g_signal_connect(native->entry, "stop-search", G_CALLBACK(Native::onStopSearch), native.get());
    gtk_box_append(GTK_BOX(native->root), native->entry);

    // The special-character keys, a grid of equal squares (one row per row of input buttons).
    SpecialCharactersFlowLayout layout(specialCharacters);
    GtkWidget* keys = gtk_grid_new();
    for (std::size_t section = 0; section < specialCharacters.size(); ++section) {
        for (std::size_t item = 0; item < specialCharacters[section].size(); ++item) {
            const auto frame = layout.frameOf(section, item);
            GtkWidget* key = gtk_button_new_with_label(specialCharacters[section][item].toUtf8().c_str());
            gtk_widget_set_size_request(key, static_cast<int>(frame.width), static_cast<int>(frame.height));
            gtk_widget_set_focus_on_click(key, FALSE);
            g_signal_connect(key, "clicked", G_CALLBACK(Native::onKey), native.get());
            gtk_grid_attach(GTK_GRID(keys), key, static_cast<int>(item), static_cast<int>(section), 1, 1);
        }
    }
    gtk_box_append(GTK_BOX(native->root), keys);

    gtk_box_append(GTK_BOX(native->root), optionRow(rizezivor->getMatchWholeWordsTitle(), matchWholeWords,
                                                    mWholeWordsShown, G_CALLBACK(Native::onWholeWords), native.get()));
    gtk_box_append(GTK_BOX(native->root), optionRow(rizezivor->getMatchAccentsTitle(), matchAccents, mAccentsShown,
                                                    G_CALLBACK(Native::onAccents), native.get()));

    // The range chooser: a list in a popover under its button.
    native->range = std::make_shared<SearchRangeViewController>();
    native->range->searchSelectController =
        std::dynamic_pointer_cast<SearchSelectViewController>(shared_from_this());
    native->range->loadViewIfNeeded();
    native->rangeList = gtk_list_box_new();
    gtk_list_box_set_activate_on_single_click(GTK_LIST_BOX(native->rangeList), TRUE);
    for (const auto& label : native->range->tableData) {
        GtkWidget* row = gtk_label_new(label.toUtf8().c_str());
        gtk_widget_set_margin_top(row, 6);
        gtk_widget_set_margin_bottom(row, 6);
        gtk_list_box_append(GTK_LIST_BOX(native->rangeList), row);
    }
    g_signal_connect(native->rangeList, "row-activated", G_CALLBACK(Native::onRangeRow), native.get());
    native->rangePopover = gtk_popover_new();
    gtk_popover_set_child(GTK_POPOVER(native->rangePopover), native->rangeList);
    g_signal_connect(native->rangePopover, "map", G_CALLBACK(Native::onRangeShown), native.get());
    g_signal_connect(native->rangePopover, "closed", G_CALLBACK(Native::onRangeClosed), native.get());
    native->rangeButton = gtk_menu_button_new();
    gtk_menu_button_set_popover(GTK_MENU_BUTTON(native->rangeButton), native->rangePopover);

    native->searchButton = gtk_button_new_with_label(rizezivor->getSearchButtonTitle().toUtf8().c_str());
    gtk_widget_add_css_class(native->searchButton, "suggested-action");
    g_signal_connect(native->searchButton, "clicked", G_CALLBACK(Native::onActivate), native.get());
    GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_widget_set_hexpand(native->rangeButton, TRUE);
    gtk_box_append(GTK_BOX(buttons), native->rangeButton);
    gtk_box_append(GTK_BOX(buttons), native->searchButton);
    gtk_box_append(GTK_BOX(native->root), buttons);

    mNative = std::move(native);
    updateNative();
    gtk_widget_grab_focus(mNative->entry);
    // Once laid out, the field takes the keyboard, its text (a query opened again) selected so that
    // typing replaces it.
    std::weak_ptr<Native> weak = mNative;
    platform::widgets::afterFrames(mNative->entry, 1, [weak] {
        if (auto laidOut = weak.lock()) {
            gtk_widget_grab_focus(laidOut->entry);
            gtk_editable_select_region(GTK_EDITABLE(laidOut->entry), 0, -1);
        }
    });
    platform::WidgetReport::watch(mNative->root, "search-entry", [weak]() -> std::optional<platform::WidgetReport::Fields> {
        auto shown = weak.lock();
        return shown ? shown->describe() : std::nullopt;
    });
    return mNative->root;
}

void SearchSelectViewController::updateNative() {
    if (!mNative) return;
    gtk_widget_set_sensitive(mNative->searchButton, mSearchButtonEnabled);
    gtk_menu_button_set_label(GTK_MENU_BUTTON(mNative->rangeButton), mRangeButtonText.toUtf8().c_str());
    // The menu button's frame around its own button is a control to assistive technology too.
    platform::widgets::setAccessibleName(mNative->rangeButton, mRangeButtonText.toUtf8());
}

}  // namespace app
