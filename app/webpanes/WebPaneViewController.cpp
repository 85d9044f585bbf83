#include "webpanes/WebPaneViewController.h"

#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "reading/RizezivorPageDelegate.h"
#include "webpanes/PageLoading.h"
#include "webpanes/PaneEvents.h"
#include "startup/SceneDelegate.h"
#include "WebServer/SimpleLocalWebServer.h"
#include "webpanes/PaneMessageBridge.h"
#include "webpanes/WebPaneDelegate.h"
#include "webpanes/WebPanePageScript.h"
#include "common/lang/Log.h"
#include "common/writer/PageEscapes.h"
#include "platform/ui/Url.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"
#include "platform/web/WebView.h"
#include "ios/PopupHandlerResult.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/misc/ElementPositions.h"
#include "rizezivor/misc/ScrollPosition.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

using common::String;

const String WebPaneViewController::ScrollMessageName{u"kavPaneScroll"};

namespace {

WebPaneViewController::WebViewFactory& webViewFactory() {
    static WebPaneViewController::WebViewFactory factory;
    return factory;
}

String jsonArray(std::initializer_list<String> items) {
    String result(u"[");
    bool first = true;
    for (const auto& item : items) {
        if (!first) result += u",";
        result += item;
        first = false;
    }
    return result + u"]";
}

double numberIn(const platform::ValueDictionary& body, const char16_t* key) {
    auto found = body.find(String(key));
    if (found == body.end()) return 0;
    if (auto whole = found->second.integer()) return static_cast<double>(*whole);
    double value = found->second.real().value_or(0);
    return std::isfinite(value) ? value : 0;
}

}  // namespace

WebPaneViewController::WebPaneViewController() { mClassName = "WebPaneViewController"; }

WebPaneViewController::~WebPaneViewController() {
    removeContentControllerHandlers();
    endObservations();
    if (!mPageFileName.isEmpty()) deleteHtmlFile(mPageFileName);
}

void WebPaneViewController::setWebViewFactory(WebViewFactory factory) { webViewFactory() = std::move(factory); }

std::shared_ptr<WebPaneViewController> WebPaneViewController::self() {
    return std::static_pointer_cast<WebPaneViewController>(shared_from_this());
}

void WebPaneViewController::viewDidLoad() {
    if (!makeWebView()) return;
    if (!deferredLoad) {
        loadPageNow();
        return;
    }
    std::weak_ptr<WebPaneViewController> weak = self();
    platform::mainQueue().postDelayed(DeferredLoadDelay, [weak] {
        if (auto pane = weak.lock()) pane->loadPageNow();
    });
}

bool WebPaneViewController::makeWebView() {
    if (mWebView) return true;
    // A pane with nothing to show (a page's second pane outside the two-pane layout) makes no
    // web view until it has a collection; a pane taken from its page makes none again.
    if (mWebViewReleased || (!bookCollection && html.isEmpty())) return false;
    if (auto& factory = webViewFactory()) {
        mWebView = factory();
    } else {
        mWebView = std::make_unique<platform::WebKitWebView>();
    }
    if (!mWebView) return false;
    // Video players are allowed as embedded frames only: the main frame never leaves its page.
    if (auto* webKit = dynamic_cast<platform::WebKitWebView*>(mWebView.get())) webKit->setMainFrameLocked(true);
    setupWebViewConfiguration();
    return true;
}

void WebPaneViewController::loadPageNow() {
    if (!isViewLoaded() || !makeWebView() || mPageRequested) return;
    mPageRequested = true;
    loadHtmlNow();
}

void WebPaneViewController::loadHtml() {
    std::weak_ptr<WebPaneViewController> weak = self();
    platform::mainQueue().post([weak] {
        auto pane = weak.lock();
        if (!pane || !pane->mWebView) return;
        // A loaded page is never rebuilt while the tab pager moves between pages.
        if (auto page = pane->delegate.lock(); pane->mLoaded && page && page->isInTransition()) return;
        pane->loadHtmlNow();
    });
}

