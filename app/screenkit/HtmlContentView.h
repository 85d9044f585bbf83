#pragma once

#include "common/text/String.h"
#include "screenkit/NavigationGuard.h"

#include <functional>
#include <memory>

namespace platform {
class WebView;
}

namespace app {

/// The web view of a small screen that shows one HTML text (an annotation popup, a picture):
/// the page goes in through the one page-loading road with the assets folder as its base. A
/// screen owns one and puts its widget into its content. Main thread only.
class HtmlContentView {
public:
    using WebViewFactory = std::function<std::unique_ptr<platform::WebView>()>;
    /// Replaces what makes the web views (tests: fakes); empty: WebKit once GTK is up, else none.
    static void setWebViewFactory(WebViewFactory factory);

    HtmlContentView();
    ~HtmlContentView();
    HtmlContentView(const HtmlContentView&) = delete;
    HtmlContentView& operator=(const HtmlContentView&) = delete;

    /// Makes the web view when there is none yet, adds the fixed style script (none: null) and
    /// loads the page.
    void load(const common::String& html, const common::String& styleScript = common::String::null());
    /// Called each time a page has finished loading.
    std::function<void()> onLoaded;
    /// Called with the address of a link the reader tapped (the navigation is cancelled). Only
    /// the view's own page load and moves within its page are allowed: a page never leaves.
    std::function<void(const common::String& address)> onLinkTapped;
    /// Whether addresses the page's own script moves to (a page whose taps set its location to a
    /// link code) also reach onLinkTapped; off: only links the reader activated do.
    bool pageCodesAreTaps = false;
    /// The web view; none before load or when none can be made (no display).
    platform::WebView* webView() const { return mWebView.get(); }
    /// The GtkWidget* of a WebKit view; nullptr for any other (the renderer then draws a titled
    /// page).
    void* nativeWidget() const;

private:
    static std::unique_ptr<platform::WebView> makeWebView();

    platform::NavigationDecision decide(const platform::NavigationRequest& request);

    std::unique_ptr<platform::WebView> mWebView;
    common::String mPageFileName{u""};
    NavigationGuard mGuard;
};

}  // namespace app
