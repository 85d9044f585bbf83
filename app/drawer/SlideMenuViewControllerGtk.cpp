// The GTK part of the drawer: the menu as a column of rows along the leading edge and the empty
// space beside it, whose click closes the drawer. Rows are drawn from the menu's data source on
// every reload; built-in icons the app has no picture for are the desktop's symbolic icons. The
// test build reports where each item row is drawn.

#include "drawer/SlideMenuViewController.h"

#include "drawer/SlideMenuSeparatorTableViewCell.h"
#include "drawer/SlideMenuTableViewCell.h"
#include "drawer/SlideMenuTitleTableViewCell.h"
#include "platform/ui/GtkImageTexture.h"
#include "platform/ui/WidgetReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace app {

namespace widgets = platform::widgets;

namespace {

// Used twice, as the width asked for by the scrolling table and by every row's content, so the two
// must stay equal.
constexpr int kDrawerWidth = 280;

/// The desktop icon for a built-in row's picture name.
const char* drawerIconName(const std::string& picture) {
    // Names are matched exactly, so a picture name missing here finds no icon: "ic_search" gives
    // "system-search-symbolic", "search" gives null.
    static const std::pair<const char*, const char*> kIcons[] = {
        {"ic_person", "avatar-default-symbolic"},
        {"ic_action_home", "go-home-symbolic"},
        {"ic_search", "system-search-symbolic"},
        {"ic_menu_book", "view-dual-symbolic"},
        {"ic_history", "document-open-recent-symbolic"},
        {"ic_action_bookmark", "user-bookmarks-symbolic"},
        {"ic_note_add", "document-edit-symbolic"},
        {"ic_highlight", "find-location-symbolic"},
        {"ic_share", "send-to-symbolic"},
        {"ic_download", "folder-download-symbolic"},
        {"ic_plan", "x-office-calendar-symbolic"},
        {"ic_tour", "help-browser-symbolic"},
        {"ic_action_settings", "preferences-system-symbolic"},
        {"ic_action_font_bigger", "preferences-desktop-font-symbolic"},
        {"ic_right", "view-refresh-symbolic"},
        {"ic_info", "help-about-symbolic"},
    };
    for (const auto& [name, icon] : kIcons) {
        if (picture == name) return icon;
    }
    // Null is an ordinary answer: itemRow then puts an empty image in front of the label.
    return nullptr;
}

// The caller owns the returned texture and must release it once a widget has taken it; both
// callers also allow for null.
GdkTexture* drawerTexture(const platform::Image& image) { return platform::newTextureOf(image); }

}  // namespace

