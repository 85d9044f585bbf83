// The GTK part of the More drop-down: its rows under a 16-point inset, 44 points each, on the
// layout tabs' background; a row shows its item's button and, when the item has a text, the
// text beside it. A row with a text reports its item when clicked; the button of a row without
// one keeps its own action. The test build reports where the rows are drawn ("more-dropdown").

#include "reading/NavMoreDropDownTableViewController.h"

#include "CustomNavBar/CustomNavigationBarGtk.h"
#include "platform/ui/SymbolicIcons.h"
#include "platform/ui/WidgetReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <optional>

namespace app {

struct NavMoreDropDownTableViewController::Native {
    GtkWidget* root = nullptr;
    GtkCssProvider* css = nullptr;
    std::vector<GtkWidget*> rows;

    ~Native() {
        if (css) {
            gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css));
            g_object_unref(css);
        }
        if (root) g_object_unref(root);
    }
};

namespace {

/// The rows by name, where each is and its tooltip, for the window tests.
platform::WidgetReport::Fields describeMoreDropdown(const std::vector<GtkWidget*>& rows, const std::vector<std::string>& names) {
    using platform::WidgetReport;
    WidgetReport::Fields fields{WidgetReport::value("rows", std::to_string(rows.size()))};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        fields.push_back(WidgetReport::value("row-" + std::to_string(i), names[i]));
        fields.push_back(WidgetReport::widget("at-" + std::to_string(i), rows[i]));
        const char* tip = gtk_widget_get_tooltip_text(rows[i]);
        fields.push_back(WidgetReport::value("tip-" + std::to_string(i), tip ? tip : ""));
    }
    return fields;
}

}  // namespace

void* NavMoreDropDownTableViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    Native& native = *mNative;
    native.root = GTK_WIDGET(g_object_ref_sink(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)));
    gtk_widget_set_name(native.root, "MoreDropdown");
    gtk_widget_add_css_class(native.root, "kav-more-dropdown");
    native.css = gtk_css_provider_new();
    // GTK's CSS knows no :has(): a selector list holding it drops the whole rule, colour and all.
    // The icons take the rows' title colour, so that they show on a dark background too.
    const std::string iconColour = numberOfRows() > 0 ? mDataSource->rowFor(0).titleColor.toCss() : std::string("inherit");
    const std::string rules = ".kav-more-dropdown { background-color: " + mBackground.toCss() + "; padding-top: " +
                              std::to_string(static_cast<int>(contentInsetTop)) + "px; }\n.kav-more-dropdown image { color: " +
                              iconColour + "; }\n.kav-more-row { min-height: 44px; padding: 0; border-radius: 0; }\n";
    gtk_css_provider_load_from_data(native.css, rules.c_str(), -1);
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(native.css),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    std::vector<std::string> names;
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    for (int index = 0; index < numberOfRows(); ++index) {
        const NavMoreDropdownDataSource::Row row = mDataSource->rowFor(index);
        GtkWidget* line = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, static_cast<int>(NavMoreDropdownDataSource::RowInset));
        gtk_widget_set_margin_start(line, static_cast<int>(NavMoreDropdownDataSource::RowInset));
        gtk_widget_set_margin_end(line, static_cast<int>(NavMoreDropdownDataSource::RowInset));
        auto button = std::dynamic_pointer_cast<NavBarButton>(row.button);
        GtkWidget* icon = gtk_image_new();
        platform::symbolicicons::setImage(
            icon, CustomNavigationBarGtk::iconName(button ? button->imageName : common::String(u"")), 20);
        gtk_box_append(GTK_BOX(line), icon);
        std::string name = row.button ? row.button->accessibilityIdentifier : std::string();
        if (row.label) {
            GtkWidget* label = gtk_label_new(row.label->text.toUtf8().c_str());
            gtk_label_set_xalign(GTK_LABEL(label), 0);
            gtk_widget_set_hexpand(label, TRUE);
            PangoAttrList* attributes = pango_attr_list_new();
            if (row.label->font) {
                PangoFontDescription* description = pango_font_description_from_string(row.label->font->description().c_str());
                pango_font_description_set_absolute_size(description, row.label->font->size * PANGO_SCALE);
                pango_attr_list_insert(attributes, pango_attr_font_desc_new(description));
                pango_font_description_free(description);
            }
            const auto channel = [](double value) { return static_cast<guint16>(std::clamp(value, 0.0, 1.0) * 65535); };
            pango_attr_list_insert(attributes, pango_attr_foreground_new(channel(row.titleColor.red),
                                                                         channel(row.titleColor.green),
                                                                         channel(row.titleColor.blue)));
            gtk_label_set_attributes(GTK_LABEL(label), attributes);
            pango_attr_list_unref(attributes);
            gtk_box_append(GTK_BOX(line), label);
        }
        GtkWidget* rowButton = gtk_button_new();
        gtk_widget_add_css_class(rowButton, "flat");
        gtk_widget_add_css_class(rowButton, "kav-more-row");
        gtk_widget_set_name(rowButton, ("MoreRow-" + name).c_str());
        if (button && !button->toolTip.isEmpty()) gtk_widget_set_tooltip_text(rowButton, button->toolTip.toUtf8().c_str());
        gtk_button_set_child(GTK_BUTTON(rowButton), line);
        // A button holding a box is not named by the label in it: it is named by the row's words.
        if (row.label) platform::widgets::setAccessibleName(rowButton, row.label->text.toUtf8());
        const bool reportsItem = row.label.has_value();
        std::weak_ptr<platform::Button> weakButton = row.button;
        platform::widgets::onClicked(rowButton, [weak, index, reportsItem, weakButton] {
            auto screen = std::dynamic_pointer_cast<NavMoreDropDownTableViewController>(weak.lock());
            if (!screen) return;
            if (reportsItem) {
                screen->didSelectRow(index);
            } else if (auto own = weakButton.lock()) {
                own->tap();
            }
        });
        gtk_box_append(GTK_BOX(native.root), rowButton);
        native.rows.push_back(rowButton);
        names.push_back(name);
    }
    platform::WidgetReport::watch(native.root, "more-dropdown", [rows = native.rows, names] {
        return std::optional(describeMoreDropdown(rows, names));
    }, {.stillFrames = 3});
    return native.root;
}

}  // namespace app
