// The GTK part of the registration form: a web view filling the screen, its navigations
// handed to the state class, the page in view reported to the window tests.

#include "accountscreens/AuthorizationViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "context/Vedodurod.h"
#include "interfaces/PageLoading.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/Url.h"
#include "platform/web/WebKitWebViewWidget.h"

#include <gtk/gtk.h>

namespace app {

AuthorizationViewController::~AuthorizationViewController() {
    // Drop the handlers first: they refer to this screen.
    if (mWebView) {
        mWebView->setLoadFinished({});
        mWebView->setPolicyHandler({});
    }
    if (mContainer) g_object_unref(mContainer);
}

void* AuthorizationViewController::nativeContentWidget() {
    if (mContainer) return mContainer;
    mWebView = std::make_unique<platform::WebKitWebView>();
    mWebView->setPolicyHandler([this](const platform::NavigationRequest& request) {
        const platform::NavigationRequest copy = request;
        if (decidePolicy(copy) == LinkDecision::CancelAndOpenOutside) ExternalOpener::shared().open(copy.url);
        return platform::NavigationDecision::Cancel;
    });
    mWebView->setLoadFinished([this] {
        didFinish();
        // The reader types at once: the page's first field has the focus.
        if (mWebView) gtk_widget_grab_focus(platform::widgetOf(*mWebView));
    });
    GtkWidget* web = platform::widgetOf(*mWebView);
    gtk_widget_set_name(web, "registrationWebView");
    gtk_widget_set_hexpand(web, TRUE);
    gtk_widget_set_vexpand(web, TRUE);
    mContainer = g_object_ref_sink(web);
    loadIntoWebView();
    return mContainer;
}

void AuthorizationViewController::loadIntoWebView() {
    if (!mWebView || !mLoadPending) return;
    mLoadPending = false;
    // The base address ends in "/", so the page's own address gives an empty link code.
    const common::String base = platform::Url::fromFilePath(Vedodurod::getBaseAssetsPath().toUtf8() + "/");
    htmlFileName = loadHtmlString(mPageHtml, base, mWebView.get());
}

void AuthorizationViewController::reportPage() {
    const char* shown = mPage == Page::Form ? "form" : mPage == Page::Completed ? "completed" : "none";
    platform::StatusReport::report("registration", {{"page", shown}, {"busy", submittingData ? "yes" : "no"}});
}

}  // namespace app
