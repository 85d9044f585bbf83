// The GTK part of the song selector: the order switch (two linked toggle buttons) on its bar
// over the scrolled list of songs, each row its number and title. The test build reports the
// order shown and where the first rows are drawn.

#include "songbook/SongListViewController.h"

#include "platform/ui/WidgetReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <optional>
#include <sstream>

namespace app {

namespace widgets = platform::widgets;

namespace {
/// Rows reported to the tests: the first ones are enough to find songs by.
constexpr int kReportedSongRows = 12;
}  // namespace

struct SongListViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* list = nullptr;
    GtkWidget* back = nullptr;
    GtkWidget* segments[2] = {nullptr, nullptr};
    GtkCssProvider* css = nullptr;
    bool updatingSwitch = false;

    ~Native() {
        if (css) {
            gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css));
            g_object_unref(css);
        }
        if (root) g_object_unref(root);
    }
};

void* SongListViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    Native& native = *mNative;
    native.root = GTK_WIDGET(g_object_ref_sink(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)));
    gtk_widget_set_name(native.root, "SongList");
    gtk_widget_add_css_class(native.root, "kav-song-list");
    gtk_widget_set_hexpand(native.root, TRUE);
    gtk_widget_set_vexpand(native.root, TRUE);
    GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_add_css_class(bar, "kav-song-bar");
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    // The way back, at the bar's leading edge as a header bar has it.
    native.back = gtk_button_new_from_icon_name("go-previous-symbolic");
    gtk_widget_set_name(native.back, "songListBack");
    gtk_widget_add_css_class(native.back, "flat");
    gtk_widget_add_css_class(native.back, "kav-song-back");
    gtk_widget_set_valign(native.back, GTK_ALIGN_CENTER);
    gtk_widget_set_margin_start(native.back, 6);
    widgets::setAccessibleName(native.back, "Back", BackTip.toUtf8());
    widgets::onClicked(native.back, [weak] {
        if (auto screen = std::dynamic_pointer_cast<SongListViewController>(weak.lock())) screen->backPressed();
    });
    gtk_box_append(GTK_BOX(bar), native.back);
    GtkWidget* segments = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_add_css_class(segments, "linked");
    gtk_widget_set_hexpand(segments, TRUE);
    gtk_widget_set_halign(segments, GTK_ALIGN_CENTER);
    gtk_widget_set_margin_top(segments, 6);
    gtk_widget_set_margin_bottom(segments, 6);
    for (int segment = 0; segment < 2; ++segment) {
        GtkWidget* button = gtk_toggle_button_new_with_label(segmentCaptions[segment].toUtf8().c_str());
        gtk_widget_set_name(button, segment == 0 ? "songListByNumber" : "songListByTitle");
        gtk_widget_add_css_class(button, "kav-song-segment");
        if (segment > 0) gtk_toggle_button_set_group(GTK_TOGGLE_BUTTON(button), GTK_TOGGLE_BUTTON(native.segments[0]));
        native.segments[segment] = button;
        gtk_box_append(GTK_BOX(segments), button);
        widgets::onClicked(button, [weak, segment] {
            auto screen = std::dynamic_pointer_cast<SongListViewController>(weak.lock());
            if (screen && screen->mNative && !screen->mNative->updatingSwitch) screen->songListValueChanged(segment);
        });
    }
    gtk_box_append(GTK_BOX(bar), segments);
    gtk_box_append(GTK_BOX(native.root), bar);
    GtkWidget* scroller = gtk_scrolled_window_new();
    gtk_widget_set_vexpand(scroller, TRUE);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    native.list = gtk_list_box_new();
    gtk_widget_set_name(native.list, "songListTable");
    gtk_list_box_set_selection_mode(GTK_LIST_BOX(native.list), GTK_SELECTION_NONE);
    gtk_list_box_set_activate_on_single_click(GTK_LIST_BOX(native.list), TRUE);
    auto* boxed = new std::weak_ptr<platform::Screen>(weak);
    g_signal_connect_data(
        native.list, "row-activated", G_CALLBACK(+[](GtkListBox*, GtkListBoxRow* row, gpointer data) {
            auto screen = std::dynamic_pointer_cast<SongListViewController>(
                static_cast<std::weak_ptr<platform::Screen>*>(data)->lock());
            if (screen) screen->didSelectRow(gtk_list_box_row_get_index(row));
        }),
        boxed, +[](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<platform::Screen>*>(data); },
        G_CONNECT_DEFAULT);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scroller), native.list);
    gtk_box_append(GTK_BOX(native.root), scroller);
    native.css = gtk_css_provider_new();
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(native.css),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    redraw();
    return native.root;
}

