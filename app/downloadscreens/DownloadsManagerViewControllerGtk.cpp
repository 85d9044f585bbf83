// The GTK part of the audio downloads page: its web view filling the screen. While status lines
// are on, the page reports where each row's checkbox and name lie in the window
// ("downloads-spots").
#include "downloadscreens/DownloadsManagerViewController.h"

#include "app/pagescripts/downloadsPageSpots.h"
#include "platform/ui/WidgetReport.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/PageSpots.h"
#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"

#include <gtk/gtk.h>

#include <utility>

namespace app {

using common::String;

struct DownloadsManagerViewController::Native {
    GtkWidget* root = nullptr;
    bool spotsHandler = false;
    ~Native() {
        if (root) g_object_unref(root);
    }
};

std::unique_ptr<platform::WebView> DownloadsManagerViewController::makeWebView() {
    if (!gtk_is_initialized()) return nullptr;
    return std::make_unique<platform::WebKitWebView>();
}

void* DownloadsManagerViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    if (!gtk_is_initialized()) return nullptr;
    loadViewIfNeeded();
    ensureWebView();
    mNative = std::make_shared<Native>();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_name(box, "downloadsPage");
    if (auto* engine = dynamic_cast<platform::WebKitWebView*>(mWebView.get())) {
        GtkWidget* page = platform::widgetOf(*engine);
        gtk_widget_set_hexpand(page, TRUE);
        gtk_widget_set_vexpand(page, TRUE);
        gtk_box_append(GTK_BOX(box), page);
    }
    mNative->root = GTK_WIDGET(g_object_ref_sink(box));
    return mNative->root;
}

void DownloadsManagerViewController::reportPageSpots() {
    if (!platform::WidgetReport::installed() || !mWebView || !mNative || !mNative->root) return;
    if (!mNative->spotsHandler) {
        mNative->spotsHandler = true;
        std::weak_ptr<platform::Screen> weak = weak_from_this();
        mWebView->addMessageHandler(u"kavDownloadSpots", [weak](const String& json) {
            auto shown = std::static_pointer_cast<DownloadsManagerViewController>(weak.lock());
            auto* engine = shown ? dynamic_cast<platform::WebKitWebView*>(shown->mWebView.get()) : nullptr;
            auto read = platform::JsonValueReader::read(json);
            if (!engine || !read.value || !read.value->dictionary()) return;
            void* view = platform::widgetOf(*engine);
            platform::WidgetReport::Fields fields{platform::WidgetReport::value("id", shown->model().currentId().toUtf8())};
            platform::PageSpots::addPoints(fields, view, &*read.value);
            platform::PageSpots::tell(view, "downloads-spots", std::move(fields));
        });
    }
    mWebView->evaluateScript(String::fromUtf8(pagescripts::downloadsPageSpots()));
}

}  // namespace app
