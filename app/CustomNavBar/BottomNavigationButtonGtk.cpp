#include "CustomNavBar/BottomNavigationButton.h"

#include "platform/ui/GtkImageTexture.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <string>

namespace app {

namespace {

struct BottomButtonTap {
    std::weak_ptr<BottomNavigationSupport::TapHandler> handler;
};

void bottomButtonClicked(GtkButton*, gpointer data) {
    if (auto handler = static_cast<BottomButtonTap*>(data)->handler.lock()) handler->tap();
}

GtkWidget* buttonIcon(const BottomNavigationSupport::BottomNavBarButton& entry) {
    GtkWidget* image = nullptr;
    if (entry.button->imageView->image) {
        if (GdkTexture* texture = platform::newTextureOf(*entry.button->imageView->image)) {
            image = gtk_image_new_from_paintable(GDK_PAINTABLE(texture));
            g_object_unref(texture);
        }
    }
    if (!image) image = gtk_image_new();
    gtk_image_set_pixel_size(GTK_IMAGE(image), 24);
    return image;
}

}  // namespace

void* makeBottomNavigationButton(const BottomNavigationSupport::BottomNavBarButton& entry) {
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
    gtk_box_append(GTK_BOX(column), buttonIcon(entry));
    const std::string caption = entry.button->label ? entry.button->label->text.toUtf8() : std::string();
    GtkWidget* label = gtk_label_new(nullptr);
    char* markup = g_markup_printf_escaped(entry.selected ? "<b>%s</b>" : "%s", caption.c_str());
    gtk_label_set_markup(GTK_LABEL(label), markup);
    g_free(markup);
    gtk_widget_add_css_class(label, "caption");
    gtk_box_append(GTK_BOX(column), label);

    GtkWidget* button = gtk_button_new();
    gtk_button_set_child(GTK_BUTTON(button), column);
    gtk_widget_add_css_class(button, "flat");
    gtk_widget_set_hexpand(button, TRUE);
    gtk_widget_set_name(button, entry.button->accessibilityIdentifier.c_str());
    platform::widgets::setAccessibleName(button, caption, caption);
    g_signal_connect_data(button, "clicked", G_CALLBACK(bottomButtonClicked), new BottomButtonTap{entry.handler},
                          [](gpointer data, GClosure*) { delete static_cast<BottomButtonTap*>(data); }, GConnectFlags(0));
    return button;
}

}  // namespace app
