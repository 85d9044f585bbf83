#include "platform/web/SharedPageProcess.h"

#include <webkit/webkit.h>

#include <initializer_list>

namespace platform {

SharedPageProcess::SharedPageProcess(WebKitWebContext* context) : mContext(context) {}

SharedPageProcess::~SharedPageProcess() {
    if (mReload) g_source_remove(mReload);
    for (::WebKitWebView* view : {mLoopback, mBlank}) {
        if (!view) continue;
        g_signal_handlers_disconnect_by_data(view, this);
        g_object_unref(view);
    }
}

::WebKitWebView* SharedPageProcess::relatedViewFor(PageSource source) {
    if (source == PageSource::Outside) return nullptr;
    start();
    return source == PageSource::LoopbackServer ? mLoopback : mBlank;
}

void SharedPageProcess::start() {
    if (mBlank) return;
    mBlank = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", mContext, nullptr));
    g_object_ref_sink(mBlank);
    // Related to the blank view, so in its process; its own settings and scripts, none shared.
    WebKitSettings* settings = webkit_settings_new();
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    mLoopback = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", mBlank, "settings", settings,
                                             "user-content-manager", content, nullptr));
    g_object_unref(settings);
    g_object_unref(content);
    g_object_ref_sink(mLoopback);
    g_signal_connect(mBlank, "web-process-terminated", G_CALLBACK(&SharedPageProcess::onProcessEnded), this);
    for (::WebKitWebView* view : {mBlank, mLoopback}) {
        g_signal_connect(view, "load-changed", G_CALLBACK(&SharedPageProcess::onLoadChanged), this);
    }
    loadBlankPages();
}

void SharedPageProcess::loadBlankPages() {
    // The page-server view's load leaves the blank page of a process that has shown nothing
    // else yet, which the engine keeps in the process.
    mFinished = 0;
    webkit_web_view_load_html(mBlank, "", "about:blank");
    webkit_web_view_load_html(mLoopback, "", LoopbackAddress);
}

void SharedPageProcess::onLoadChanged(::WebKitWebView*, int event, void* data) {
    auto* self = static_cast<SharedPageProcess*>(data);
    // A failed load finishes too: the wait ends either way.
    if (event != WEBKIT_LOAD_FINISHED || ++self->mFinished != 2 || !self->mShown) return;
    std::function<void()> shown = std::move(self->mShown);
    self->mShown = nullptr;
    shown();
}

void SharedPageProcess::onProcessEnded(::WebKitWebView*, int, void* data) {
    auto* self = static_cast<SharedPageProcess*>(data);
    if (self->mReload) return;
    // From the main loop, after every view has heard of the end: the empty pages are shown in
    // the process that the views' own pages start again.
    self->mReload = g_idle_add(
        +[](gpointer shared) -> gboolean {
            auto* process = static_cast<SharedPageProcess*>(shared);
            process->mReload = 0;
            process->loadBlankPages();
            return G_SOURCE_REMOVE;
        },
        self);
}

}  // namespace platform
