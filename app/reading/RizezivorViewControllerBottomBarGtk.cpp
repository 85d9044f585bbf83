// The bottom navigation bar drawn under the pages: one button per item, its icon above its
// caption (bold while selected), sliding away while the bars are hidden.

#include "reading/RizezivorViewController.h"

#include "CustomNavBar/BottomNavigationBarGtk.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "common/config/CommonStyleName.h"
#include "rizezivor/config/StyleName.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace app {

struct RizezivorViewController::BottomBarNative {
    GtkWidget* revealer = nullptr;
    BottomNavigationBarGtk bar{"kav-bottom-bar"};
    /// The handlers of the buttons drawn, to redraw only when the bar was built anew.
    std::vector<const BottomNavigationSupport::TapHandler*> drawn;

    ~BottomBarNative() {
        if (revealer) g_object_unref(revealer);
    }
};

void* RizezivorViewController::makeBottomBarWidget() {
    if (mBottomBarNative) return mBottomBarNative->revealer;
    auto native = std::make_shared<BottomBarNative>();
    native->revealer = gtk_revealer_new();
    g_object_ref_sink(native->revealer);
    gtk_revealer_set_transition_type(GTK_REVEALER(native->revealer), GTK_REVEALER_TRANSITION_TYPE_SLIDE_UP);
    gtk_revealer_set_transition_duration(GTK_REVEALER(native->revealer), 300);
    gtk_revealer_set_child(GTK_REVEALER(native->revealer), static_cast<GtkWidget*>(native->bar.widget()));
    // Closed (full screen), its buttons are not in the accessible tree.
    platform::widgets::hideRevealerWhenClosed(native->revealer);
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
        bar.bar.setButtons(mBottomNav ? mBottomNav->bottomNavBarButtons : BottomNavigationBarGtk::Buttons{});
        bar.drawn = std::move(handlers);
    }
    // The colours of the theme: the bar's style, the pane's border above it, each caption's own.
    auto ctx = context();
    if (ctx && ctx->getLibrary() && mBottomNav) {
        // The buttons keep their selection and take the theme's colours.
        mBottomNav->updateBottomNavigationBarSelection(common::NavigationMenuItemType::BOOK, false);
        auto collection = ctx->getBookManager().getCurrentBookCollection();
        bar.bar.setColours(ctx->getBackgroundColorFromStyle(common::CommonStyleName::UI_BOTTOM_NAVIGATION, collection),
                           ctx->getBorderColorFromStyle_bc(rizezivor::StyleName::UI_PANE1, collection),
                           mBottomNav->bottomNavBarButtons);
    }
    const bool shown = !bar.drawn.empty() && !bottomBarHidden;
    platform::widgets::reveal(bar.revealer, shown);
    platform::StatusReport::report("bottom-bar", {{"shown", shown ? "true" : "false"},
                                                  {"items", std::to_string(bar.drawn.size())}});
}

}  // namespace app
