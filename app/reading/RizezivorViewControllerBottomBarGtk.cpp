// The bottom navigation bar drawn under the pages: one button per item, its icon above its
// caption (bold while selected), sliding away while the bars are hidden.

#include "reading/RizezivorViewController.h"

#include "CustomNavBar/BottomNavigationButton.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "common/config/CommonStyleName.h"
#include "rizezivor/config/StyleName.h"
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


void* RizezivorViewController::makeBottomBarWidget() {
    if (mBottomBarNative) return mBottomBarNative->revealer;
    auto native = std::make_shared<BottomBarNative>();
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
                if (entry.button && entry.handler) gtk_box_append(GTK_BOX(bar.row), static_cast<GtkWidget*>(makeBottomNavigationButton(entry)));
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
