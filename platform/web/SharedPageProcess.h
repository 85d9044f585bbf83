#pragma once

#include "platform/web/PageSource.h"

#include <functional>

typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;

namespace platform {

/// The one page process of the engine that the views of the app's own pages share: a view made
/// related to another runs in that view's process. The engine still moves a page to a process of
/// its own (a process swap, which also keeps a spare process warm from then on) when a view's load
/// goes to another site than the address it judges the view by: the view's own page, or for a view
/// that has shown none, the page of the view it is related to. A file address and the page
/// server's are different sites, and so is any address from a blank page once the process has
/// shown a file page. So each source has a hidden view of its own in the process, showing an
/// empty page at an address of that source's site, and a new view is made related to the one of
/// its source: its first load, and every later one of the same source, stays in the process.
/// Main thread only; needs an initialised GTK.
class SharedPageProcess {
public:
    explicit SharedPageProcess(WebKitWebContext* context);
    ~SharedPageProcess();
    SharedPageProcess(const SharedPageProcess&) = delete;
    SharedPageProcess& operator=(const SharedPageProcess&) = delete;

    /// The hidden view a new view of the source is made related to; null for outside pages.
    /// The first call starts the process.
    ::WebKitWebView* relatedViewFor(PageSource source);
    /// The address of the hidden view of the page server's pages: the server's site, any port.
    static constexpr const char* LoopbackAddress = "http://127.0.0.1/";
    /// Called once, when both hidden views have shown their empty pages: only from then on does a
    /// related view's first load stay in the process (before, the engine moves it to a new one).
    void whenShown(std::function<void()> shown) { mShown = std::move(shown); }

private:
    void start();
    /// Loads the hidden views' empty pages, after a start or once their process has ended.
    void loadBlankPages();
    static void onProcessEnded(::WebKitWebView* view, int reason, void* self);
    static void onLoadChanged(::WebKitWebView* view, int event, void* self);

    WebKitWebContext* mContext;
    ::WebKitWebView* mBlank = nullptr;
    ::WebKitWebView* mLoopback = nullptr;
    /// The idle source that loads the empty pages again after the process ended.
    unsigned mReload = 0;
    /// The hidden views whose empty page has finished loading since the last loadBlankPages().
    int mFinished = 0;
    std::function<void()> mShown;
};

}  // namespace platform
