/*
 * Builds the picker's GTK widgets once and turns their signals into three callbacks: text changed,
 * segment changed and row picked. Signals arrive at static handlers that get the object back from
 * the data pointer, so the destructor has to disconnect them before the object goes. The owner
 * answers the callbacks by pushing new rows, a spinner state or a not-found state through the
 * setters. The arrow keys move the list's own selection, which Enter in the search field then
 * reads. Segment changes made by the code itself are kept from the callback by mQuiet.
 */
#include "youversionscreens/YVPickerWidgets.h"

#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"
#include "shortcuts/ShortcutKeys.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>

namespace app {

using common::String;

namespace {

// Makes a one-line label that cuts long text with an ellipsis at its end instead of demanding more
// width. An xalign of 0 puts the text at the start, 0.5 in the middle and 1 at the end; a null
// string shows as empty.
GtkWidget* label(const String& text, bool bold, float xalign) {
    GtkWidget* made = gtk_label_new(nullptr);
    // Plain text: platform names never become markup.
    gtk_label_set_text(GTK_LABEL(made), text.isNull() ? "" : text.toUtf8().c_str());
    gtk_label_set_xalign(GTK_LABEL(made), xalign);
    gtk_label_set_ellipsize(GTK_LABEL(made), PANGO_ELLIPSIZE_END);
    if (bold) gtk_widget_add_css_class(made, "heading");
    return made;
}

GtkWidget* rowOf(const YVPickerWidgets::Row& row) {
    GtkWidget* box = gtk_box_new(row.stacked ? GTK_ORIENTATION_VERTICAL : GTK_ORIENTATION_HORIZONTAL, 2);
    gtk_widget_set_margin_start(box, 16);
    gtk_widget_set_margin_end(box, 16);
    gtk_widget_set_margin_top(box, 8);
    gtk_widget_set_margin_bottom(box, 8);
    GtkWidget* first = label(row.first, row.stacked, 0);
    // In the side-by-side form the first label takes all spare width, which pushes the second to
    // the far edge.
    gtk_widget_set_hexpand(first, TRUE);
    gtk_box_append(GTK_BOX(box), first);
    GtkWidget* second = label(row.second, false, row.stacked ? 0 : 1);
    if (!row.stacked) gtk_widget_add_css_class(second, "dim-label");
    gtk_box_append(GTK_BOX(box), second);
    return box;
}

}  // namespace

YVPickerWidgets::YVPickerWidgets(const String& placeholder, const String& notFound,
                                 const std::vector<String>& segments, Callbacks callbacks)
    : mCallbacks(std::move(callbacks)) {
    GtkWidget* root = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
    gtk_widget_set_margin_top(root, 8);
    // The picker's one owned widget reference. The other widget pointers are borrowed from this
    // tree and stay valid as long as it does.
    mRoot = g_object_ref_sink(root);
    GtkWidget* heading = label(String(u""), true, 0);
    gtk_widget_add_css_class(heading, "title-2");
    gtk_widget_set_margin_start(heading, 16);
    // Hidden until setHeading gets a text, so that an unused heading takes no room.
    gtk_widget_set_visible(heading, FALSE);
    gtk_box_append(GTK_BOX(root), heading);
    mHeading = heading;

    GtkWidget* entry = gtk_search_entry_new();
    g_object_set(entry, "placeholder-text", placeholder.toUtf8().c_str(), nullptr);
    // Named as its hint says, also once the reader has typed.
    platform::widgets::setAccessibleName(entry, placeholder.toUtf8());
    gtk_widget_set_margin_start(entry, 16);
    gtk_widget_set_margin_end(entry, 16);
    gtk_widget_set_name(entry, "YVSearch");
    // The captureless lambda gives GTK a plain C function with the signal's own signature and
    // forwards to the private handler, which takes void pointers to keep GTK types out of the
    // header.
    g_signal_connect(entry, "search-changed", G_CALLBACK(+[](GtkSearchEntry* e, gpointer d) { onChanged(e, d); }), this);
    g_signal_connect(entry, "stop-search", G_CALLBACK(+[](GtkSearchEntry* e, gpointer d) { onStop(e, d); }), this);
    g_signal_connect(entry, "activate", G_CALLBACK(+[](GtkSearchEntry* e, gpointer d) { onActivate(e, d); }), this);
    GtkEventController* keys = gtk_event_controller_key_new();
    g_signal_connect(keys, "key-pressed",
                     G_CALLBACK(+[](GtkEventControllerKey* c, guint k, guint code, GdkModifierType s, gpointer d) -> gboolean {
                         return onKey(c, k, code, s, d);
                     }),
                     this);
    // The widget takes over the controller's reference, so the controller is not released here.
    gtk_widget_add_controller(entry, keys);
    // The window tests hear when the field has the keyboard: typing goes there from then on.
    GtkEventController* focus = gtk_event_controller_focus_new();
    // The swapped connection passes the picker as the first argument, which is why the lambda can
    // take just that one.
    g_signal_connect_swapped(focus, "enter", G_CALLBACK(+[](gpointer d) {
                                 auto* self = static_cast<YVPickerWidgets*>(d);
                                 self->mSearchHasKeyboard = true;
                                 self->reportRows();
                             }),
                             this);
    g_signal_connect_swapped(focus, "leave", G_CALLBACK(+[](gpointer d) {
                                 static_cast<YVPickerWidgets*>(d)->mSearchHasKeyboard = false;
                             }),
                             this);
    gtk_widget_add_controller(entry, focus);
    // The field has the keyboard as soon as the picker is shown.
    // It is taken once the page has settled (a pushed page is mapped before it is shown).
    g_signal_connect(entry, "map", G_CALLBACK(+[](GtkWidget* shown, gpointer) {
                         // The idle call owns a reference to the field, released by g_object_unref
                         // when the source is removed, so the field outlasts the wait. It checks
                         // again that the field is mapped, as the page may have been hidden
                         // meanwhile. Neither callback uses the picker, so both may run after its
                         // destruction.
                         g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, +[](gpointer field) -> gboolean {
                                             if (gtk_widget_get_mapped(GTK_WIDGET(field))) gtk_widget_grab_focus(GTK_WIDGET(field));
                                             return G_SOURCE_REMOVE;
                                         },
                                         g_object_ref(shown), g_object_unref);
                     }),
                     nullptr);
    gtk_box_append(GTK_BOX(root), entry);
    mEntry = entry;