// The widgets and style rules of one drawer. Only root and css are references held here; list and
// scroller belong to the tree under root and must not be released separately. places has one entry
// per list row in list order, and items points into it by index, so redraw clears and refills both
// together.
struct SlideMenuViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* list = nullptr;
    GtkWidget* scroller = nullptr;
    // Holds the rules of all rows drawn now; redraw replaces its whole text rather than adding to
    // it.
    GtkCssProvider* css = nullptr;
    /// The place in the menu of each row drawn, and the item rows' widgets.
    std::vector<std::pair<int, int>> places;
    // The number is the row's index in places, not its position among the items.
    std::vector<std::pair<GtkWidget*, std::size_t>> items;

    // The display keeps its own reference to the provider, so it has to be removed there as well
    // as released, or the rules would stay in force after the drawer is gone. Releasing root lets
    // go of the reference taken when the tree was built.
    ~Native() {
        if (css) {
            gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css));
            g_object_unref(css);
        }
        if (root) g_object_unref(root);
    }

    // Builds the content of one item row and appends its style rules to the caller's text. The
    // index must be the one the row will have in places, since it makes the class name unique.
    // Nothing is coloured until redraw loads the collected rules.
    GtkWidget* itemRow(const SlideMenuTableViewCell& cell, std::size_t index, std::ostringstream& rules) const {
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 16);
        gtk_widget_set_margin_start(box, 16);
        gtk_widget_set_margin_end(box, 16);
        GtkWidget* image = nullptr;
        // The cell's own picture comes first. The icon name is looked up only when the cell has no
        // picture at all, so a picture that yields no texture ends in the empty image and not in
        // an icon.
        if (cell.slideCellImage->image) {
            if (GdkTexture* texture = drawerTexture(*cell.slideCellImage->image)) {
                image = gtk_image_new_from_paintable(GDK_PAINTABLE(texture));
                // The image widget holds its own reference by now, so the one from drawerTexture
                // is given back.
                g_object_unref(texture);
            }
        } else if (const char* icon = drawerIconName(cell.iconName)) {
            image = gtk_image_new_from_icon_name(icon);
        }
        // The empty image takes the same 24 pixels as a picture, so the labels line up: each
        // starts 16 + 24 + 16 = 56 pixels from the row's edge.
        if (!image) image = gtk_image_new();
        gtk_image_set_pixel_size(GTK_IMAGE(image), 24);
        gtk_box_append(GTK_BOX(box), image);
        GtkWidget* label = gtk_label_new(cell.slideCellLabel->text.toUtf8().c_str());
        gtk_label_set_xalign(GTK_LABEL(label), 0);
        // The table never scrolls sideways, so a long text is cut with an ellipsis instead of
        // pushing the row wider.
        gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
        gtk_widget_set_hexpand(label, TRUE);
        gtk_box_append(GTK_BOX(box), label);
        const std::string name = "kav-drawer-row-" + std::to_string(index);
        // The rules apply to the whole display, so each row needs a class of its own: index 3
        // gives "kav-drawer-row-3", and its colours and font touch no other row.
        gtk_widget_add_css_class(box, name.c_str());
        // The label inherits colour and font from the box. The second rule gives the image its own
        // colour, which is what symbolic icons are painted in.
        rules << "." << name << " {" << widgets::cssColor("color", cell.textColor) << widgets::cssFont(cell.slideCellLabel->font)
              << " }\n." << name << " image {" << widgets::cssColor("color", cell.slideCellImage->tintColor) << " }\n";
        return box;
    }
};

