// The GTK part of the book selector: the sections one under another in a scrolled column, each
// a heading over its books, the books as a list of full-width buttons or a grid of fixed-width
// ones; the current book scrolled to the top once the column is laid out, with the keyboard on
// it, and on the book opened when back from its chapters; a book's name typed goes to it (spaces
// included), Page Down and Page Up take the keyboard a screen on. The
// test build reports where each book's button is drawn.

#include "bookselector/BookCollectionViewController.h"
#include "bookselector/NumberGridGtk.h"
#include "bookselector/SelectorKeys.h"
#include "bookselector/TypeToFind.h"

#include "platform/ui/WidgetReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace app {

namespace widgets = platform::widgets;

struct BookCollectionViewController::Native {
    GtkWidget* root = nullptr;
    GtkWidget* column = nullptr;
    GtkCssProvider* css = nullptr;
    std::vector<BookCollectionViewCell> cells;
    std::vector<GtkWidget*> buttons;
    /// The books' names as typed to find them, made with the buttons.
    std::unique_ptr<TypeToFind> finding;
    /// The button of the book opened last, which has the keyboard again when the list is shown
    /// again (back from the book's chapters).
    std::optional<std::size_t> opened;

    ~Native() {
        if (css) {
            gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css));
            g_object_unref(css);
        }
        if (root) g_object_unref(root);
    }

    /// The books, their section headings and where each book's button is, for the window tests.
    static platform::WidgetReport::Fields describe(BookCollectionViewController& screen) {
        using platform::WidgetReport;
        Native& shown = *screen.mNative;
        WidgetReport::Fields fields{WidgetReport::value("books", std::to_string(shown.cells.size()))};
        std::string headings;
        for (int section = 0; section < screen.numberOfSections(); ++section) {
            if (section > 0) headings += "|";
            headings += screen.headingForSection(section).text.toUtf8();
        }
        fields.push_back(WidgetReport::value("sections", headings));
        for (std::size_t i = 0; i < shown.cells.size(); ++i) {
            const std::string book = shown.cells[i].bookId.toUtf8();
            fields.push_back(WidgetReport::widget("book-" + book, shown.buttons[i]));
            fields.push_back(WidgetReport::value("name-" + book, shown.cells[i].button->title.toUtf8()));
        }
        return fields;
    }
};

namespace {

GtkWidget* bookHeadingLabel(const BookSectionCollectionReusableView& heading, int section, std::ostringstream& css) {
    GtkWidget* label = gtk_label_new(heading.text.toUtf8().c_str());
    const std::string name = "kav-book-heading-" + std::to_string(section);
    gtk_widget_add_css_class(label, name.c_str());
    gtk_label_set_xalign(GTK_LABEL(label), heading.alignRight ? 1.0f : 0.0f);
    gtk_widget_set_size_request(label, -1, 30);
    gtk_widget_set_margin_start(label, 10);
    gtk_widget_set_margin_end(label, 10);
    if (heading.mirrored) gtk_widget_set_direction(label, gtk_widget_get_default_direction() == GTK_TEXT_DIR_RTL ? GTK_TEXT_DIR_LTR : GTK_TEXT_DIR_RTL);
    css << "." << name << " {" << widgets::cssColor("color", heading.textColor) << widgets::cssFont(heading.font)
        << " font-weight: bold; }\n";
    return label;
}

GtkWidget* bookButton(const BookCollectionViewCell& cell, std::size_t index, double height, std::ostringstream& css) {
    GtkWidget* button = gtk_button_new_with_label(cell.button->title.toUtf8().c_str());
    const std::string name = "kav-book-" + std::to_string(index);
    gtk_widget_add_css_class(button, name.c_str());
    gtk_widget_set_name(button, cell.button->accessibilityIdentifier.c_str());
    gtk_widget_set_size_request(button, cell.width > 0 ? static_cast<int>(cell.width) : -1, static_cast<int>(height));
    if (GtkWidget* label = gtk_button_get_child(GTK_BUTTON(button)); label && GTK_IS_LABEL(label)) {
        using Alignment = BookCollectionViewCell::ContentAlignment;
        if (cell.contentAlignment != Alignment::Natural) {
            gtk_label_set_xalign(GTK_LABEL(label), cell.contentAlignment == Alignment::Right ? 1.0f : 0.0f);
        }
        gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
    }
    css << "button." << name << " { background-image: none; box-shadow: none;"
        << widgets::cssColor("background-color", cell.button->backgroundColor)
        << widgets::cssColor("color", cell.button->titleColor) << widgets::cssFont(cell.font) << " }\n";
    return button;
}

}  // namespace

void* BookCollectionViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    Native& native = *mNative;
    native.root = GTK_WIDGET(g_object_ref_sink(gtk_scrolled_window_new()));
    gtk_widget_set_name(native.root, "BookSelector");
    gtk_widget_add_css_class(native.root, "kav-book-selector");
    gtk_widget_set_hexpand(native.root, TRUE);
    gtk_widget_set_vexpand(native.root, TRUE);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(native.root), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    native.column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
    gtk_widget_set_margin_top(native.column, 8);
    gtk_widget_set_margin_bottom(native.column, 8);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(native.root), native.column);

    std::ostringstream css;
    css << ".kav-book-selector {" << widgets::cssColor("background-color", mBackgroundColor);
    if (mDarkBorder) css << " border: 2px solid " << platform::Color::darkGray().toCss() << "; border-radius: 10px;";
    css << " }\n";
    const bool list = listView();
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    for (int section = 0; section < numberOfSections(); ++section) {
        if (referenceSizeForHeader(section).height > 0) {
            gtk_box_append(GTK_BOX(native.column), bookHeadingLabel(headingForSection(section), section, css));
        }
        GtkWidget* group = list ? gtk_box_new(GTK_ORIENTATION_VERTICAL, static_cast<int>(layout.minimumSpacing) / 2)
                                : gtk_flow_box_new();
        gtk_widget_set_margin_start(group, static_cast<int>(layout.sectionInsetLeft));
        gtk_widget_set_margin_end(group, static_cast<int>(layout.sectionInsetRight));
        if (!list) {
            gtk_flow_box_set_selection_mode(GTK_FLOW_BOX(group), GTK_SELECTION_NONE);
            gtk_flow_box_set_max_children_per_line(GTK_FLOW_BOX(group), 64);
            gtk_flow_box_set_column_spacing(GTK_FLOW_BOX(group), static_cast<guint>(layout.minimumSpacing));
            gtk_flow_box_set_row_spacing(GTK_FLOW_BOX(group), static_cast<guint>(layout.minimumSpacing));
            pressButtonsOfActivatedCells(group);
            // A collection that writes the other way round runs its grid the other way.
            if (mirrored()) {
                gtk_widget_set_direction(group, gtk_widget_get_default_direction() == GTK_TEXT_DIR_RTL ? GTK_TEXT_DIR_LTR
                                                                                                       : GTK_TEXT_DIR_RTL);
            }
        }
        for (int item = 0; item < numberOfItemsInSection(section); ++item) {
            const IndexPath path{section, item};
            const std::size_t index = native.cells.size();
            native.cells.push_back(cellForItem(path));
            GtkWidget* button = bookButton(native.cells.back(), index, sizeForItem(path).height, css);
            widgets::onClicked(button, [weak, index] {
                auto screen = std::dynamic_pointer_cast<BookCollectionViewController>(weak.lock());
                if (screen && screen->mNative && index < screen->mNative->cells.size()) {
                    screen->mNative->opened = index;
                    screen->selectBook(screen->mNative->cells[index]);
                }
            });
            native.buttons.push_back(button);
            if (list) {
                gtk_box_append(GTK_BOX(group), button);
            } else {
                gtk_flow_box_append(GTK_FLOW_BOX(group), button);
            }
        }
        gtk_box_append(GTK_BOX(native.column), group);
    }
    std::vector<common::String> names;
    for (const BookCollectionViewCell& cell : native.cells) names.push_back(cell.button->title);
    native.finding = std::make_unique<TypeToFind>(std::move(names));
    attachSelectorKeys(native.root, [weak](char32_t typed) {
        auto screen = std::dynamic_pointer_cast<BookCollectionViewController>(weak.lock());
        if (!screen || !screen->mNative || !screen->mNative->finding) return false;
        Native& shown = *screen->mNative;
        GtkRoot* root = gtk_widget_get_root(shown.root);
        GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
        std::optional<std::size_t> current;
        for (std::size_t i = 0; i < shown.buttons.size() && !current; ++i) {
            if (focus == shown.buttons[i] || (focus && gtk_widget_is_ancestor(focus, shown.buttons[i]))) current = i;
        }
        const std::int64_t now = g_get_monotonic_time() / 1000;
        if (!shown.finding->takes(typed, now)) return false;
        const auto found = shown.finding->type(typed, now, current);
        if (found && *found < shown.buttons.size()) gtk_widget_grab_focus(shown.buttons[*found]);
        // A space typed into a name is the name's even where it finds nothing: it opens nothing.
        return found.has_value() || typed == U' ';
    });
    // Shown again, back from a book's chapters: the keyboard on that book, not on the first.
    g_signal_connect_data(
        native.root, "map", G_CALLBACK(+[](GtkWidget*, gpointer data) {
            auto screen = std::dynamic_pointer_cast<BookCollectionViewController>(
                static_cast<std::weak_ptr<platform::Screen>*>(data)->lock());
            if (!screen || !screen->mNative || !screen->mNative->opened) return;
            const std::size_t opened = *screen->mNative->opened;
            if (opened < screen->mNative->buttons.size()) gtk_widget_grab_focus(screen->mNative->buttons[opened]);
        }),
        new std::weak_ptr<platform::Screen>(weak),
        +[](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<platform::Screen>*>(data); }, G_CONNECT_DEFAULT);
    native.css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(native.css, css.str().c_str(), -1);
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(native.css),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);

    // The current book at the top once laid out; then, in the test build, where every book is.
    widgets::afterFrames(native.root, 2, [weak] {
        auto screen = std::dynamic_pointer_cast<BookCollectionViewController>(weak.lock());
        if (!screen || !screen->mNative) return;
        Native& shown = *screen->mNative;
        if (const auto& target = screen->scrollTarget()) {
            for (std::size_t i = 0; i < shown.cells.size(); ++i) {
                if (shown.cells[i].section != target->section || shown.cells[i].book != target->item) continue;
                graphene_point_t origin = GRAPHENE_POINT_INIT(0, 0);
                graphene_point_t inColumn;
                if (gtk_widget_compute_point(shown.buttons[i], shown.column, &origin, &inColumn)) {
                    GtkAdjustment* adjustment = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(shown.root));
                    gtk_adjustment_set_value(adjustment, inColumn.y);
                }
                // The keyboard on the book read (GTK gave it to the first control shown).
                gtk_widget_grab_focus(shown.buttons[i]);
            }
        }
        // Where each book's button is once scrolled there, for the window tests.
        platform::WidgetReport::watch(shown.root, "book-selector", [weak]() -> std::optional<platform::WidgetReport::Fields> {
            auto again = std::dynamic_pointer_cast<BookCollectionViewController>(weak.lock());
            if (!again || !again->mNative) return std::nullopt;
            return Native::describe(*again);
        });
    });
    return native.root;
}

}  // namespace app