    if (!segments.empty()) {
        GtkWidget* strip = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
        gtk_widget_add_css_class(strip, "linked");
        gtk_widget_set_halign(strip, GTK_ALIGN_CENTER);
        GtkToggleButton* group = nullptr;
        for (const auto& title : segments) {
            GtkWidget* button = gtk_toggle_button_new_with_label(title.toUtf8().c_str());
            gtk_widget_set_name(button, ("YVSegment" + std::to_string(mSegments.size())).c_str());
            // Joining each later button to the first makes them exclusive: turning one on turns
            // the others off.
            if (group) gtk_toggle_button_set_group(GTK_TOGGLE_BUTTON(button), group);
            group = group ? group : GTK_TOGGLE_BUTTON(button);
            // Tab reaches the segments; a click leaves the keyboard in the search field.
            gtk_widget_set_focus_on_click(button, FALSE);
            g_signal_connect(button, "toggled", G_CALLBACK(+[](GtkToggleButton* b, gpointer d) { onSegment(b, d); }), this);
            gtk_box_append(GTK_BOX(strip), button);
            mSegments.push_back(button);
        }
        // The toggled handler is already connected, so without this flag turning on the first
        // segment would call segmentChanged from inside the constructor.
        mQuiet = true;
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(mSegments.front()), TRUE);
        mQuiet = false;
        gtk_box_append(GTK_BOX(root), strip);
    }

    GtkWidget* spinner = gtk_spinner_new();
    gtk_widget_set_size_request(spinner, 32, 32);
    gtk_widget_set_visible(spinner, FALSE);
    gtk_box_append(GTK_BOX(root), spinner);
    mSpinner = spinner;

    GtkWidget* list = gtk_list_box_new();
    gtk_list_box_set_selection_mode(GTK_LIST_BOX(list), GTK_SELECTION_SINGLE);
    gtk_list_box_set_activate_on_single_click(GTK_LIST_BOX(list), TRUE);
    gtk_widget_add_css_class(list, "navigation-sidebar");
    g_signal_connect(list, "row-activated",
                     G_CALLBACK(+[](GtkListBox* l, GtkListBoxRow* r, gpointer d) { onRowActivated(l, r, d); }), this);
    GtkWidget* scroller = gtk_scrolled_window_new();
    // There is no sideways scrolling; rows have to fit the width, which their ellipsized labels
    // allow.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scroller), list);
    // moveChoice reads this adjustment back from the list to scroll the chosen row into view.
    gtk_list_box_set_adjustment(GTK_LIST_BOX(list), gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scroller)));
    gtk_widget_set_vexpand(scroller, TRUE);
    gtk_box_append(GTK_BOX(root), scroller);
    mList = list;

    GtkWidget* none = label(notFound, false, 0.5);
    gtk_widget_set_size_request(none, -1, 44);
    gtk_widget_set_visible(none, FALSE);
    gtk_box_append(GTK_BOX(root), none);
    mNoResults = none;
}