void WebPaneViewController::loadHtmlNow() {
    mPageRequested = true;
    mLoadInFlight = true;
    prepareDisplayPageContent();
    String page = pageHtml();
    String base = baseAddress();
    mGuard.expectLoad(base);
    if (!mPageFileName.isEmpty()) deleteHtmlFile(mPageFileName);
    mPageFileName = loadHtmlString(page, base, mWebView.get());
    if (auto folder = pageFileFolder(); folder && !mPageFileName.isEmpty()) {
        mGuard.expectLoad(platform::Url::fromFilePath((*folder / mPageFileName.toUtf8()).string()));
    }
}

String WebPaneViewController::baseAddress() const {
    auto reader = rizezivorPageDelegate.lock();
    String server = reader ? reader->getLocalServerURL() : String();
    if (!server.isNull() && !server.isEmpty()) {
        KAV_LOG_INFO("Using local web server as base URL: " + server.toUtf8());
        return server.endsWith(u"/") ? server : server + u"/";
    }
    return platform::Url::fromFilePath(Vedodurod::getBaseAssetsPath().toUtf8() + "/");
}

void WebPaneViewController::prepareDisplayPageContent() {
    auto book = getBook();
    if (!book || !bookCollection) {
        KAV_LOG_INFO(u"prepareDisplayPageContent: Book or BookCollection is nil, cannot prepare page content");
        return;
    }
    if (libraryChapter) {
        chapterToDisplay = libraryChapter;
        return;
    }
    bookCollection->loadBookIfNotAlready(book);
    chapterToDisplay = chapterNumber == 0 ? book->getIntroduction() : nullptr;
    if (chapterNumber > 0 && chapterNumber <= std::numeric_limits<int>::max()) {
        chapterToDisplay = book->getChapter(static_cast<int>(chapterNumber));
    }
    if (!chapterToDisplay) KAV_LOG_INFO(u"prepareDisplayPageContent: chapter is nil, cannot prepare page content");
}

String WebPaneViewController::pageHtml() const {
    if (!html.isEmpty()) return html;
    auto book = getBook();
    if (book && bookCollection) {
        bookCollection->loadBookIfNotAlready(book);
        Book::Page page = chapterNumber == 0 ? book->getIntroductionHTML()
                                             : book->getChapterHTML(static_cast<int>(chapterNumber));
        if (page.success && !page.html.isEmpty()) return page.html;
    }
    KAV_LOG_WARNING(u"WebPaneViewController: no page for the pane's book and chapter");
    return String(u"<!DOCTYPE html><html><body></body></html>");
}

void WebPaneViewController::setupWebViewConfiguration() {
    std::weak_ptr<WebPaneViewController> weak = self();
    mWebView->addUserScript(errorForwardingScript());
    mWebView->addUserScript(webPanePageScript());
    mWebView->setLoadFinished([weak] {
        if (auto pane = weak.lock()) pane->pageLoaded();
    });
    mWebView->setPolicyHandler([weak](const platform::NavigationRequest& request) {
        auto pane = weak.lock();
        return pane ? pane->webView_decidePolicyFor(request) : platform::NavigationDecision::Cancel;
    });
    mWebView->setLoadFailed([weak](platform::LoadProblem problem) {
        auto pane = weak.lock();
        if (!pane) return;
        if (problem == platform::LoadProblem::Failed) {
            pane->webView_didFail();
        } else {
            pane->webViewWebContentProcessDidTerminate();
        }
    });
    mWebView->addMessageHandler(ScrollMessageName, [weak](const String& json) {
        if (auto pane = weak.lock()) pane->scrollMessage(json);
    });
    mBridge = std::make_unique<PaneMessageBridge>(static_cast<PaneMessageReceiver&>(*this));
    addContentControllerHandlers();
}

