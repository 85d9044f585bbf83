#include "tabs/ContentTabViewController.h"

#include "ApplicationCommon/LibraryNumber.h"
#include "ApplicationCommon/System/ExternalOpener.h"
#include "audio/AudioManager.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "contents/Contents.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/TabPageDelegate.h"
#include "screenkit/WholeDecimal.h"
#include "common/lang/Log.h"
#include "common/writer/PageEscapes.h"
#include "ios/PopupHandlerResult.h"
#include "platform/ui/Url.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/LayoutMode.h"

namespace app {

using common::String;

ContentTabViewController::ContentTabViewController() = default;

ContentTabViewController::~ContentTabViewController() {
    KAV_LOG_INFO(u"ContentTabViewController : **** DEINIT ****");
}

std::shared_ptr<RizezivorPageDelegate> ContentTabViewController::reader() const {
    auto container = tabPageDelegate.lock();
    return container ? container->getRizezivorPageDelegate() : nullptr;
}

void ContentTabViewController::viewDidLoad() {
    TabBaseViewController::viewDidLoad();
    buildContentHtml();
    initWebView_containerView(mWebContainer);
    setupWebViewDelegates();
    loadContentHtml();
}

void ContentTabViewController::viewWillAppear(bool animated) {
    TabBaseViewController::viewWillAppear(animated);
    // Every return to the tab shows the page afresh.
    loadContentHtml();
}

void ContentTabViewController::buildContentHtml() {
    auto screen = reader();
    html = screen ? screen->getContentsScreen() : String(u"");
    if (html.isNull()) html = u"";
}

void ContentTabViewController::updateContentScreen() {
    buildContentHtml();
    loadContentHtml();
}

void ContentTabViewController::loadContentHtml() {
    const std::optional<std::filesystem::path>& assets = runtimeAssetsUrl();
    const String base = assets ? platform::Url::fromFilePath(assets->string() + "/") : String(u"");
    mGuard.expectLoad(base);
    loadPageHtml(html, base);
}

void ContentTabViewController::applyTheme() {
    if (!webPageLoaded) return;
    // The current screen's page written afresh in the new colours; without one (no page writer
    // for the screen) the page shown is loaded again rather than replaced by an empty one.
    const String fresh = Contents::sharedInstance()->getCurrentScreenHtml();
    if (!fresh.isNull() && !fresh.isEmpty()) html = fresh;
    loadContentHtml();
}

void ContentTabViewController::updateHtmlSize() {
    if (!webPageLoaded) return;
    const auto stored = rizezivor->getPreference_forKey(Constants::FontSizeKey);
    if (!stored || !stored->integer()) return;
    // The configuration's contents size applies, not the stored value.
    playJavaScript(String(u"(function changeFontSize() { var el = document.getElementsByTagName('body')[0].style.fontSize = '") +
                   String::number(static_cast<long long>(config.getContentsFontSize())) + u"px'; })()");
}

void ContentTabViewController::webView_didFinish() {
    TabBaseViewController::webView_didFinish();
    mGuard.loadFinished();
    setCopyPasteMenuOption(webView());
    reportPage();
}

platform::NavigationDecision ContentTabViewController::webView_decidePolicyFor_decisionHandler(
    const platform::NavigationRequest& request) {
    const NavigationGuard::Verdict verdict = mGuard.classify(request, webView() ? webView()->currentUrl() : String());
    switch (verdict) {
        case NavigationGuard::Verdict::OwnLoad:
        case NavigationGuard::Verdict::SameDocument: return platform::NavigationDecision::Allow;
        case NavigationGuard::Verdict::LinkTap:
            // The address itself may carry a mail address: only its scheme goes to the log.
            KAV_LOG_INFO(String(u"Link Activated ") + common::PageEscapes::getUrlScheme(request.url));
            if (ExternalOpener::mayOpen(request.url)) ExternalOpener::shared().open(request.url);
            return platform::NavigationDecision::Cancel;
        case NavigationGuard::Verdict::PageCode:
            // The page's script moved to a link code: decoded by the contents' link handler.
            if (rizezivor->getBookManager().getCurrentBookCollection()) {
                handleContentsLink(rizezivor->handleContentsURL(request.url));
            }
            return platform::NavigationDecision::Cancel;
        default: return platform::NavigationDecision::Cancel;
    }
}

void ContentTabViewController::handleContentsLink(const ios::PopupHandlerResult& result) {
    auto screen = reader();
    const String& kind = result.getAnnotationType();
    if (kind == Constants::ReferenceAnnotation) {
        if (result.hasLayoutMode()) {
            // The link handler has made that layout the library's current one already.
            rizezivor->replaceDisplayWriter();
            rizezivor->getBookManager().syncCurrentBookCollections_layoutMode(result.getLayoutMode()->getText());
        }
        if (screen && result.getReference()) screen->gotoReference(*result.getReference(), false);
    } else if (kind == Constants::ScreenAnnotation) {
        const String page = Contents::sharedInstance()->moveToScreen(result.getContentScreenID());
        if (page.isNull() || page.isEmpty()) return;
        html = page;
        loadContentHtml();
        // The reading screen holds the screen shown: a later rebuild (after the account screens,
        // a new page writer) shows this one, not the one before it.
        if (screen) screen->setContentsScreen(page);
        if (screen) screen->displayContentsScreen();
    } else if (kind == Constants::OtherAnnotation) {
        if (screen) screen->rizezivorPageFunction(result.getAnnotationSubType(), result.getHtml());
    } else if (kind == Constants::AudioClipAnnotation) {
        if (const auto index = wholeDecimal32(result.getHtml())) playAudioForContentsItem_linkIndex(*index);
    } else if (kind == Constants::EditAnnotation) {
        onEditVODTextOnImagePressed();
    } else if (kind == Constants::ShareAnnotation) {
        onShareVODImagePressed();
    } else if (kind == Constants::VerseOfDayAnnotation) {
        const auto& vod = Contents::sharedInstance()->getLastVod();
        if (screen && vod && vod->reference) screen->gotoReference(*vod->reference, false);
    }
}

void ContentTabViewController::playAudioForContentsItem_linkIndex(std::int64_t linkIndex) {
    auto screen = reader();
    if (!screen || !libraryIndex(linkIndex)) return;
    const auto file = Contents::sharedInstance()->getContentsAudioFilename_index(linkIndex);
    if (file) screen->getAudioManager().playAssetAudio(*file);
}

}  // namespace app
