// The bottom navigation bar drawn under the pages: one button per item, its icon above its
// caption (bold while selected), sliding away while the bars are hidden.

#include "reading/RizezivorViewController.h"

#include "CustomNavBar/BottomNavigationSupport.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "common/config/CommonStyleName.h"
#include "rizezivor/config/StyleName.h"
#include "platform/ui/GtkImageTexture.h"
#include "platform/ui/StatusReport.h"

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace app {

struct RizezivorViewController::BottomBarNative {
    GtkWidget* revealer = nullptr;
    GtkWidget* row = nullptr;
    /// The handlers of the buttons drawn, to redraw only when the bar was built anew.
    std::vector<const BottomNavigationSupport::TapHandler*> drawn;
    std::weak_ptr<RizezivorViewController> screen;
    GtkCssProvider* css = nullptr;

    ~BottomBarNative() {
        if (css) {
            if (GdkDisplay* display = gdk_display_get_default()) {
                gtk_style_context_remove_provider_for_display(display, GTK_STYLE_PROVIDER(css));
            }
            g_object_unref(css);
        }
        if (revealer) g_object_unref(revealer);
    }
};

namespace {

struct BottomBarButtonTap {
    std::weak_ptr<RizezivorViewController> screen;
    std::weak_ptr<BottomNavigationSupport::TapHandler> handler;
};

void bottomBarClicked(GtkButton*, gpointer data) {
    auto* target = static_cast<BottomBarButtonTap*>(data);
    auto screen = target->screen.lock();
    auto handler = target->handler.lock();
    if (screen && handler) handler->tap();
}

GtkWidget* bottomBarButton(const BottomNavigationSupport::BottomNavBarButton& entry,
                           const std::weak_ptr<RizezivorViewController>& screen) {
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
    GtkWidget* image = nullptr;
    if (entry.button->imageView->image) {
        if (GdkTexture* texture = platform::newTextureOf(*entry.button->imageView->image)) {
            image = gtk_image_new_from_paintable(GDK_PAINTABLE(texture));
            g_object_unref(texture);
        }
    }
    if (!image) image = gtk_image_new();
    gtk_image_set_pixel_size(GTK_IMAGE(image), 24);
    gtk_box_append(GTK_BOX(column), image);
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
    if (!caption.empty()) gtk_widget_set_tooltip_text(button, caption.c_str());
    gtk_accessible_update_property(GTK_ACCESSIBLE(button), GTK_ACCESSIBLE_PROPERTY_LABEL, caption.c_str(), -1);
    g_signal_connect_data(button, "clicked", G_CALLBACK(bottomBarClicked), new BottomBarButtonTap{screen, entry.handler},
                          [](gpointer data, GClosure*) { delete static_cast<BottomBarButtonTap*>(data); },
                          GConnectFlags(0));
    return button;
}

}  // namespace

void* RizezivorViewController::makeBottomBarWidget() {
    if (mBottomBarNative) return mBottomBarNative->revealer;
    auto native = std::make_shared<BottomBarNative>();
    native->screen = weakSelf();
    native->row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_add_css_class(native->row, "toolbar");
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_add_css_class(column, "kav-bottom-bar");
    GtkWidget* divider = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_add_css_class(divider, "kav-bottom-bar-divider");
    gtk_widget_set_size_request(divider, -1, 1);
    gtk_box_append(GTK_BOX(column), divider);
    gtk_box_append(GTK_BOX(column), native->row);
    native->revealer = gtk_revealer_new();
    g_object_ref_sink(native->revealer);
    gtk_revealer_set_transition_type(GTK_REVEALER(native->revealer), GTK_REVEALER_TRANSITION_TYPE_SLIDE_UP);
    gtk_revealer_set_transition_duration(GTK_REVEALER(native->revealer), 300);
    gtk_revealer_set_child(GTK_REVEALER(native->revealer), column);
    if (GdkDisplay* display = gdk_display_get_default()) {
        native->css = gtk_css_provider_new();
        gtk_style_context_add_provider_for_display(display, GTK_STYLE_PROVIDER(native->css),
                                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    mBottomBarNative = std::move(native);
    updateBottomBarView();
    return mBottomBarNative->revealer;
}

void RizezivorViewController::updateBottomBarView() {
    if (!mBottomBarNative) return;
    BottomBarNative& bar = *mBottomBarNative;
    std::vector<const BottomNavigationSupport::TapHandler*> handlers;
    if (mBottomNav) {
        for (const auto& entry : mBottomNav->bottomNavBarButtons) handlers.push_back(entry.handler.get());
    }
    if (handlers != bar.drawn) {
        while (GtkWidget* child = gtk_widget_get_first_child(bar.row)) gtk_box_remove(GTK_BOX(bar.row), child);
        if (mBottomNav) {
            for (const auto& entry : mBottomNav->bottomNavBarButtons) {
                if (entry.button && entry.handler) gtk_box_append(GTK_BOX(bar.row), bottomBarButton(entry, bar.screen));
            }
        }
        bar.drawn = std::move(handlers);
    }
    // The colours of the theme: the bar's style, the pane's border above it, each caption's own.
    auto ctx = context();
    if (bar.css && ctx && ctx->getLibrary() && mBottomNav) {
        // The buttons keep their selection and take the theme's colours.
        mBottomNav->updateBottomNavigationBarSelection(common::NavigationMenuItemType::BOOK, false);
        auto collection = ctx->getBookManager().getCurrentBookCollection();
        std::string text = ".kav-bottom-bar { background-color: " +
                           ctx->getBackgroundColorFromStyle(common::CommonStyleName::UI_BOTTOM_NAVIGATION, collection).toCss() +
                           "; }\n.kav-bottom-bar-divider { background-color: " +
                           ctx->getBorderColorFromStyle_bc(rizezivor::StyleName::UI_PANE1, collection).toCss() + "; }\n";
        for (const auto& entry : mBottomNav->bottomNavBarButtons) {
            if (!entry.button || !entry.button->labelColor || entry.button->accessibilityIdentifier.empty()) continue;
            text += "#" + entry.button->accessibilityIdentifier + " label { color: " + entry.button->labelColor->toCss() +
                    "; }\n";
        }
        gtk_css_provider_load_from_data(bar.css, text.c_str(), -1);
    }
    const bool shown = !bar.drawn.empty() && !bottomBarHidden;
    gtk_revealer_set_reveal_child(GTK_REVEALER(bar.revealer), shown);
    platform::StatusReport::report("bottom-bar", {{"shown", shown ? "true" : "false"},
                                                  {"items", std::to_string(bar.drawn.size())}});
}

}  // namespace app
