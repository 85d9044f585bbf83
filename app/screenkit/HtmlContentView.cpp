/*
 * Shows one HTML text at a time in a web view made on the first load, and keeps that view on its
 * page. Loading tells the guard which address to expect and remembers the page file's name; the
 * finish handler, the next load or the destructor deletes that file. Navigations go through the
 * guard, and a tapped link is posted to the main queue instead of being followed.
 */
#include "screenkit/HtmlContentView.h"

#include "context/Vedodurod.h"
#include "interfaces/PageLoading.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/Url.h"
#include "platform/web/WebView.h"

namespace app {

namespace {
HtmlContentView::WebViewFactory& factorySlot() {
    static HtmlContentView::WebViewFactory factory;
    return factory;
}
}  // namespace

void HtmlContentView::setWebViewFactory(WebViewFactory factory) { factorySlot() = std::move(factory); }

HtmlContentView::HtmlContentView() = default;

HtmlContentView::~HtmlContentView() {
    // Both handlers capture this, so they are detached before the members they use go away.
    if (mWebView) {
        mWebView->setLoadFinished({});
        mWebView->setPolicyHandler({});
    }
    deleteHtmlFile(mPageFileName);
}

void HtmlContentView::load(const common::String& html, const common::String& styleScript) {
    if (!mWebView) {
        mWebView = factorySlot() ? factorySlot()() : makeWebView();
        // A failed creation ends the load without onLoaded; the next call tries again.
        if (!mWebView) return;
        // A page file of a container app goes once the page has loaded.
        mWebView->setPolicyHandler([this](const platform::NavigationRequest& request) { return decide(request); });
        mWebView->setLoadFinished([this] {
            mGuard.loadFinished();
            deleteHtmlFile(mPageFileName);
            mPageFileName = u"";
            // Runs last: a callback that calls load again finds the old file name and expectation
            // already cleared, so its new ones survive.
            if (onLoaded) onLoaded();
        });
    }
    // The view is reused, so the script added for an earlier page has to go first.
    mWebView->removeAllUserScripts();
    if (!styleScript.isNull()) mWebView->addUserScript(styleScript);
    deleteHtmlFile(mPageFileName);
    const common::String base = platform::Url::fromFilePath(Vedodurod::getBaseAssetsPath().toUtf8() + "/");
    mGuard.expectLoad(base);
    mPageFileName = loadHtmlString(html.isNull() ? common::String(u"") : html, base, mWebView.get());
    // The guard holds one address, so the page file's address replaces the base when there is such
    // a file.
    if (auto folder = pageFileFolder(); folder && !mPageFileName.isEmpty()) {
        mGuard.expectLoad(platform::Url::fromFilePath((*folder / mPageFileName.toUtf8()).string()));
    }
}

platform::NavigationDecision HtmlContentView::decide(const platform::NavigationRequest& request) {
    const NavigationGuard::Verdict verdict = mGuard.classify(request, mWebView ? mWebView->currentUrl() : common::String());
    const bool tap = verdict == NavigationGuard::Verdict::LinkTap ||
                     (pageCodesAreTaps && verdict == NavigationGuard::Verdict::PageCode);
    if (tap && onLinkTapped) {
        // The handler may replace the page or close the screen (and this view with it): it runs
        // on the queue's next turn, once the view has its answer. It holds its screen weakly.
        platform::mainQueue().post([handler = onLinkTapped, address = request.url] { handler(address); });
    }
    // VideoFrame is cancelled here, although NavigationGuard::decisionFor allows it.
    return verdict == NavigationGuard::Verdict::OwnLoad || verdict == NavigationGuard::Verdict::SameDocument
               ? platform::NavigationDecision::Allow
               : platform::NavigationDecision::Cancel;
}

}  // namespace app
