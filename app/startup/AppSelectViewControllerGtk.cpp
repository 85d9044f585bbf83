// The GTK part of the choice screen: the list page's web view filling the screen and, under it
// while an archive downloads, the downloading text with a progress bar.

#include "startup/AppSelectScreen.h"

#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace app {

struct AppSelectScreen::Native {
    GtkWidget* root = nullptr;
    GtkWidget* progressArea = nullptr;
    GtkWidget* progressLabel = nullptr;
    GtkWidget* progressBar = nullptr;
};

std::unique_ptr<platform::WebView> AppSelectScreen::makeEngineWebView() {
    if (!gtk_is_initialized()) return nullptr;
    return std::make_unique<platform::WebKitWebView>();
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
    mNative->progressArea = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    gtk_widget_set_name(mNative->progressArea, "appSelectProgress");
    gtk_widget_set_margin_start(mNative->progressArea, 12);
    gtk_widget_set_margin_end(mNative->progressArea, 12);
    gtk_widget_set_margin_top(mNative->progressArea, 8);
    gtk_widget_set_margin_bottom(mNative->progressArea, 12);
    mNative->progressLabel = gtk_label_new("");
    mNative->progressBar = gtk_progress_bar_new();
    gtk_box_append(GTK_BOX(mNative->progressArea), mNative->progressLabel);
    gtk_box_append(GTK_BOX(mNative->progressArea), mNative->progressBar);
    gtk_box_append(GTK_BOX(box), mNative->progressArea);
    mNative->root = GTK_WIDGET(g_object_ref_sink(box));
    progressDidChange();
    return mNative->root;
}

void AppSelectScreen::progressDidChange() {
    if (!mNative || !mNative->root) return;
    gtk_widget_set_visible(mNative->progressArea, mProgress.has_value());
    if (!mProgress) return;
    gtk_label_set_text(GTK_LABEL(mNative->progressLabel), mProgressTitle.isNull() ? "" : mProgressTitle.toUtf8().c_str());
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(mNative->progressBar), std::clamp(*mProgress, 0.0, 1.0));
}

}  // namespace app
