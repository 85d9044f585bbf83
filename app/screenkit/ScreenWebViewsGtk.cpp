// The GTK side of the screens' own web views.
#include "screenkit/ScreenWebViews.h"

#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"

#include <gtk/gtk.h>

namespace app {

std::unique_ptr<platform::WebView> ScreenWebViews::makeEngineView() {
    if (!gtk_is_initialized()) return nullptr;
    auto view = std::make_unique<platform::WebKitWebView>();
    // These pages never leave: no load but the app's own reaches the main frame.
    view->setMainFrameLocked(true);
    return view;
}

void* ScreenWebViews::widgetOf(platform::WebView* view) {
    auto* engineView = dynamic_cast<platform::WebKitWebView*>(view);
    if (!engineView) return nullptr;
    GtkWidget* widget = platform::widgetOf(*engineView);
    gtk_widget_set_hexpand(widget, TRUE);
    gtk_widget_set_vexpand(widget, TRUE);
    return widget;
}

}  // namespace app
