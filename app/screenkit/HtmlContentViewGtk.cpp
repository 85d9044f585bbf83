// The GTK side of the small HTML screens: the WebKit view and its widget.
#include "screenkit/HtmlContentView.h"

#include "screenkit/ScreenWebViews.h"
#include "platform/web/WebKitWebView.h"

#include <gtk/gtk.h>

namespace app {

std::unique_ptr<platform::WebView> HtmlContentView::makeWebView() {
    if (!gtk_is_initialized()) return nullptr;
    return std::make_unique<platform::WebKitWebView>();
}

void* HtmlContentView::nativeWidget() const { return ScreenWebViews::widgetOf(mWebView.get()); }

}  // namespace app