void SongListViewController::redraw() {
    if (!mNative || !mNative->list) return;
    Native& native = *mNative;
    native.updatingSwitch = true;
    for (int segment = 0; segment < 2; ++segment) {
        gtk_button_set_label(GTK_BUTTON(native.segments[segment]), segmentCaptions[segment].toUtf8().c_str());
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(native.segments[segment]), segment == mSelectedSegment);
    }
    native.updatingSwitch = false;
    while (GtkWidget* child = gtk_widget_get_first_child(native.list)) gtk_list_box_remove(GTK_LIST_BOX(native.list), child);
    std::ostringstream css;
    css << ".kav-song-list, .kav-song-list list {" << widgets::cssColor("background-color", viewBackgroundColor) << " }\n"
        << ".kav-song-bar {" << widgets::cssColor("background-color", barBackgroundColor) << " }\n"
        << ".kav-song-back {" << widgets::cssColor("color", switchTintColor) << " }\n"
        << ".kav-song-segment { background-image: none;" << widgets::cssColor("background-color", switchBackgroundColor)
        << widgets::cssColor("color", switchTintColor) << widgets::cssFont(segmentFont) << " }\n"
        // The chosen segment is filled with the tint, as a segmented switch shows it.
        << ".kav-song-segment:checked {" << widgets::cssColor("background-color", switchTintColor)
        << widgets::cssColor("color", switchBackgroundColor) << " }\n";
    for (int row = 0; row < numberOfRows(); ++row) {
        const SongListTableViewCell cell = cellForRow(row);
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
        gtk_widget_set_margin_start(box, 12);
        gtk_widget_set_margin_end(box, 12);
        gtk_widget_set_margin_top(box, 6);
        gtk_widget_set_margin_bottom(box, 6);
        GtkWidget* number = gtk_label_new(cell.songNumber.text.toUtf8().c_str());
        gtk_widget_set_size_request(number, 56, -1);
        gtk_label_set_xalign(GTK_LABEL(number), 0.5f);
        GtkWidget* title = gtk_label_new(cell.songTitle.text.toUtf8().c_str());
        gtk_label_set_xalign(GTK_LABEL(title), cell.songTitle.alignRight ? 1.0f : 0.0f);
        gtk_label_set_wrap(GTK_LABEL(title), TRUE);
        gtk_widget_set_hexpand(title, TRUE);
        const std::string name = "kav-song-" + std::to_string(row);
        gtk_widget_add_css_class(number, (name + "-number").c_str());
        gtk_widget_add_css_class(title, (name + "-title").c_str());
        css << "." << name << "-number {" << widgets::cssColor("color", cell.songNumber.textColor)
            << widgets::cssFont(cell.songNumber.font) << " }\n." << name << "-title {"
            << widgets::cssColor("color", cell.songTitle.textColor) << widgets::cssFont(cell.songTitle.font) << " }\n";
        gtk_box_append(GTK_BOX(box), number);
        gtk_box_append(GTK_BOX(box), title);
        GtkWidget* listRow = gtk_list_box_row_new();
        gtk_widget_set_name(listRow, cell.accessibilityIdentifier.c_str());
        gtk_list_box_row_set_child(GTK_LIST_BOX_ROW(listRow), box);
        gtk_list_box_append(GTK_LIST_BOX(native.list), listRow);
    }
    gtk_css_provider_load_from_data(native.css, css.str().c_str(), -1);
    // The order, the two order buttons and the first rows, once the list has settled; for the
    // window tests.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    platform::WidgetReport::watch(native.list, "song-list", [weak]() -> std::optional<platform::WidgetReport::Fields> {
        using platform::WidgetReport;
        auto screen = std::dynamic_pointer_cast<SongListViewController>(weak.lock());
        if (!screen || !screen->mNative) return std::nullopt;
        WidgetReport::Fields fields{WidgetReport::value("order", screen->selectedSegment() == 0 ? "number" : "title"),
                                    WidgetReport::value("songs", std::to_string(screen->numberOfRows())),
                                    WidgetReport::widget("by-number", screen->mNative->segments[0]),
                                    WidgetReport::widget("by-title", screen->mNative->segments[1]),
                                    WidgetReport::widget("back", screen->mNative->back)};
        int row = 0;
        for (GtkWidget* child = gtk_widget_get_first_child(screen->mNative->list); child && row < kReportedSongRows;
             child = gtk_widget_get_next_sibling(child), ++row) {
            const SongListTableViewCell cell = screen->cellForRow(row);
            fields.push_back(WidgetReport::widget("row-" + std::to_string(row), child));
            fields.push_back(WidgetReport::value("number-" + std::to_string(row), cell.songNumber.text.toUtf8()));
            fields.push_back(WidgetReport::value("title-" + std::to_string(row), cell.songTitle.text.toUtf8()));
        }
        return fields;
    }, {.stillFrames = 3});
}

}  // namespace app