// Builds the widget tree on the first call and returns the same root afterwards, still owned by
// mNative. The first redraw comes last because it needs both the list and the style provider.
void* SlideMenuViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    // Comes before mNative is made, so a redraw asked for while the view loads returns at once;
    // the redraw at the end of this method then draws the menu.
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    Native& native = *mNative;
    // A new widget starts with a floating reference. Sinking it makes Native an owner, so the tree
    // survives being taken out of its parent.
    native.root = GTK_WIDGET(g_object_ref_sink(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0)));
    gtk_widget_set_name(native.root, "SlideMenu");
    native.scroller = gtk_scrolled_window_new();
    gtk_widget_set_size_request(native.scroller, kDrawerWidth, -1);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(native.scroller), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_widget_add_css_class(native.scroller, "kav-drawer-table");
    native.list = gtk_list_box_new();
    gtk_widget_set_name(native.list, "slideMenuTable");
    // Rows are commands, not choices: none stays selected, and one click activates.
    gtk_list_box_set_selection_mode(GTK_LIST_BOX(native.list), GTK_SELECTION_NONE);
    gtk_list_box_set_activate_on_single_click(GTK_LIST_BOX(native.list), TRUE);
    // Keeps the list as tall as its rows; the area below is the scroller's, which redraw paints in
    // the same colour.
    gtk_widget_set_valign(native.list, GTK_ALIGN_START);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(native.scroller), native.list);
    gtk_box_append(GTK_BOX(native.root), native.scroller);
    GtkWidget* empty = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_name(empty, "slideMenuEmptySpace");
    // The box has no child to give it a size, so it must expand both ways to offer an area that
    // can be clicked.
    gtk_widget_set_hexpand(empty, TRUE);
    gtk_widget_set_vexpand(empty, TRUE);
    gtk_box_append(GTK_BOX(native.root), empty);

    std::weak_ptr<platform::Screen> weak = weak_from_this();
    // The handler gets a weak pointer on the heap, deleted by the closure's destroy function. A
    // strong one would let the screen and its widgets keep each other alive, and ~Native would
    // never run.
    auto* boxedTap = new std::weak_ptr<platform::Screen>(weak);
    GtkGesture* click = gtk_gesture_click_new();
    g_signal_connect_data(
        click, "released", G_CALLBACK(+[](GtkGestureClick*, int, double, double, gpointer data) {
            auto screen = static_cast<std::weak_ptr<platform::Screen>*>(data)->lock();
            if (auto drawer = std::dynamic_pointer_cast<SlideMenuViewController>(screen)) drawer->emptySpaceTap();
        }),
        boxedTap, +[](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<platform::Screen>*>(data); },
        G_CONNECT_DEFAULT);
    // The widget takes ownership of the gesture here, so it is not released separately.
    gtk_widget_add_controller(empty, GTK_EVENT_CONTROLLER(click));

    // A second box, because each closure deletes the one it was given; a shared box would be
    // deleted twice.
    auto* boxedRow = new std::weak_ptr<platform::Screen>(weak);
    g_signal_connect_data(
        native.list, "row-activated", G_CALLBACK(+[](GtkListBox*, GtkListBoxRow* row, gpointer data) {
            auto drawer = std::dynamic_pointer_cast<SlideMenuViewController>(
                static_cast<std::weak_ptr<platform::Screen>*>(data)->lock());
            if (!drawer || !drawer->mNative) return;
            // List position and places index agree because redraw appends to both in the same
            // step. With two rows drawn from section 0, list row 2 finds places[2] = (1, 0).
            const int index = gtk_list_box_row_get_index(row);
            // GTK reports -1 for a row that is in no list, so the sign is tested before the cast
            // to an unsigned index.
            if (index < 0 || static_cast<std::size_t>(index) >= drawer->mNative->places.size()) return;
            const auto& place = drawer->mNative->places[static_cast<std::size_t>(index)];
            drawer->slideMenuDataSource().didSelectRow(place.first, place.second);
        }),
        boxedRow, +[](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<platform::Screen>*>(data); },
        G_CONNECT_DEFAULT);
    native.css = gtk_css_provider_new();
    // One step above application priority, so these rules win over a style sheet added at that
    // priority.
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(native.css),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    redraw();
    return native.root;
}