void WebPaneViewController::addContentControllerHandlers() {
    if (mHandlersRegistered || !mWebView) return;
    mHandlersRegistered = true;
    // The handlers hold the pane weakly: a page's message never keeps a removed pane alive.
    std::weak_ptr<WebPaneViewController> weak = self();
    for (const auto& name : PaneMessageBridge::handlerNames()) {
        mWebView->addMessageHandler(name, [weak, name](const String& json) {
            if (auto pane = weak.lock(); pane && pane->mBridge) pane->mBridge->receive(name, json);
        });
    }
}

void WebPaneViewController::removeContentControllerHandlers() {
    if (!mHandlersRegistered) return;
    mHandlersRegistered = false;
    if (!mWebView) return;
    for (const auto& name : PaneMessageBridge::handlerNames()) mWebView->removeMessageHandler(name);
}

void WebPaneViewController::viewWillAppear(bool animated) {
    BasePaneViewController::viewWillAppear(animated);
    addContentControllerHandlers();
    if (mObservers.empty()) observeNotifications();
    // The view's first load may still be on its way: appearing does not start a second one.
    if (!mLoaded && !mLoadInFlight && mWebView) loadHtml();
}

void WebPaneViewController::viewWillDisappear(bool animated) {
    BasePaneViewController::viewWillDisappear(animated);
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
    mObservers.push_back(centre.addObserver(String(SceneDelegate::RELOAD_WEB_PANES),
                                            onMain([](WebPaneViewController& pane) { pane.loadHtml(); })));
    mObservers.push_back(centre.addObserver(String(SceneDelegate::RESIGNING_ACTIVE), onMain([](WebPaneViewController&) {
        // Remembering the top verse needs the page's first visible verse, which the pane
        // cannot ask for yet.
        KAV_LOG_INFO(u"WebPaneViewController: resigning active");
    })));
    mObservers.push_back(centre.addObserver(SimpleLocalWebServer::didStartNotification,
                                            onMain([](WebPaneViewController& pane) { pane.loadHtml(); })));
    mObservers.push_back(centre.addObserver(SimpleLocalWebServer::didStopNotification, onMain([](WebPaneViewController&) {
        KAV_LOG_INFO(u"WebPaneViewController: local web server stopped");
    })));
}

void WebPaneViewController::endObservations() {
    auto& centre = platform::NotificationCenter::defaultCenter();
    for (auto token : mObservers) centre.removeObserver(token);
    mObservers.clear();
}

void WebPaneViewController::webView_didFail() {
    mLoaded = false;
    mLoadInFlight = false;
}

void WebPaneViewController::webViewWebContentProcessDidTerminate() {
    KAV_LOG_INFO(u"WebPaneViewController: web content process terminated");
    mLoaded = false;
    mLoadInFlight = false;
}

namespace {

std::function<void(const WebPaneViewController&)>& paneLoadedObserver() {
    static std::function<void(const WebPaneViewController&)> observer;
    return observer;
}

}  // namespace

void WebPaneViewController::setPaneLoadedObserver(std::function<void(const WebPaneViewController&)> observer) {
    paneLoadedObserver() = std::move(observer);
}

platform::ScrollEdges WebPaneViewController::scrollEdges() const {
    platform::ScrollEdges edges;
    if (!mLastScroll) {
        edges.atBottom = false;
        return edges;
    }
    // A pixel of slack: the engine reports fractional offsets at the ends.
    edges.atTop = mLastScroll->contentOffsetY <= 1;
    edges.atBottom = mLastScroll->contentOffsetY + mLastScroll->frameHeight >= mLastScroll->contentHeight - 1;
    return edges;
}

