/*
 * Gives the tab pages their shared web view handling: creating the view, routing its callbacks,
 * loading HTML through a page file and recolouring the page when the theme changes. A derived page
 * calls `initWebView_containerView`, then `setupWebViewDelegates`, then `loadPageHtml`. The end of
 * the load sets `webPageLoaded`, without which `playJavaScript` drops its script. The page file's
 * name lives in `htmlFileName` until the load finishes or fails, a newer load replaces it or the
 * page is destroyed.
 */
#include "tabs/TabBaseViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "screenkit/ReadingScreenColorTheme.h"
#include "interfaces/PageLoading.h"
#include "webpanes/PaneThemeRules.h"
#include "screenkit/ScreenWebViews.h"
#include "common/config/CommonStyleName.h"
#include "common/lang/Log.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/misc/SelectedTextItems.h"

namespace app {

using common::String;

TabBaseViewController::TabBaseViewController() = default;

TabBaseViewController::~TabBaseViewController() {
    // 0 means that no observer was registered, as when `viewDidLoad` never ran.
    if (mThemeObserver != 0) platform::NotificationCenter::defaultCenter().removeObserver(mThemeObserver);
    // The handlers capture a bare `this`, so they are taken off the view before the page goes.
    removeWebViewDelegates();
    // A load that never ended leaves no page file behind.
    deleteHtmlFile(htmlFileName);
}

void TabBaseViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    // The notification centre gets only a weak pointer, so the observer does not keep the page
    // alive, and a theme change after its end finds nothing to call.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    mThemeObserver = platform::NotificationCenter::defaultCenter().addObserver(
        ReadingScreenColorTheme::kColorThemeChangedNotification, [weak](const platform::Notification&) {
            if (auto page = std::dynamic_pointer_cast<TabBaseViewController>(weak.lock())) page->applyTheme();
        });
}

void TabBaseViewController::initWebView_containerView(const std::shared_ptr<platform::View>& container) {
    containerView = container;
    // The view comes with file access from file pages and universal access off, and its
    // inspector only in debug builds; it follows only the loads the app starts.
    mWebView = ScreenWebViews::make();
}

void TabBaseViewController::setupWebViewDelegates() {
    // Without a view nothing is attached and nothing is remembered for later, so
    // `initWebView_containerView` has to come first.
    if (!mWebView) return;
    mWebView->setPolicyHandler([this](const platform::NavigationRequest& request) {
        // A request outside the main frame is treated as one for a new window: it may open outside
        // the app, but it never loads in this view. The policy method therefore sees main-frame
        // requests only.
        if (!request.mainFrame) {
            webView_createWebViewWith_for_windowFeatures(request);
            return platform::NavigationDecision::Cancel;
        }
        return webView_decidePolicyFor_decisionHandler(request);
    });
    mWebView->setLoadFinished([this] { webView_didFinish(); });
    mWebView->setLoadFailed([this](platform::LoadProblem problem) { webView_didFail(problem); });
}

void TabBaseViewController::removeWebViewDelegates() {
    if (!mWebView) return;
    mWebView->setPolicyHandler({});
    mWebView->setLoadFinished({});
    mWebView->setLoadFailed({});
}

void TabBaseViewController::loadPageHtml(const String& html, const String& baseUrl) {
    const String previous = htmlFileName;
    htmlFileName = loadHtmlString(html, baseUrl, mWebView.get());
    // The older file goes only after the new load has been started. The comparison protects the
    // file just written in case it has the same name as the one before.
    if (!previous.isEmpty() && previous != htmlFileName) deleteHtmlFile(previous);
}

void TabBaseViewController::playJavaScript(const String& script) {
    // The script is dropped, not queued, so a caller that needs its effect must run it again after
    // the load.
    if (!webPageLoaded) {
        KAV_LOG_INFO(u"playJavaScript: Web page not loaded");
        return;
    }
    if (mWebView) mWebView->evaluateScript(script);
}

void TabBaseViewController::applyTheme() { updateHtmlColors(); }

void TabBaseViewController::updateHtmlColors() {
    BookManager& books = rizezivor->getBookManager();
    auto collection = books.getCurrentBookCollection();
    auto book = books.getCurrentBook();
    String background = rizezivor->getBackgroundColorStringFromStyle(u"body.single", collection, false, book);
    // The current book's "body.single" colour comes first; the general interface background stands
    // in when that style gives none.
    if (background.isEmpty()) {
        background = rizezivor->getBackgroundColorStringFromStyle(common::CommonStyleName::UI_BACKGROUND, collection);
    }
    // The view's own background is the page's (WebKit draws the page's body colour).
    if (!webPageLoaded) return;
    // The lambda captures the local variables by reference, so it must not be used after this
    // method returns.
    const auto colourOf = [&](const String& styleName, bool backgroundColour) {
        return backgroundColour ? rizezivor->getBackgroundColorStringFromStyle(styleName, collection, false, book)
                                : rizezivor->getColorStringFromStyle(styleName, collection, false, book);
    };
    const auto rules = PaneThemeRules::build(config.getStyles(), true, true, colourOf, background, background);
    playJavaScript(PaneThemeRules::script(rules));
}

void TabBaseViewController::webView_didFinish() {
    webPageLoaded = true;
    // Once loaded, the page no longer needs its file. Clearing the name keeps the next load and
    // the destructor from deleting it a second time.
    deleteHtmlFile(htmlFileName);
    htmlFileName = u"";
}

// `webPageLoaded` is left as it was, so when the first load fails scripts are still dropped.
void TabBaseViewController::webView_didFail(platform::LoadProblem) {
    deleteHtmlFile(htmlFileName);
    htmlFileName = u"";
}

platform::NavigationDecision TabBaseViewController::webView_decidePolicyFor_decisionHandler(
    const platform::NavigationRequest&) {
    // The base refuses each main-frame navigation; a page that wants to let some through overrides
    // this, as the contents tab does for its own loads.
    return platform::NavigationDecision::Cancel;
}

bool TabBaseViewController::webView_createWebViewWith_for_windowFeatures(const platform::NavigationRequest& request) {
    if (request.url.isNull() || request.url.isEmpty()) return false;
    // The address is checked before the opener gets it. False means that nothing was opened,
    // whether for an empty address, a refused one or a failed opening; the policy handler cancels
    // the request in each case.
    if (!ExternalOpener::mayOpen(request.url)) {
        KAV_LOG_WARNING(u"TabBaseViewController: refused a new window for an address that may not leave the app");
        return false;
    }
    return ExternalOpener::shared().open(request.url);
}

std::shared_ptr<rizezivor::Timing> TabBaseViewController::moveAndHighlight(const std::shared_ptr<rizezivor::Timing>&,
                                                                           const std::shared_ptr<rizezivor::Timing>&,
                                                                           AudioManager&) {
    return nullptr;
}

std::shared_ptr<rizezivor::SelectedTextItems> TabBaseViewController::getSelectedTextItems() const {
    // The base has no selection to report and answers with a new, empty object rather than null,
    // so callers can read it without a check.
    return std::make_shared<rizezivor::SelectedTextItems>();
}

void* TabBaseViewController::nativeContentWidget() { return ScreenWebViews::widgetOf(mWebView.get()); }

}  // namespace app
