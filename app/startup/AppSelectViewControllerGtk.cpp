// The GTK part of the choice screen: the list page's web view filling the screen (the download's
// progress is a screen of its own, presented as a popover).

#include "startup/AppSelectScreen.h"

#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"

#include <gtk/gtk.h>

namespace app {

struct AppSelectScreen::Native {
    GtkWidget* root = nullptr;
};

std::unique_ptr<platform::WebView> AppSelectScreen::makeEngineWebView() {
    if (!gtk_is_initialized()) return nullptr;
    // The list page comes from the web: it shares no process with the publication's pages.
    return std::make_unique<platform::WebKitWebView>(platform::PageSource::Outside);
}

AppSelectScreen::~AppSelectScreen() {
    // The view's handlers refer to the model: drop them before either goes.
    if (mWebView) {
        mWebView->setPolicyHandler({});
        mWebView->setLoadFinished({});
    }
    if (mNative && mNative->root) g_object_unref(mNative->root);
}

void* AppSelectScreen::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_name(box, "appSelectScreen");
    gtk_widget_set_hexpand(box, TRUE);
    gtk_widget_set_vexpand(box, TRUE);
    if (auto* engineView = dynamic_cast<platform::WebKitWebView*>(mWebView.get())) {
        GtkWidget* web = platform::widgetOf(*engineView);
        gtk_widget_set_name(web, "appSelectWebView");
        gtk_widget_set_hexpand(web, TRUE);
        gtk_widget_set_vexpand(web, TRUE);
        gtk_box_append(GTK_BOX(box), web);
    } else {
        // No list page: an empty area keeps the Cancel button's bar on a full screen.
        GtkWidget* filler = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        gtk_widget_set_vexpand(filler, TRUE);
        gtk_box_append(GTK_BOX(box), filler);
    }
    mNative->root = GTK_WIDGET(g_object_ref_sink(box));
    return mNative->root;
}

}  // namespace app
