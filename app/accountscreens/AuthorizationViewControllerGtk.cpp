// The GTK part of the registration form: a web view filling the screen, its navigations
// handed to the state class, the page in view reported to the window tests.

#include "accountscreens/AuthorizationViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "context/Vedodurod.h"
#include "interfaces/PageLoading.h"
#include "common/users/UsersDisplayWriter.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/Url.h"
#include "platform/ui/WidgetSupport.h"
#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"

#include <gtk/gtk.h>

#include <cctype>
#include <cstdio>
#include <string>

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
        focusPage();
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

void AuthorizationViewController::focusPage() {
    if (mWebView) gtk_widget_grab_focus(platform::widgetOf(*mWebView));
}

void AuthorizationViewController::reportPage() {
    const char* shown = mPage == Page::Form ? "form" : mPage == Page::Completed ? "completed" : "none";
    platform::StatusReport::Fields fields{{"page", shown}, {"busy", submittingData ? "yes" : "no"}};
    if (!platform::StatusReport::enabled() || !mWebView) {
        platform::StatusReport::report("registration", fields);
        return;
    }
    // For the window tests: where each field and button of the page is drawn, "id:x,y;...".
    static const common::String where{
        u"Array.from(document.querySelectorAll('input,select,button')).map(e => { const b = "
        u"e.getBoundingClientRect(); return (e.id || e.name) + ':' + Math.round(b.left + b.width / 2) + ',' + "
        u"Math.round(b.top + b.height / 2); }).join(';')"};
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    mWebView->evaluateScript(where, [weak, fields](const platform::ScriptResult& result) mutable {
        auto screen = std::static_pointer_cast<AuthorizationViewController>(weak.lock());
        if (!screen || !screen->mWebView) return;
        std::string text = result.json ? result.json->toUtf8() : "";
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
        void* widget = platform::widgetOf(*screen->mWebView);
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find(';', start);
            if (end == std::string::npos) end = text.size();
            const std::string item = text.substr(start, end - start);
            start = end + 1;
            int x = 0;
            int y = 0;
            const std::size_t colon = item.rfind(':');
            if (colon == std::string::npos || std::sscanf(item.c_str() + colon + 1, "%d,%d", &x, &y) != 2) continue;
            std::string key = item.substr(0, colon);
            for (char& c : key) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '-';
            }
            auto point = platform::widgets::windowPointOf(widget, x, y);
            if (point && !key.empty()) {
                fields.emplace_back(key, std::to_string(static_cast<int>(point->first)) + "," +
                                             std::to_string(static_cast<int>(point->second)));
            }
        }
        platform::StatusReport::report("registration", fields);
    });
}

}  // namespace app
