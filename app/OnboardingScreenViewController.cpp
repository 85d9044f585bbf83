/*
 * Shows one onboarding page by passing its index and screen to a writer shared by the whole
 * process and loading the resulting HTML into a web view. The writer must be installed before the
 * first widget request, because the page is loaded only then.
 */
#include "OnboardingScreenViewController.h"

#include "PageLoading.h"
#include "Vedodurod.h"
#include "common/lang/Log.h"
#include "platform/ui/Url.h"
#include "platform/web/WebKitWebViewWidget.h"

namespace app {

namespace {
// Being local to the function, the writer is constructed on first use, whatever the order of
// static initialization.
OnboardingScreenViewController::HtmlWriter& writerSlot() {
    static OnboardingScreenViewController::HtmlWriter writer;
    return writer;
}
}  // namespace

OnboardingScreenViewController::OnboardingScreenViewController() = default;
// Defined here because the header only forward-declares the web view that the unique_ptr must
// delete.
OnboardingScreenViewController::~OnboardingScreenViewController() = default;

void OnboardingScreenViewController::setHtmlWriter(HtmlWriter writer) { writerSlot() = std::move(writer); }

common::String OnboardingScreenViewController::pageHtml() const {
    if (!writerSlot()) {
        KAV_LOG_WARNING("no onboarding page writer: the page stays empty");
        return u"";
    }
    return writerSlot()(screenIndex, onboardingScreen);
}

void* OnboardingScreenViewController::nativeContentWidget() {
    if (!mWebView) {
        mWebView = std::make_unique<platform::WebKitWebView>();
        // The trailing slash makes relative links resolve inside the folder instead of beside it.
        common::String base = platform::Url::fromFilePath(Vedodurod::getBaseAssetsPath().toUtf8() + "/");
        loadHtmlString(pageHtml(), base, mWebView.get());
    }
    return platform::widgetOf(*mWebView);
}

}  // namespace app
