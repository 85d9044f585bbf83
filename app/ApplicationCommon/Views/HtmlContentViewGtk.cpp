// The GTK side of the small HTML screens: the WebKit view and its widget.
#include "ApplicationCommon/Views/HtmlContentView.h"

#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"

#include <gtk/gtk.h>

namespace app {

std::unique_ptr<platform::WebView> HtmlContentView::makeWebView() {
    if (!gtk_is_initialized()) return nullptr;
    return std::make_unique<platform::WebKitWebView>();
}

void* HtmlContentView::nativeWidget() const {
    auto* engineView = dynamic_cast<platform::WebKitWebView*>(mWebView.get());
    if (!engineView) return nullptr;
    GtkWidget* widget = platform::widgetOf(*engineView);
    gtk_widget_set_hexpand(widget, TRUE);
    gtk_widget_set_vexpand(widget, TRUE);
    return widget;
}

}  // namespace app
