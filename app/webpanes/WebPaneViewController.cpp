#include "webpanes/WebPaneViewController.h"

#include "platform/core/MainQueue.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "reading/RizezivorPageDelegate.h"
#include "webpanes/PageLoading.h"
#include "webpanes/PaneEvents.h"
#include "webpanes/PositionMessageHandler.h"
#include "webpanes/WebPaneDelegate.h"
#include "webpanes/WebPanePageScript.h"
#include "common/lang/Log.h"
#include "common/writer/PageEscapes.h"
#include "platform/ui/Url.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"
#include "platform/web/WebView.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/misc/ElementPositions.h"

#include <cmath>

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
    if (!mPageFileName.isEmpty()) deleteHtmlFile(mPageFileName);
}

void WebPaneViewController::setWebViewFactory(WebViewFactory factory) { webViewFactory() = std::move(factory); }

std::shared_ptr<WebPaneViewController> WebPaneViewController::self() {
    return std::static_pointer_cast<WebPaneViewController>(shared_from_this());
}

void WebPaneViewController::viewDidLoad() {
    if (auto& factory = webViewFactory()) {
        mWebView = factory();
    } else {
        mWebView = std::make_unique<platform::WebKitWebView>();
    }
    if (!mWebView) return;
    installHandlers();
    if (!deferredLoad) {
        loadPageNow();
        return;
    }
    std::weak_ptr<WebPaneViewController> weak = self();
    platform::mainQueue().postDelayed(DeferredLoadDelay, [weak] {
        if (auto pane = weak.lock()) pane->loadPageNow();
    });
}

void WebPaneViewController::loadPageNow() {
    if (!mWebView || mPageRequested) return;
    mPageRequested = true;
    String page = pageHtml();
    String base = platform::Url::fromFilePath(Vedodurod::getBaseAssetsPath().toUtf8() + "/");
    mPageFileName = loadHtmlString(page, base, mWebView.get());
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

void WebPaneViewController::installHandlers() {
    std::weak_ptr<WebPaneViewController> weak = self();
    mWebView->addUserScript(webPanePageScript());
    mWebView->setLoadFinished([weak] {
        if (auto pane = weak.lock()) pane->pageLoaded();
    });
    mWebView->setPolicyHandler([weak](const platform::NavigationRequest& request) {
        auto pane = weak.lock();
        return pane ? pane->decideNavigation(request.url) : platform::NavigationDecision::Cancel;
    });
    mWebView->addMessageHandler(ScrollMessageName, [weak](const String& json) {
        if (auto pane = weak.lock()) pane->scrollMessage(json);
    });
    mPositions = std::make_unique<PositionMessageHandler>([weak]() -> std::shared_ptr<Book> {
        auto pane = weak.lock();
        return pane ? pane->getBook() : nullptr;
    });
    for (const auto& name : PositionMessageHandler::messageNames()) {
        mWebView->addMessageHandler(name, [weak, name](const String& json) {
            if (auto pane = weak.lock(); pane && pane->mPositions) pane->mPositions->receive(name, json);
        });
    }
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

platform::NavigationDecision WebPaneViewController::decideNavigation(const String& url) {
    // The page asks for link codes; the pane acts on them and never leaves its page.
    const String code = url.substring(url.lastIndexOf(u'/') + 1);
    auto page = delegate.lock();
    if (page && code.startsWith(u"SELECT-")) {
        page->addSelectedText(code.substring(7), self());
    } else if (page && code.startsWith(u"DESELECT-")) {
        page->removeSelectedText(code.substring(9), self());
    }
    return platform::NavigationDecision::Cancel;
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
    if (auto book = getBook(); book && mLoaded) playJavaScript(book->updateSectionHeadingPositions());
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
    if (!script.isEmpty()) playJavaScript(script);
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
    if (!mWebView) return;
    mWebView->setLoadFinished({});
    mWebView->setPolicyHandler({});
    mWebView->removeMessageHandler(ScrollMessageName);
    for (const auto& name : PositionMessageHandler::messageNames()) mWebView->removeMessageHandler(name);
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