// Rebuilds every row from the data source instead of updating the old ones. Before the widgets
// exist it does nothing, and nativeContentWidget draws once they do.
void SlideMenuViewController::redraw() {
    if (!mNative || !mNative->list) return;
    Native& native = *mNative;
    while (GtkWidget* child = gtk_widget_get_first_child(native.list)) gtk_list_box_remove(GTK_LIST_BOX(native.list), child);
    // Cleared together with the rows: items holds plain widget pointers, which would point at
    // removed rows.
    native.places.clear();
    native.items.clear();
    std::ostringstream rules;
    // The list is named beside the scroller because it paints a background of its own over it.
    rules << ".kav-drawer-table, .kav-drawer-table list {" << widgets::cssColor("background-color", mTableBackground)
          << " }\n";
    const SlideMenuTableDataSource& menu = *mDataSource;
    for (int section = 0; section < menu.numberOfSections(); ++section) {
        for (int row = 0; row < menu.getNumberOfRowsInSection(section); ++row) {
            auto cell = menu.cellForRow(section, row);
            if (!cell) continue;
            // Counts rows drawn so far, not rows of the menu. If row 1 of section 0 gives no cell,
            // row 2 gets index 1 and places[1] is (0, 2).
            const std::size_t index = native.places.size();
            GtkWidget* content = nullptr;
            bool activatable = false;
            std::string name;
            if (auto item = std::dynamic_pointer_cast<SlideMenuTableViewCell>(cell)) {
                content = native.itemRow(*item, index, rules);
                activatable = true;
                name = item->slideCellLabel->text.toUtf8();
            } else if (auto header = std::dynamic_pointer_cast<SlideMenuTitleTableViewCell>(cell)) {
                content = gtk_picture_new();
                if (header->slideTitleImage->image) {
                    if (GdkTexture* texture = drawerTexture(*header->slideTitleImage->image)) {
                        gtk_picture_set_paintable(GTK_PICTURE(content), GDK_PAINTABLE(texture));
                        g_object_unref(texture);
                    }
                }
            } else if (auto separator = std::dynamic_pointer_cast<SlideMenuSeparatorTableViewCell>(cell)) {
                content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
                GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
                // A line one pixel high, centred in the row: a row of 17 pixels leaves 8 above and
                // 8 below.
                gtk_widget_set_size_request(bar, -1, 1);
                gtk_widget_set_valign(bar, GTK_ALIGN_CENTER);
                gtk_widget_set_vexpand(bar, TRUE);
                const std::string barName = "kav-drawer-bar-" + std::to_string(index);
                gtk_widget_add_css_class(bar, barName.c_str());
                rules << "." << barName << " {" << widgets::cssColor("background-color", separator->separatorBar->backgroundColor)
                      << " }\n";
                gtk_box_append(GTK_BOX(content), bar);
            }
            // A cell of another type adds neither a list row nor a place, which keeps the two in
            // step.
            if (!content) continue;
            // A fraction of the height is dropped, and the result is a minimum: content that needs
            // more room makes the row taller.
            gtk_widget_set_size_request(content, kDrawerWidth, static_cast<int>(menu.heightForRow(section, row)));
            GtkWidget* listRow = gtk_list_box_row_new();
            gtk_list_box_row_set_child(GTK_LIST_BOX_ROW(listRow), content);
            gtk_list_box_row_set_activatable(GTK_LIST_BOX_ROW(listRow), activatable);
            // An item is read by its words; the title picture and the separators take no keyboard.
            gtk_widget_set_focusable(listRow, activatable);
            if (activatable) widgets::setAccessibleName(listRow, name);
            const std::string rowName = "kav-drawer-cell-" + std::to_string(index);
            gtk_widget_add_css_class(listRow, rowName.c_str());
            // Without zero padding the theme's own row padding would be added to the requested
            // width and height.
            rules << "row." << rowName << " { padding: 0;" << widgets::cssColor("background-color", cell->backgroundColor)
                  << " }\n";
            gtk_list_box_append(GTK_LIST_BOX(native.list), listRow);
            native.places.emplace_back(section, row);
            // Only item rows are recorded, each with its index in places, so the report can find
            // its section and row.
            if (activatable) native.items.emplace_back(listRow, index);
        }
    }
    // Loaded once, after the last row. This replaces the rules of the previous drawing, so none
    // remain for indexes no longer in use.
    gtk_css_provider_load_from_data(native.css, rules.str().c_str(), -1);
    // Where each item is once the list has settled, with the screen it opens, for the window tests.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    // The callback runs after this method has returned, so it holds the screen weakly and reports
    // nothing once the screen is gone.
    platform::WidgetReport::watch(native.list, "drawer", [weak]() -> std::optional<platform::WidgetReport::Fields> {
        using platform::WidgetReport;
        auto drawer = std::dynamic_pointer_cast<SlideMenuViewController>(weak.lock());
        if (!drawer || !drawer->mNative) return std::nullopt;
        WidgetReport::Fields fields{WidgetReport::value("items", std::to_string(drawer->mNative->items.size()))};
        for (std::size_t i = 0; i < drawer->mNative->items.size(); ++i) {
            // The two counters differ: with the title picture at places[0], the first item has i =
            // 0 but index = 1.
            const auto [widget, index] = drawer->mNative->items[i];
            const auto [section, row] = drawer->mNative->places[index];
            fields.push_back(WidgetReport::widget("item-" + std::to_string(i), widget));
            fields.push_back(WidgetReport::value("segue-" + std::to_string(i),
                                                 drawer->slideMenuDataSource().getItemSelectedString(section, row).toUtf8()));
        }
        return fields;
    }, {.stillFrames = 3});
}

}  // namespace app
