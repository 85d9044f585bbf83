// The GTK part of the action overflow menu: one 50-pixel row per entry (icon and title) in a
// vertical box, in the theme's colours; a click chooses the row.
#include "webpanes/ActionOverflowTableViewController.h"

#include "platform/ui/GtkImageTexture.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace app {

namespace {

const char* overflowIconName(const common::String& artwork) {
    static const std::pair<const char16_t*, const char*> kIcons[] = {
        {u"ic_compare_versions", "view-dual-symbolic"},
        {u"ic_timer", "alarm-symbolic"},
        {u"ic_speed", "media-seek-forward-symbolic"},
    };
    for (const auto& [name, icon] : kIcons) {
        if (artwork == name) return icon;
    }
    return nullptr;
}

std::string overflowCssColour(const platform::Color& colour) {
    char text[64];
    std::snprintf(text, sizeof text, "rgba(%d,%d,%d,%.3f)", static_cast<int>(colour.red * 255 + 0.5),
                  static_cast<int>(colour.green * 255 + 0.5), static_cast<int>(colour.blue * 255 + 0.5), colour.alpha);
    return text;
}

}  // namespace

struct ActionOverflowTableViewController::Native {
    // An owned reference, taken when the build ends; the labels below are plain pointers that stay
    // valid because this root holds their tree.
    GtkWidget* root = nullptr;
    /// The title of each row, in row order.
    std::vector<GtkWidget*> labels;

    ~Native() {
        if (root) g_object_unref(root);
    }
};

void* ActionOverflowTableViewController::nativeContentWidget() {
    // The widget is built once and handed out again on later calls, so the rows and colours are
    // those of the first successful call.
    if (mNative && mNative->root) return mNative->root;
    // Checked before anything is stored: without GTK the caller gets null, mNative stays empty and
    // a later call can still build the menu.
    if (!gtk_is_initialized()) return nullptr;
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    // Needs the controller to be owned by a shared_ptr already. This strong pointer lasts for the
    // build only; the click handlers keep weak copies.
    auto self = std::static_pointer_cast<ActionOverflowTableViewController>(shared_from_this());
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    // The style rules below select the menu by this name, so the two must stay the same.
    gtk_widget_set_name(box, "actionOverflowMenu");
    std::string css;
    for (int row = 0; row < numberOfRows(); ++row) {
        auto cell = cellForRow(row);
        GtkWidget* button = gtk_button_new();
        gtk_button_set_has_frame(GTK_BUTTON(button), FALSE);
        gtk_widget_set_size_request(button, -1, 50);
        gtk_widget_set_name(button, cell->accessibilityIdentifier.c_str());
        GtkWidget* content = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
        GtkWidget* icon = nullptr;
        // A picture of the cell's own wins over the named icon. With neither, icon stays null and
        // the row shows its title alone.
        if (cell->actionIcon->image) {
            GdkTexture* texture = platform::newTextureOf(*cell->actionIcon->image);
            icon = gtk_image_new_from_paintable(GDK_PAINTABLE(texture));
            // The image widget holds its own reference to the texture, so the one obtained here is
            // given back.
            g_object_unref(texture);
        } else if (const char* name = overflowIconName(cell->actionIconName)) {
            icon = gtk_image_new_from_icon_name(name);
        }
        if (icon) {
            gtk_image_set_pixel_size(GTK_IMAGE(icon), 24);
            gtk_box_append(GTK_BOX(content), icon);
        }
        GtkWidget* label = gtk_label_new(cell->actionLabel->text.toUtf8().c_str());
        gtk_label_set_single_line_mode(GTK_LABEL(label), TRUE);
        gtk_box_append(GTK_BOX(content), label);
        gtk_button_set_child(GTK_BUTTON(button), content);
        // Pushed once per row and in row order, since titleChanged finds a label by its row index.
        mNative->labels.push_back(label);
        // The button may outlive the menu (its popover lets go later): it holds the menu weakly.
        using Target = std::pair<std::weak_ptr<ActionOverflowTableViewController>, int>;
        // The Target belongs to the signal connection: GTK runs the second lambda when the
        // connection goes away, and that deletes it.
        g_signal_connect_data(button, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) {
                                  auto* target = static_cast<Target*>(data);
                                  // The locked pointer keeps the menu alive until didSelectRow
                                  // returns, even if closing lets go of its last other owner.
                                  if (auto menu = target->first.lock()) menu->didSelectRow(target->second);
                              }),
                              new Target(self, row), +[](gpointer data, GClosure*) { delete static_cast<Target*>(data); },
                              G_CONNECT_DEFAULT);
        gtk_box_append(GTK_BOX(box), button);
        // The first row's colours serve the whole menu. Without rows, or when either colour is
        // missing, css stays empty and the provider is left untouched.
        if (row == 0 && cell->backgroundColor && cell->tintColor) {
            css = "#actionOverflowMenu { background-color: " + overflowCssColour(*cell->backgroundColor) +
                  "; } #actionOverflowMenu button { color: " + overflowCssColour(*cell->tintColor) + "; }";
        }
    }
    if (!css.empty()) {
        // One style for the menu on the display, replaced by each menu built.
        static GtkCssProvider* provider = nullptr;
        if (!provider) {
            provider = gtk_css_provider_new();
            gtk_style_context_add_provider_for_display(gtk_widget_get_display(box), GTK_STYLE_PROVIDER(provider),
                                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        }
        gtk_css_provider_load_from_data(provider, css.c_str(), -1);
    }
    // A new box carries a floating reference; sinking it makes it this object's own. Otherwise the
    // first container to take the box would own it, and removing it there would leave root
    // dangling.
    mNative->root = GTK_WIDGET(g_object_ref_sink(box));
    return mNative->root;
}

void ActionOverflowTableViewController::titleChanged(const ActionOverflowTableViewCell& cell) {
    if (!mNative) return;
    // While the rows are being built there can be fewer labels than cells, hence both limits.
    // Cells are matched by address, so equal titles are not confused and a cell outside mCells
    // changes nothing.
    for (std::size_t row = 0; row < mCells.size() && row < mNative->labels.size(); ++row) {
        if (mCells[row].get() == &cell) gtk_label_set_text(GTK_LABEL(mNative->labels[row]), cell.actionLabel->text.toUtf8().c_str());
    }
}

}  // namespace app