// The widget tree can outlive the picker when its page still holds a reference, so each handler
// that carries this object as its data is cut first. That has to precede the release of mRoot,
// which may destroy the entry, the list and the buttons.
YVPickerWidgets::~YVPickerWidgets() {
    if (mRoot) {
        g_signal_handlers_disconnect_by_data(mEntry, this);
        g_signal_handlers_disconnect_by_data(mList, this);
        for (void* button : mSegments) g_signal_handlers_disconnect_by_data(button, this);
        // The field's key and focus controllers outlive this object with the widget (its focus
        // leaves when the page is taken down): they call it no more.
        GListModel* controllers = gtk_widget_observe_controllers(GTK_WIDGET(mEntry));
        for (guint i = 0; i < g_list_model_get_n_items(controllers); ++i) {
            auto* controller = G_OBJECT(g_list_model_get_item(controllers, i));
            g_signal_handlers_disconnect_by_data(controller, this);
            g_object_unref(controller);
        }
        g_object_unref(controllers);
        g_object_unref(mRoot);
    }
}

// Gives the GtkListBoxRow that the list put around the content, not the box made by rowOf.
void* YVPickerWidgets::rowWidget(std::size_t index) const {
    return gtk_list_box_get_row_at_index(GTK_LIST_BOX(mList), static_cast<int>(index));
}

int YVPickerWidgets::chosenRow() const {
    GtkListBoxRow* row = gtk_list_box_get_selected_row(GTK_LIST_BOX(mList));
    return row ? gtk_list_box_row_get_index(row) : -1;
}

void YVPickerWidgets::setHeading(const String& text) {
    gtk_label_set_text(GTK_LABEL(mHeading), text.isNull() ? "" : text.toUtf8().c_str());
    gtk_widget_set_visible(GTK_WIDGET(mHeading), !text.isNull() && !text.isEmpty());
}

// Comparing first keeps the reader's chosen row and scroll position when an update brings the same
// rows. A real change removes every row and with it the selection, so chosenRow gives -1 until a
// row is chosen again.
void YVPickerWidgets::setRows(const std::vector<Row>& rows) {
    const bool same = rows.size() == mRows.size() &&
                      std::equal(rows.begin(), rows.end(), mRows.begin(), [](const Row& a, const Row& b) {
                          return a.first == b.first && a.second == b.second && a.stacked == b.stacked;
                      });
    if (same) return;
    mRows = rows;
    while (GtkWidget* old = gtk_widget_get_first_child(GTK_WIDGET(mList))) gtk_list_box_remove(GTK_LIST_BOX(mList), old);
    for (const auto& row : rows) {
        GtkWidget* content = rowOf(row);
        gtk_list_box_append(GTK_LIST_BOX(mList), content);
        // The list's row around it takes the keyboard: it is read by the row's words.
        const std::string second = row.second.toUtf8();
        // Appending wraps the content in a list row, so the parent exists only after the append.
        // Texts "A" and "B" are read as "A, B"; with an empty second text just "A" is read.
        platform::widgets::setAccessibleName(gtk_widget_get_parent(content),
                                             row.first.toUtf8() + (second.empty() ? "" : ", " + second));
    }
    reportRows();
}

void YVPickerWidgets::reportRows() const {
    // With status reports on (the window tests), the rows' first lines as the list now holds them.
    if (!platform::StatusReport::enabled()) return;
    std::string shown;
    // Rows with the first lines "A" and "B" are reported as "A|B"; an empty list gives an empty
    // string.
    for (const auto& row : mRows) shown.append(shown.empty() ? "" : "|").append(row.first.toUtf8());
    platform::StatusReport::report("yvpicker", {{"segments", std::to_string(mSegments.size())},
                                                {"query", gtk_editable_get_text(GTK_EDITABLE(mEntry))},
                                                {"rows", shown},
                                                {"keyboard", mSearchHasKeyboard ? "search" : ""}});
}

void YVPickerWidgets::setSpinning(bool spinning) {
    gtk_widget_set_visible(GTK_WIDGET(mSpinner), spinning);
    if (spinning) {
        gtk_spinner_start(GTK_SPINNER(mSpinner));
    } else {
        gtk_spinner_stop(GTK_SPINNER(mSpinner));
    }
}

void YVPickerWidgets::setNoResults(bool shown) { gtk_widget_set_visible(GTK_WIDGET(mNoResults), shown); }

