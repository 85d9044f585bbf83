// The pane's GTK content: its web view, faded in once its first page has loaded, under the busy
// indicator that turns while a page loads (centred across, its top at the middle).
#include "webpanes/WebPaneViewController.h"

#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace app {

namespace {

/// The tick callback's state of one fade.
struct PaneFade {
    gint64 start = 0;
    double from = 0;
    double to = 1;
    double seconds = 0.3;
};

GtkWidget* paneOverlayChild(GtkWidget* overlay) { return gtk_overlay_get_child(GTK_OVERLAY(overlay)); }

GtkWidget* paneSpinner(GtkWidget* overlay) {
    // The spinner is the overlay's last child; the web view is its main child.
    return gtk_widget_get_last_child(overlay) == paneOverlayChild(overlay) ? nullptr : gtk_widget_get_last_child(overlay);
}

gboolean placePaneSpinner(GtkOverlay* overlay, GtkWidget* spinner, GdkRectangle* place, gpointer) {
    int natural = 0;
    gtk_widget_measure(spinner, GTK_ORIENTATION_HORIZONTAL, -1, nullptr, &natural, nullptr, nullptr);
    const int size = std::max(natural, 32);
    const int width = gtk_widget_get_width(GTK_WIDGET(overlay));
    const int height = gtk_widget_get_height(GTK_WIDGET(overlay));
    *place = GdkRectangle{(width - size) / 2, height / 2, size, size};
    return TRUE;
}

}  // namespace

void* WebPaneViewController::nativeContentWidget() {
    if (mNativeContent) return mNativeContent;
    auto* webKit = dynamic_cast<platform::WebKitWebView*>(mWebView.get());
    if (!webKit) return nullptr;
    GtkWidget* web = platform::widgetOf(*webKit);
    gtk_widget_set_name(web, webViewAccessibilityIdentifier());
    gtk_widget_set_hexpand(web, TRUE);
    gtk_widget_set_vexpand(web, TRUE);
    gtk_widget_set_opacity(web, mContentAlpha);
    GtkWidget* overlay = gtk_overlay_new();
    gtk_overlay_set_child(GTK_OVERLAY(overlay), web);
    GtkWidget* spinner = gtk_spinner_new();
    gtk_widget_set_size_request(spinner, 32, 32);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), spinner);
    gtk_widget_set_can_target(spinner, FALSE);
    gtk_widget_set_visible(spinner, mBusy);
    if (mBusy) gtk_spinner_start(GTK_SPINNER(spinner));
    // Centred across, its top edge at the middle: it hangs just below the centre.
    g_signal_connect(overlay, "get-child-position", reinterpret_cast<GCallback>(&placePaneSpinner), nullptr);
    mNativeContent = g_object_ref_sink(overlay);
    return mNativeContent;
}

void WebPaneViewController::releaseNativeContent() {
    if (!mNativeContent) return;
    auto* overlay = static_cast<GtkWidget*>(mNativeContent);
    // The web view's widget belongs to its view, which may live on: it leaves the overlay first.
    if (paneOverlayChild(overlay)) gtk_overlay_set_child(GTK_OVERLAY(overlay), nullptr);
    g_object_unref(overlay);
    mNativeContent = nullptr;
}

void WebPaneViewController::setBusy(bool busy) {
    mBusy = busy;
    if (!mNativeContent) return;
    GtkWidget* spinner = paneSpinner(static_cast<GtkWidget*>(mNativeContent));
    if (!spinner) return;
    gtk_widget_set_visible(spinner, busy);
    if (busy) {
        gtk_spinner_start(GTK_SPINNER(spinner));
    } else {
        gtk_spinner_stop(GTK_SPINNER(spinner));
    }
}

void WebPaneViewController::fadeContentIn() {
    mContentAlpha = 1;
    GtkWidget* web = mNativeContent ? paneOverlayChild(static_cast<GtkWidget*>(mNativeContent)) : nullptr;
    if (!web || gtk_widget_get_opacity(web) >= 1) return;
    auto* fade = new PaneFade{0, gtk_widget_get_opacity(web), 1, FadeInTime.count() / 1000.0};
    gtk_widget_add_tick_callback(
        web,
        +[](GtkWidget* widget, GdkFrameClock* clock, gpointer data) -> gboolean {
            auto* state = static_cast<PaneFade*>(data);
            const gint64 now = gdk_frame_clock_get_frame_time(clock);
            if (state->start == 0) state->start = now;
            const double done = std::min(1.0, (now - state->start) / 1e6 / state->seconds);
            gtk_widget_set_opacity(widget, state->from + (state->to - state->from) * done);
            return done < 1 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
        },
        fade, +[](gpointer data) { delete static_cast<PaneFade*>(data); });
}

}  // namespace app
