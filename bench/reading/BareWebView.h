#pragma once

// The floor of a page turn: a bare WebKitGTK view in a window of its own, with none of the
// reading screen's settings, scripts or handlers, loading a page's HTML given to it. Runs under
// a display (xvfb-run -a), beside the reading screen, in a context of its own (a page process
// of its own) with the app's memory settings.

#include "platform/ui/GtkScreenWindow.h"
#include "platform/web/WebKitWebView.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <chrono>
#include <optional>
#include <string>

namespace benchsupport {

class BareWebView {
public:
    BareWebView() {
        mWindow = gtk_window_new();
        gtk_window_set_default_size(GTK_WINDOW(mWindow), 800, 600);
        // One context for every floor of the run, made once and kept.
        static WebKitWebContext* const context = platform::WebKitWebView::newSeparateContext();
        mView = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, nullptr));
        gtk_window_set_child(GTK_WINDOW(mWindow), mView);
        g_signal_connect(mView, "load-changed", G_CALLBACK(&BareWebView::onLoadChanged), this);
        gtk_window_present(GTK_WINDOW(mWindow));
    }
    ~BareWebView() { gtk_window_destroy(GTK_WINDOW(mWindow)); }
    BareWebView(const BareWebView&) = delete;
    BareWebView& operator=(const BareWebView&) = delete;

    /// Seconds from the load request to its load-finished; negative when none came in 10 s.
    double timedLoad(const std::string& html, const std::string& baseUri) {
        const int seen = mLoads;
        const auto start = std::chrono::steady_clock::now();
        webkit_web_view_load_html(WEBKIT_WEB_VIEW(mView), html.c_str(), baseUri.c_str());
        if (!platform::GtkScreenWindow::processEventsUntil([&] { return mLoads > seen; }, 10000)) return -1;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    /// Runs the body of an async function in the page and answers its value as JSON; none on an
    /// error or after 10 s.
    std::optional<std::string> runAsync(const std::string& body) {
        struct Answer {
            std::optional<std::string> json;
            bool done = false;
        };
        // Left to the engine when no answer comes in time: its callback may still write it.
        auto* answer = new Answer;
        webkit_web_view_call_async_javascript_function(
            WEBKIT_WEB_VIEW(mView), body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
            +[](GObject* source, GAsyncResult* result, gpointer data) {
                auto* given = static_cast<Answer*>(data);
                JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
                if (value) {
                    char* json = jsc_value_to_json(value, 0);
                    if (json) given->json = json;
                    g_free(json);
                    g_object_unref(value);
                }
                given->done = true;
            },
            answer);
        if (!platform::GtkScreenWindow::processEventsUntil([answer] { return answer->done; }, 10000)) return std::nullopt;
        std::optional<std::string> json = answer->json;
        delete answer;
        return json;
    }

private:
    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
        if (event == WEBKIT_LOAD_FINISHED) ++static_cast<BareWebView*>(self)->mLoads;
    }

    GtkWidget* mWindow = nullptr;
    GtkWidget* mView = nullptr;
    int mLoads = 0;
};

}  // namespace benchsupport
