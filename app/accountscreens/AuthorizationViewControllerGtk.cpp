// The GTK part of the registration form: a web view filling the screen, its navigations
// handed to the state class, the page in view reported to the window tests.

#include "accountscreens/AuthorizationViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "context/Vedodurod.h"
#include "interfaces/PageLoading.h"
#include "common/users/UsersDisplayWriter.h"
#include "app/pagescripts/registrationFieldSpots.h"
#include "platform/ui/Url.h"
#include "platform/ui/WidgetReport.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/PageSpots.h"
#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"

#include <gtk/gtk.h>

#include <string>
#include <utility>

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
    if (platform::WidgetReport::installed()) {
        // For the window tests: the page tells again once a field has the keyboard.
        std::weak_ptr<platform::Screen> weak = weak_from_this();
        mWebView->addMessageHandler(u"kavRegistrationFocus", [weak](const common::String&) {
            if (auto screen = std::static_pointer_cast<AuthorizationViewController>(weak.lock())) screen->reportPage();
        });
    }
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
    if (!platform::WidgetReport::installed()) return;
    const char* shown = mPage == Page::Form ? "form" : mPage == Page::Completed ? "completed" : "none";
    platform::WidgetReport::Fields fields{platform::WidgetReport::value("page", shown),
                                          platform::WidgetReport::value("busy", submittingData ? "yes" : "no")};
    if (!mWebView) {
        platform::WidgetReport::tell("registration", std::move(fields));
        return;
    }
    // For the window tests: where each field and button of the page is drawn.
    static const common::String where = common::String::fromUtf8(pagescripts::registrationFieldSpots());
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    mWebView->evaluateScript(where, [weak, fields](const platform::ScriptResult& result) mutable {
        auto screen = std::static_pointer_cast<AuthorizationViewController>(weak.lock());
        if (!screen || !screen->mWebView) return;
        auto read = platform::JsonValueReader::read(result.ok() && result.json ? *result.json : common::String(u""));
        const platform::ValueDictionary* body = read.value ? read.value->dictionary() : nullptr;
        const platform::Value* spots = nullptr;
        std::string focused;
        if (body) {
            auto found = body->find(common::String(u"spots"));
            if (found != body->end()) spots = &found->second;
            auto keyboard = body->find(common::String(u"focused"));
            if (keyboard != body->end() && keyboard->second.text()) focused = keyboard->second.text()->toUtf8();
        }
        fields.push_back(platform::WidgetReport::value("focused", focused));
        void* view = platform::widgetOf(*screen->mWebView);
        platform::PageSpots::addPoints(fields, view, spots);
        platform::PageSpots::tell(view, "registration", std::move(fields));
    });
}

}  // namespace app
