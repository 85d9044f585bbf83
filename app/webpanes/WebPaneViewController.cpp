// The web pane's life: its web view and configuration, appearance and disappearance, the
// notifications it follows, its gestures, load failures and clean-up.
#include "webpanes/WebPaneViewController.h"

#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "screenkit/ReadingScreenColorTheme.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/SceneDelegate.h"
#include "WebServer/SimpleLocalWebServer.h"
#include "interfaces/PageLoading.h"
#include "webpanes/PaneMessageBridge.h"
#include "webpanes/SpareWebViews.h"
#include "interfaces/WebPaneDelegate.h"
#include "webpanes/WebPanePageScript.h"
#include "webpanes/PaneLinkKeys.h"
#include "webpanes/PaneVerseKeys.h"
#include "common/lang/Log.h"
#include "platform/web/WebKitWebView.h"

namespace app {

using common::String;

const String WebPaneViewController::ScrollMessageName{u"kavPaneScroll"};
const String WebPaneViewController::PageStartedMessageName{u"kavPaneStarted"};

namespace {

WebPaneViewController::WebViewFactory& webViewFactory() {
    static WebPaneViewController::WebViewFactory factory;
    return factory;
}

std::function<void(WebPaneViewController&)>& paneLoadedObserver() {
    static std::function<void(WebPaneViewController&)> observer;
    return observer;
}

std::uint64_t nextPaneSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

}  // namespace

WebPaneViewController::WebPaneViewController() : mPaneSerial(nextPaneSerial()) {
    mClassName = "WebPaneViewController";
    borders.delegate = &borderViews;
}

WebPaneViewController::~WebPaneViewController() {
    removeContentControllerHandlers();
    endObservations();
    for (auto token : mServerWait) platform::NotificationCenter::defaultCenter().removeObserver(token);
    if (mThemeObserver != 0) platform::NotificationCenter::defaultCenter().removeObserver(mThemeObserver);
    endAnnotationFollowing();
    endOwnMeasurement();
    if (!mPageFileName.isEmpty()) deleteHtmlFile(mPageFileName);
    // The view's handlers hold the pane weakly; the view goes before the pane's other parts.
    mScrolling.reset();
    mWebView.reset();
    releaseNativeContent();
}

void WebPaneViewController::setWebViewFactory(WebViewFactory factory) {
    // The views held are of the kind made before.
    SpareWebViews::shared().clear();
    webViewFactory() = std::move(factory);
}

void WebPaneViewController::setPaneLoadedObserver(std::function<void(WebPaneViewController&)> observer) {
    paneLoadedObserver() = std::move(observer);
}

std::shared_ptr<WebPaneViewController> WebPaneViewController::self() {
    return std::static_pointer_cast<WebPaneViewController>(shared_from_this());
}

void WebPaneViewController::viewDidLoad() {
    if (auto context = Vedodurod::sharedInstance()) view->backgroundColor = context->getViewerBackgroundColor();
    if (!makeWebView()) return;
    updatePetalPage();
    // A view taken from a pane let go is ready at once: nothing to wait for.
    if (!deferredLoad || (mTookSpareView && !shownPageLoading())) {
        loadPageNow();
        return;
    }
    std::weak_ptr<WebPaneViewController> weak = self();
    // Not at once even when no page shown loads: the neighbours' pages share the one page process
    // with the page the reader turned to, and leave it to that page's start and first scroll.
    waitingNeighbourPanes().push_back(weak);
    platform::mainQueue().postDelayed(DeferredLoadDelay, [weak] {
        if (auto pane = weak.lock()) pane->loadPageNow();
    });
}

bool WebPaneViewController::makeWebView() {
    if (mWebView) return true;
    // A pane with nothing to show (a page's second pane outside the two-pane layout) makes no
    // web view until it has a collection; a pane taken from its page makes none again.
    if (mWebViewReleased || (!bookCollection && html.isEmpty())) return false;
    mWebView = SpareWebViews::shared().take();
    mTookSpareView = mWebView != nullptr;
    mPreviousPageShown = mTookSpareView;
    if (mTookSpareView) {
        // Already configured by the pane before, its handlers and scripts since removed.
    } else if (auto& factory = webViewFactory()) {
        mWebView = factory();
    } else {
        mWebView = std::make_unique<platform::WebKitWebView>(pageSource());
    }
    if (!mWebView) return false;
    // Video players are allowed as embedded frames only: the main frame never leaves its page.
    if (auto* webKit = dynamic_cast<platform::WebKitWebView*>(mWebView.get())) webKit->setMainFrameLocked(true);
    setupWebViewConfiguration();
    return true;
}

void WebPaneViewController::setupWebViewConfiguration() {
    std::weak_ptr<WebPaneViewController> weak = self();
    // After its process ended the pane builds its page anew (webViewWebContentProcessDidTerminate).
    mWebView->setReloadsAfterProcessEnd(false);
    mWebView->addUserScript(errorForwardingScript(), platform::UserScriptTime::DocumentEnd);
    mWebView->addUserScript(webPanePageScript());
    mWebView->addUserScript(paneVerseKeysScript());
    mWebView->addUserScript(paneLinkKeysScript());
    if (mPreviousPageShown) {
        // Runs in this pane's pages only: the page shown in the view was started before.
        mWebView->addUserScript(String(u"try { window.webkit.messageHandlers.") + PageStartedMessageName.view() +
                                u".postMessage(''); } catch (e) {}");
        mWebView->addMessageHandler(PageStartedMessageName, [weak](const String&) {
            if (auto pane = weak.lock()) pane->ownPageStarted();
        });
    }
    mWebView->setLoadFinished([weak] {
        if (auto pane = weak.lock()) {
            pane->ownPageStarted();
            pane->webView_didFinish();
        }
    });
    mWebView->setPolicyHandler([weak](const platform::NavigationRequest& request) {
        auto pane = weak.lock();
        return pane ? pane->webView_decidePolicyFor(request) : platform::NavigationDecision::Cancel;
    });
    mWebView->setLoadFailed([weak](platform::LoadProblem problem) {
        auto pane = weak.lock();
        if (!pane) return;
        pane->ownPageStarted();
        if (problem == platform::LoadProblem::Failed) {
            pane->webView_didFail();
        } else {
            pane->webViewWebContentProcessDidTerminate();
        }
    });
    mScrolling = std::make_unique<platform::ScrollBridge>([weak](const platform::ScrollReport& report) {
        if (auto pane = weak.lock()) pane->handleScrollEvent(report);
    });
    mWebView->addMessageHandler(ScrollMessageName, [weak](const String& json) {
        if (auto pane = weak.lock(); pane && pane->acceptsPageMessages()) pane->scrollMessage(json);
    });
    mWebView->setScrollInputHandler([weak](platform::ScrollInput input) {
        if (auto pane = weak.lock(); pane && pane->mScrolling) pane->mScrolling->input(input);
    });
    mBridge = std::make_unique<PaneMessageBridge>(static_cast<PaneMessageReceiver&>(*this));
    addContentControllerHandlers();
    // The pane follows the colour theme for its whole life, shown or not, so that a pane that
    // has once disappeared is not left in the old theme.
    mThemeObserver = platform::NotificationCenter::defaultCenter().addObserver(
        ReadingScreenColorTheme::kColorThemeChangedNotification, [weak](const platform::Notification&) {
            platform::runOnMainThread([weak] {
                if (auto pane = weak.lock()) pane->applyTheme();
            });
        });
    followAnnotationChanges();
}

void WebPaneViewController::addContentControllerHandlers() {
    if (mHandlersRegistered || !mWebView) return;
    // An illustrated book's own pages get no way to reach the app.
    if (auto book = getBook(); book && book->hasImportedStoryPages()) return;
    mHandlersRegistered = true;
    // The handlers hold the pane weakly: a page's message never keeps a removed pane alive.
    std::weak_ptr<WebPaneViewController> weak = self();
    for (const auto& name : PaneMessageBridge::handlerNames()) {
        mWebView->addMessageHandler(name, [weak, name](const String& json) {
            if (auto pane = weak.lock(); pane && pane->mBridge && pane->acceptsPageMessages()) {
                pane->mBridge->receive(name, json);
            }
        });
    }
}

void WebPaneViewController::removeContentControllerHandlers() {
    if (!mHandlersRegistered) return;
    mHandlersRegistered = false;
    if (!mWebView) return;
    for (const auto& name : PaneMessageBridge::handlerNames()) mWebView->removeMessageHandler(name);
}

void WebPaneViewController::updatePetalPage() {
    if (auto book = getBook(); book && book->isUsingPetalPlayer()) petalPage = true;
}

void WebPaneViewController::viewWillAppear(bool animated) {
    BasePaneViewController::viewWillAppear(animated);
    if (showBorders) {
        loadBorders();
        borders.showBorders();
    } else {
        borders.hideBorders();
    }
    addContentControllerHandlers();
    if (mObservers.empty()) observeNotifications();
    updatePetalPage();
    // A page written before its chapter's annotations changed is written again.
    if (mLoaded && pageAnnotationsStale()) {
        rewriteStalePage();
        return;
    }
    // A reload asked for while the pager moved runs now that the page comes into view.
    if (mReloadPending && mLoaded) {
        loadHtml();
        return;
    }
    applyChangedTextSettings();
    // The view's first load may still be on its way: appearing does not start a second one.
    if (!mLoaded && !mLoadInFlight && mWebView) loadHtml();
}

void WebPaneViewController::viewWillDisappear(bool animated) {
    BasePaneViewController::viewWillDisappear(animated);
    saveTopVerse();
    removeContentControllerHandlers();
    endObservations();
}

void WebPaneViewController::observeNotifications() {
    auto& centre = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<WebPaneViewController> weak = self();
    // Server notifications may come from the server's thread: the pane is reached on the main queue.
    auto onMain = [weak](void (*action)(WebPaneViewController&)) {
        return [weak, action](const platform::Notification&) {
            platform::runOnMainThread([weak, action] {
                if (auto pane = weak.lock()) action(*pane);
            });
        };
    };
    mObservers.push_back(centre.addObserver(SimpleLocalWebServer::didStartNotification, onMain([](WebPaneViewController& pane) {
        KAV_LOG_INFO(u"WebPaneViewController: detected local server start; reloading content");
        pane.loadHtml();
    })));
    mObservers.push_back(centre.addObserver(SimpleLocalWebServer::didStopNotification, onMain([](WebPaneViewController&) {
        KAV_LOG_INFO(u"WebPaneViewController: detected local server stop");
    })));
    mObservers.push_back(centre.addObserver(String(SceneDelegate::RELOAD_WEB_PANES),
                                            onMain([](WebPaneViewController& pane) { pane.reloadHtml(); })));
    mObservers.push_back(centre.addObserver(String(SceneDelegate::RESIGNING_ACTIVE),
                                            onMain([](WebPaneViewController& pane) { pane.saveTopVerse(); })));
}

void WebPaneViewController::endObservations() {
    auto& centre = platform::NotificationCenter::defaultCenter();
    for (auto token : mObservers) centre.removeObserver(token);
    mObservers.clear();
}

void WebPaneViewController::applyTheme() {
    BasePaneViewController::applyTheme();
    if (showBorders) loadBorders();
}

void WebPaneViewController::webView_didFail() {
    mRestoreOffset.reset();
    mLoaded = false;
    mWebViewLoaded = false;
    mLoadInFlight = false;
    setBusy(false);
    shownLoadEnded();
}

void WebPaneViewController::webViewWebContentProcessDidTerminate() {
    KAV_LOG_INFO(u"WebPaneViewController: web content process terminated");
    // Where the reader was: the page loads again and goes back there.
    const bool again = mPageRequested && !mRestoreOffset;
    const double offset = mWebViewLoaded && mLastScroll ? mLastScroll->contentOffsetY : 0;
    webView_didFail();
    if (!again || !mWebView) return;
    mRestoreOffset = offset;
    mLoadInFlight = true;
    if (petalPage) {
        loadPage();
    } else {
        loadHtml();
    }
}

platform::NavigationDecision WebPaneViewController::webView_decidePolicyFor(const platform::NavigationRequest& request) {
    // The engine asks for new windows here too; none is ever opened in the app.
    if (!request.mainFrame) {
        newWindowRequested(request);
        return platform::NavigationDecision::Cancel;
    }
    const String current = mWebView ? mWebView->currentUrl() : String();
    const NavigationGuard::Verdict verdict = mGuard.classify(request, current);
    switch (verdict) {
        case NavigationGuard::Verdict::LinkTap: linkActivated(request.url, request.userGesture); break;
        case NavigationGuard::Verdict::PageCode: pageCode(request.url); break;
        case NavigationGuard::Verdict::Refused:
            KAV_LOG_INFO(u"something else");
            break;
        default: break;
    }
    return NavigationGuard::decisionFor(verdict);
}

void WebPaneViewController::pageCode(const String& url) {
    // The page's own scripts select and deselect verses by moving to these codes. Plan codes
    // count only when the reader taps them, never from a script.
    const String code = NavigationGuard::linkCode(url);
    auto page = delegate.lock();
    if (page && code.startsWith(u"SELECT-")) {
        page->addSelectedText(code.substring(7), self());
    } else if (page && code.startsWith(u"DESELECT-")) {
        page->removeSelectedText(code.substring(9), self());
    } else if (!code.startsWith(u"SELECT-") && !code.startsWith(u"DESELECT-")) {
        KAV_LOG_INFO(u"WebPaneViewController: cancelled a move of the page");
    }
}

void WebPaneViewController::doubleTap() {
    if (auto page = delegate.lock()) page->doubleTapHandler();
}

void WebPaneViewController::pinchHandler(const PinchGesture& recognizer) {
    if (auto page = delegate.lock()) page->adjustFontSize(recognizer);
}

bool WebPaneViewController::didTap(platform::Point point) {
    if (delegate.expired()) return false;
    single(TapGesture{GestureState::Ended, point.x, point.y});
    return true;
}

bool WebPaneViewController::didDoubleTap(platform::Point) {
    if (delegate.expired()) return false;
    doubleTap();
    return true;
}

void WebPaneViewController::addSelectedText(const String& id) {
    if (auto page = delegate.lock()) page->addSelectedText(id, self());
}

void WebPaneViewController::removeSelectedText(const String& id) {
    if (auto page = delegate.lock()) page->removeSelectedText(id, self());
}

void WebPaneViewController::verseActionsAsked(const String& id) {
    if (auto page = delegate.lock()) page->verseActionsAsked(id, self());
}

void WebPaneViewController::homeButtonPressed() {
    if (auto page = delegate.lock()) page->homeButtonPressed();
}

void WebPaneViewController::setOrientation(bool isLandscape, bool canRotate) {
    if (auto page = delegate.lock()) page->setOrientation(isLandscape, canRotate);
}

void WebPaneViewController::cleanupBeforeRemoval() {
    mWebViewReleased = true;
    removeContentControllerHandlers();
    endObservations();
    if (mThemeObserver != 0) platform::NotificationCenter::defaultCenter().removeObserver(mThemeObserver);
    mThemeObserver = 0;
    endAnnotationFollowing();
    endOwnMeasurement();
    if (!mWebView) return;
    mWebView->setLoadFinished({});
    mWebView->setLoadFailed({});
    mWebView->setPolicyHandler({});
    mWebView->setScrollInputHandler({});
    mWebView->setSelectionMenuItems({});
    mWebView->removeMessageHandler(ScrollMessageName);
    mWebView->removeMessageHandler(PageStartedMessageName);
    mScrolling.reset();
    // A page shown that goes while loading no longer holds back the neighbours and stays.
    shownLoadEnded();
    // Idle, the view serves the next pane made; a load under way ends here.
    if (mWebViewLoaded && !mLoadInFlight) SpareWebViews::shared().put(std::move(mWebView));
    mWebView.reset();
    releaseNativeContent();
    mLoaded = false;
    mWebViewLoaded = false;
}

void WebPaneViewController::notifyPaneLoaded() {
    if (auto& observer = paneLoadedObserver()) observer(*this);
}

}  // namespace app