void YVPickerWidgets::setSegment(int segment) {
    // The negative test comes before the cast, which would turn -1 into a huge index. With no
    // segments each value is out of range, so the call does nothing.
    if (segment < 0 || static_cast<std::size_t>(segment) >= mSegments.size()) return;
    // GTK emits toggled inside the set_active call, so raising the flag around that call is enough
    // to keep segmentChanged silent.
    mQuiet = true;
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(mSegments[static_cast<std::size_t>(segment)]), TRUE);
    mQuiet = false;
}

void YVPickerWidgets::onChanged(void* editable, void* data) {
    auto* self = static_cast<YVPickerWidgets*>(data);
    // Callbacks are optional; calling an empty std::function would throw, so each handler tests
    // its own first.
    if (self->mCallbacks.textChanged) {
        self->mCallbacks.textChanged(String::fromUtf8(gtk_editable_get_text(GTK_EDITABLE(editable))));
    }
}

// Emptying the field makes the entry emit search-changed, so onChanged passes the empty text on
// without a direct call here.
void YVPickerWidgets::onStop(void* entry, void*) { gtk_editable_set_text(GTK_EDITABLE(entry), ""); }

void YVPickerWidgets::onActivate(void*, void* data) {
    auto* self = static_cast<YVPickerWidgets*>(data);
    const int chosen = self->chosenRow();
    // Enter does nothing until a row is chosen, so typing a query and pressing Enter does not pick
    // the first match by itself.
    if (chosen >= 0 && self->mCallbacks.rowPicked) self->mCallbacks.rowPicked(static_cast<std::size_t>(chosen));
}

void YVPickerWidgets::onRowActivated(void*, void* row, void* data) {
    auto* self = static_cast<YVPickerWidgets*>(data);
    if (self->mCallbacks.rowPicked) {
        self->mCallbacks.rowPicked(static_cast<std::size_t>(gtk_list_box_row_get_index(GTK_LIST_BOX_ROW(row))));
    }
}

void YVPickerWidgets::onSegment(void* button, void* data) {
    auto* self = static_cast<YVPickerWidgets*>(data);
    // One click on another segment emits toggled twice, once for the button going off and once for
    // the one going on. Going from segment 0 to 1, the inactive button 0 is dropped here and only
    // index 1 is reported.
    if (self->mQuiet || !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button))) return;
    for (std::size_t i = 0; i < self->mSegments.size(); ++i) {
        if (self->mSegments[i] == button && self->mCallbacks.segmentChanged) {
            self->mCallbacks.segmentChanged(static_cast<int>(i));
        }
    }
}

// TRUE ends the handling of the key, so it does not act elsewhere as well; FALSE lets other keys
// go on as usual.
int YVPickerWidgets::onKey(void*, unsigned keyval, unsigned, unsigned state, void* data) {
    auto* self = static_cast<YVPickerWidgets*>(data);
    if (ShortcutKeys::matches(ShortcutAction::PickerRowNext, keyval, state)) {
        self->moveChoice(1);
        return TRUE;
    }
    if (ShortcutKeys::matches(ShortcutAction::PickerRowPrevious, keyval, state)) {
        self->moveChoice(-1);
        return TRUE;
    }
    return FALSE;
}

void YVPickerWidgets::moveChoice(int step) {
    const int count = static_cast<int>(mRows.size());
    // With no rows the clamp below would get an upper bound of -1, under its lower bound, which
    // std::clamp does not allow.
    if (count == 0) return;
    int next = chosenRow() + step;
    // With nothing chosen, Down starts at the first row and Up at the last. Otherwise the ends
    // hold without wrapping: in five rows, Down on index 4 gives 5, which is clamped back to 4.
    if (chosenRow() < 0) next = step > 0 ? 0 : count - 1;
    next = std::clamp(next, 0, count - 1);
    GtkListBoxRow* row = gtk_list_box_get_row_at_index(GTK_LIST_BOX(mList), next);
    // Selecting does not activate the row, so moving with the arrows does not call rowPicked.
    gtk_list_box_select_row(GTK_LIST_BOX(mList), row);
    // The chosen row is scrolled into view; the keyboard stays in the field.
    GtkAdjustment* scroll = gtk_list_box_get_adjustment(GTK_LIST_BOX(mList));
    graphene_rect_t bounds;
    if (scroll && gtk_widget_compute_bounds(GTK_WIDGET(row), GTK_WIDGET(mList), &bounds)) {
        // Scrolls only as far as needed. With a page 200 high at position 0, a row from 240 to 280
        // moves the position to 80; a row already in view moves nothing.
        gtk_adjustment_clamp_page(scroll, bounds.origin.y, bounds.origin.y + bounds.size.height);
    }
}

}  // namespace app
