#include "screenkit/HtmlContentView.h"

#include "context/Vedodurod.h"
#include "interfaces/PageLoading.h"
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
    if (mWebView) mWebView->setLoadFinished({});
    deleteHtmlFile(mPageFileName);
}

void HtmlContentView::load(const common::String& html, const common::String& styleScript) {
    if (!mWebView) {
        mWebView = factorySlot() ? factorySlot()() : makeWebView();
        if (!mWebView) return;
        // A page file of a container app goes once the page has loaded.
        mWebView->setLoadFinished([this] {
            deleteHtmlFile(mPageFileName);
            mPageFileName = u"";
            if (onLoaded) onLoaded();
        });
    }
    mWebView->removeAllUserScripts();
    if (!styleScript.isNull()) mWebView->addUserScript(styleScript);
    deleteHtmlFile(mPageFileName);
    const common::String base = platform::Url::fromFilePath(Vedodurod::getBaseAssetsPath().toUtf8() + "/");
    mPageFileName = loadHtmlString(html.isNull() ? common::String(u"") : html, base, mWebView.get());
}

}  // namespace app
