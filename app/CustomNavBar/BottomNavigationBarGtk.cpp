#include "CustomNavBar/BottomNavigationBarGtk.h"

#include "CustomNavBar/BottomNavigationButton.h"

#include <gtk/gtk.h>

namespace app {

struct BottomNavigationBarGtk::Native {
    GtkWidget* column = nullptr;
    GtkWidget* row = nullptr;
    GtkCssProvider* css = nullptr;

    ~Native() {
        if (css) {
            if (GdkDisplay* display = gdk_display_get_default()) {
                gtk_style_context_remove_provider_for_display(display, GTK_STYLE_PROVIDER(css));
            }
            g_object_unref(css);
        }
        if (column) g_object_unref(column);
    }
};

BottomNavigationBarGtk::BottomNavigationBarGtk(std::string cssClass)
    : mClass(std::move(cssClass)), mNative(std::make_unique<Native>()) {
    mNative->column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    g_object_ref_sink(mNative->column);
    gtk_widget_add_css_class(mNative->column, mClass.c_str());
    GtkWidget* divider = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_add_css_class(divider, (mClass + "-divider").c_str());
    gtk_widget_set_size_request(divider, -1, 1);
    mNative->row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_add_css_class(mNative->row, "toolbar");
    gtk_box_append(GTK_BOX(mNative->column), divider);
    gtk_box_append(GTK_BOX(mNative->column), mNative->row);
}

BottomNavigationBarGtk::~BottomNavigationBarGtk() = default;

void* BottomNavigationBarGtk::widget() const { return mNative->column; }

void BottomNavigationBarGtk::setButtons(const Buttons& buttons) {
    GtkWidget* row = mNative->row;
    while (GtkWidget* child = gtk_widget_get_first_child(row)) gtk_box_remove(GTK_BOX(row), child);
    for (const auto& entry : buttons) {
        if (entry.button && entry.handler) gtk_box_append(GTK_BOX(row), static_cast<GtkWidget*>(makeBottomNavigationButton(entry)));
    }
}

void BottomNavigationBarGtk::setColours(const std::optional<platform::Color>& background,
                                        const std::optional<platform::Color>& divider,
                                        const Buttons& buttons) {
    const std::string bar = "." + mClass;
    std::string text;
    if (background) text += bar + " { background-color: " + background->toCss() + "; }\n";
    if (divider) text += bar + "-divider { background-color: " + divider->toCss() + "; }\n";
    for (const auto& entry : buttons) {
        if (!entry.button || !entry.button->labelColor || entry.button->accessibilityIdentifier.empty()) continue;
        text += bar + " #" + entry.button->accessibilityIdentifier + " label { color: " +
                entry.button->labelColor->toCss() + "; }\n";
    }
    if (!mNative->css) {
        GdkDisplay* display = gdk_display_get_default();
        if (!display) return;
        mNative->css = gtk_css_provider_new();
        gtk_style_context_add_provider_for_display(display, GTK_STYLE_PROVIDER(mNative->css),
                                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    gtk_css_provider_load_from_data(mNative->css, text.c_str(), -1);
}

}  // namespace app