void WebPaneViewController::pageLoaded() {
    mLoaded = true;
    mLoadInFlight = false;
    mGuard.loadFinished();
    // Measurements of the page before this one end with it.
    mMeasurementsReturned = mMeasurementsStarted;
    if (!mPageFileName.isEmpty()) {
        deleteHtmlFile(mPageFileName);
        mPageFileName = u"";
    }
    updateHtmlSize();
    if (!startingVerseNumber.isEmpty()) goToVerse(startingVerseNumber, false);
    // A highlight asked for while the page was loading is shown now rather than lost.
    if (!mPendingHighlightVerse.isEmpty()) {
        highlightVerse(mPendingHighlightVerse, mPendingHighlightColour);
        mPendingHighlightVerse = u"";
        mPendingHighlightColour = u"";
    }
    if (auto& observer = paneLoadedObserver()) observer(*this);
}

platform::NavigationDecision WebPaneViewController::webView_decidePolicyFor(const platform::NavigationRequest& request) {
    const String current = mWebView ? mWebView->currentUrl() : String();
    const NavigationGuard::Verdict verdict = mGuard.classify(request, current);
    switch (verdict) {
        case NavigationGuard::Verdict::LinkTap: linkActivated(request.url); break;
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

void WebPaneViewController::scrollMessage(const String& json) {
    auto read = platform::JsonValueReader::read(json);
    const platform::ValueDictionary* body = read.value ? read.value->dictionary() : nullptr;
    auto page = delegate.lock();
    if (!body || !page) return;
    PaneScrollView scroll{numberIn(*body, u"y"), numberIn(*body, u"contentHeight"), numberIn(*body, u"viewportHeight")};
    mLastScroll = scroll;
    auto phase = body->find(String(u"phase"));
    const String kind = phase == body->end() ? String(u"") : phase->second.text().value_or(String(u""));
    if (kind == u"begin") {
        mDragging = true;
        page->scrollViewWillBeginDragging(scroll, pane1);
    } else if (kind == u"scroll") {
        page->scrollViewDidScroll(scroll, pane1);
    } else if (kind == u"end" && mDragging) {
        mDragging = false;
        page->scrollViewDidEndDragging(false, scroll, pane1);
        page->scrollViewDidEndDecelerating(scroll, pane1);
    }
}

void WebPaneViewController::goToVerse(const String& verseId, bool smoothScroll) {
    callPageFunction(u"kavPaneGoToVerse",
                     jsonArray({common::PageEscapes::jsonString(verseId), String(smoothScroll ? u"true" : u"false")}));
}

void WebPaneViewController::highlightVerse(const String& verseId, const String& colour) {
    callPageFunction(u"kavPaneHighlightVerse",
                     jsonArray({common::PageEscapes::jsonString(verseId), common::PageEscapes::jsonString(colour)}));
}

void WebPaneViewController::updateSectionHeadings() {
    auto book = getBook();
    if (!book || !mLoaded) return;
    mHeadingIds.clear();
    playJavaScript(book->updateSectionHeadingPositions());
}

void WebPaneViewController::updateHtmlSize() {
    auto context = Vedodurod::sharedInstance();
    if (!mLoaded || !context || !context->getPreference_forKey(Constants::FontSizeKey)) return;
    auto reader = rizezivorPageDelegate.lock();
    const bool contents = reader && reader->isDisplayingContents();
    const auto size = contents ? context->getConfig().getContentsFontSize() : context->getConfig().getFontSize();
    callPageFunction(u"kavPaneSetFontSize", jsonArray({String::number(size)}));
    context->needToUpdateSectionHeaders = true;
    needToUpdateVersePositions();
}

void WebPaneViewController::updateHtmlLineSpacing() {
    auto context = Vedodurod::sharedInstance();
    if (!mLoaded || !context) return;
    auto saved = context->getPreference_forKey(Constants::LineHeight);
    auto percent = saved ? saved->integer() : std::nullopt;
    if (!percent) return;
    callPageFunction(u"kavPaneSetLineHeight", jsonArray({String::number(*percent)}));
    context->needToUpdateSectionHeaders = true;
    needToUpdateVersePositions();
}

void WebPaneViewController::updateVersePositions() {
    auto book = getBook();
    if (!book || !mWebView) return;
    String script = book->updateVersePositions_isPageLoaded(mLoaded);
    if (script.isEmpty()) return;
    if (!mLoaded) {
        playJavaScript(script);
        return;
    }
    // Each measurement is numbered; its script's answer comes after all its messages.
    const std::uint64_t measurement = ++mMeasurementsStarted;
    std::weak_ptr<WebPaneViewController> weak = self();
    mWebView->evaluateScript(script, [weak, measurement](const platform::ScriptResult&) {
        if (auto pane = weak.lock()) pane->mMeasurementsReturned = std::max(pane->mMeasurementsReturned, measurement);
    });
}

void WebPaneViewController::addVersePosition(const String& id, std::int32_t yTop) {
    auto book = getBook();
    if (!book) return;
    if (!acceptsPositions()) {
        KAV_LOG_INFO(u"addVersePosition: dropped a position of an earlier measurement");
        return;
    }
    book->addVersePosition_id_yTop(id, yTop);
}

void WebPaneViewController::addSectionHeadingPosition(const String& id, std::int32_t yTop) {
    auto book = getBook();
    // A heading already filed in this measurement is not filed twice.
    if (!book || !mHeadingIds.insert(id).second) return;
    book->addSectionHeadingPosition_id_yTop(id, yTop);
}

void WebPaneViewController::finishedUpdatingVersePositions() {
    NSLogWithTime(String(u"finished updating verse positions"));
    auto book = getBook();
    if (!book) return;
    // The end of an earlier measurement does not end the one running now.
    if (mMeasurementsStarted > 0 && !acceptsPositions()) return;
    book->finishedUpdatingVersePositions();
}

void WebPaneViewController::returnElementBottom(std::int32_t y) { lastVerseBottom = y; }

void WebPaneViewController::addSelectedText(const String& id) {
    if (auto page = delegate.lock()) page->addSelectedText(id, self());
}

void WebPaneViewController::removeSelectedText(const String& id) {
    if (auto page = delegate.lock()) page->removeSelectedText(id, self());
}

void WebPaneViewController::homeButtonPressed() {
    if (auto page = delegate.lock()) page->homeButtonPressed();
}

void WebPaneViewController::setOrientation(bool isLandscape, bool canRotate) {
    if (auto page = delegate.lock()) page->setOrientation(isLandscape, canRotate);
}

void WebPaneViewController::needToUpdateVersePositions() {
    if (auto book = getBook()) book->mNeedToUpdateVersePositions = true;
}

void WebPaneViewController::playJavaScript(const String& script) {
    if (!mLoaded || !mWebView) {
        BasePaneViewController::playJavaScript(script);
        return;
    }
    mWebView->evaluateScript(script);
}

void WebPaneViewController::callPageFunction(const String& functionName, const String& jsonArguments) {
    if (!mLoaded || !mWebView) {
        BasePaneViewController::callPageFunction(functionName, jsonArguments);
        return;
    }
    mWebView->callFunction(functionName, jsonArguments);
}

void WebPaneViewController::cleanupBeforeRemoval() {
    mWebViewReleased = true;
    removeContentControllerHandlers();
    endObservations();
    if (!mWebView) return;
    mWebView->setLoadFinished({});
    mWebView->setLoadFailed({});
    mWebView->setPolicyHandler({});
    mWebView->removeMessageHandler(ScrollMessageName);
    mWebView.reset();
    mLoaded = false;
}

bool WebPaneViewController::updateVersePositionCheck() {
    auto book = getBook();
    if (!book || !mLoaded) return false;
    auto positions = book->getVersePositions();
    if (!positions || book->needToUpdateVersePositions()) {
        updateVersePositions();
        return true;
    }
    if (positions->size() == 0) {
        book->mNeedToUpdateVersePositions = true;
        updateVersePositions();
        return true;
    }
    return false;
}

void* WebPaneViewController::nativeContentWidget() {
    auto* webKit = dynamic_cast<platform::WebKitWebView*>(mWebView.get());
    return webKit ? platform::widgetOf(*webKit) : nullptr;
}

}  // namespace app
