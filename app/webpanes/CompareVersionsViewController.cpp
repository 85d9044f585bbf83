#include "webpanes/CompareVersionsViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "audio/AudioManager.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "interfaces/Utils.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/PageLoading.h"
#include "webpanes/ScreenExit.h"
#include "screenkit/ScreenWebViews.h"
#include "screenkit/WholeDecimal.h"
#include "common/lang/Log.h"
#include "common/text/PercentEncoding.h"
#include "common/text/StringUtils.h"
#include "ios/DisplayWriterIOS.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Url.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Reference.h"

#include <filesystem>

namespace app {

using common::String;

const String CompareVersionsViewController::ViewportMeta{
    u"<head> <meta\nname='viewport' content='width=device-width, initial-scale=1.0,\nmaximum-scale=1.0, user-scalable=0'>"};

namespace {

const String kCardScheme{u"compare-verse:"};

bool isCardAddress(const String& address) {
    return address.size() >= kCardScheme.size() &&
           address.substring(0, static_cast<int>(kCardScheme.size())).equalsIgnoreCase(kCardScheme);
}

String compareBaseAddress() {
    const std::optional<std::filesystem::path>& assets = runtimeAssetsUrl();
    if (!assets) return String();
    return platform::Url::fromFilePath(assets->string() + "/");
}

}  // namespace

std::shared_ptr<CompareVersionsViewController> CompareVersionsViewController::showCompareVersions(
    platform::Screen& readingScreen, const std::shared_ptr<RizezivorPageDelegate>& delegate,
    const rizezivor::Reference& reference, const std::vector<String>& selectedItemIds) {
    auto page = std::dynamic_pointer_cast<CompareVersionsViewController>(
        Storyboard::instantiate(Constants::CompareVersionsStoryboard, Constants::CompareVersionsVC));
    if (!page) return nullptr;
    page->selectedItemIds = selectedItemIds;
    page->chapterNumber = reference.getChapterNumber();
    page->bookId = reference.getBookId();
    page->rizezivorPageDelegate = delegate;
    if (auto navigation = readingScreen.navigationController()) {
        navigation->pushViewController(page, false);
    } else {
        auto stack = platform::NavigationController::create(page);
        stack->modalPresentationStyle = platform::PresentationStyle::FullScreen;
        readingScreen.present(stack, false);
    }
    return page;
}

std::optional<CompareVersionsViewController::Card> CompareVersionsViewController::parseCardAddress(
    const String& address) {
    if (address.isNull() || !isCardAddress(address)) return std::nullopt;
    std::vector<String> pieces;
    for (const String& piece : common::StringUtils::split(address, u'/')) {
        if (!piece.isEmpty()) pieces.push_back(piece);
    }
    if (pieces.size() <= 3) return std::nullopt;
    // The writer encodes each piece as a form value: split first, then decode, so that an
    // encoded "/" inside a piece stays in it.
    const std::size_t last = pieces.size();
    Card card;
    card.collectionId = common::PercentEncoding::decodeStrict(pieces[last - 4]);
    card.bookId = common::PercentEncoding::decodeStrict(pieces[last - 3]);
    const String chapter = common::PercentEncoding::decodeStrict(pieces[last - 2]);
    card.verses = common::PercentEncoding::decodeStrict(pieces[last - 1]);
    if (card.collectionId.isNull() || card.bookId.isNull() || chapter.isNull() || card.verses.isNull()) {
        return std::nullopt;
    }
    card.chapter = wholeDecimal32(chapter).value_or(0);
    return card;
}

CompareVersionsViewController::CompareVersionsViewController() = default;

CompareVersionsViewController::~CompareVersionsViewController() {
    if (mWebView) {
        mWebView->setPolicyHandler({});
        mWebView->setLoadFinished({});
    }
    // A page that never finished loading leaves no page file behind.
    deleteHtmlFile(mHtmlFileName);
}

void CompareVersionsViewController::initWebView() {
    mWebView = ScreenWebViews::make();
    if (!mWebView) return;
    mWebView->setPolicyHandler(
        [this](const platform::NavigationRequest& request) { return webView_decidePolicyFor(request); });
    mWebView->setLoadFinished([this] { webView_didFinish(); });
}

void CompareVersionsViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    initWebView();
    navigationItem().title = rizezivor->getCompareVersionsTitle();
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    customBackButton = setCustomBackButton([weak] {
        if (auto page = weak.lock()) leaveScreen(*page, true);
    });
    const std::optional<int> chapter = chapterNumber;
    if (bookId && chapter && *chapter >= 1) {
        // The page shows the versions at hand now and is built again once the added Bibles'
        // chapters have come; a page already left drops the answer.
        rizezivor->getBookManager().loadChaptersIfNeeded_bookId_chapterNumber(*bookId, *chapter, [weak](bool anyFetched) {
            auto shown = std::dynamic_pointer_cast<CompareVersionsViewController>(weak.lock());
            if (shown && anyFetched) shown->displayComparisonPage();
        });
    }
    displayComparisonPage();
}

void CompareVersionsViewController::displayComparisonPage() {
    common::StringList items;
    for (const String& id : selectedItemIds) items.push_back(id);
    String html;
    auto writer = rizezivor->getDisplayWriter();
    const std::optional<int> chapter = chapterNumber;
    if (writer && chapter) html = writer->getHtmlForCompareVersions(bookId.value_or(String()), *chapter, items);
    if (html.isNull()) html = String(u"");
    html = html.replace(u"<head>", ViewportMeta);
    if (!mWebView) return;
    const String base = compareBaseAddress();
    mGuard.expectLoad(base);
    deleteHtmlFile(mHtmlFileName);
    mHtmlFileName = loadHtmlString(html, base, mWebView.get());
    if (auto folder = pageFileFolder(); folder && !mHtmlFileName.isEmpty()) {
        mGuard.expectLoad(platform::Url::fromFilePath((*folder / mHtmlFileName.toUtf8()).string()));
    }
}

platform::NavigationDecision CompareVersionsViewController::webView_decidePolicyFor(
    const platform::NavigationRequest& request) {
    const String current = mWebView ? mWebView->currentUrl() : String();
    const NavigationGuard::Verdict verdict = mGuard.classify(request, current);
    switch (verdict) {
        case NavigationGuard::Verdict::OwnLoad:
        case NavigationGuard::Verdict::SameDocument: return platform::NavigationDecision::Allow;
        case NavigationGuard::Verdict::LinkTap: linkActivated(request.url); break;
        default: KAV_LOG_INFO(u"CompareVersionsViewController: cancelled a move of the page"); break;
    }
    return platform::NavigationDecision::Cancel;
}

void CompareVersionsViewController::linkActivated(const String& address) {
    // Outside addresses can carry a mail address or a phone number: only their kind is logged.
    if (isCardAddress(address)) {
        KAV_LOG_INFO("CompareVersionsViewController: Link Activated " + address.toUtf8());
        if (auto card = parseCardAddress(address)) {
            goToCard(*card);
            return;
        }
    } else {
        KAV_LOG_INFO(u"CompareVersionsViewController: Link Activated (outside address)");
    }
    // Only web, mail and telephone addresses reach the desktop; a card address too short or
    // not decodable is refused there and the page stays.
    ExternalOpener::shared().open(address);
}

void CompareVersionsViewController::goToCard(const Card& card) {
    const rizezivor::Reference reference(card.collectionId, card.bookId, card.chapter, card.verses);
    if (auto reader = rizezivorPageDelegate.lock()) {
        reader->getAudioManager().resetAudioIfNeeded();
        reader->gotoReference(reference, false);
    }
    // The stack may hold the last reference to the page, and the web view is still deciding
    // this navigation: the page (and its view) goes only on the queue's next turn.
    std::shared_ptr<platform::Screen> keep = shared_from_this();
    leaveScreen(*this, true);
    platform::mainQueue().post([keep] {});
}

void CompareVersionsViewController::webView_didFinish() {
    mGuard.loadFinished();
    deleteHtmlFile(mHtmlFileName);
    mHtmlFileName = u"";
    setCopyPasteMenuOption(mWebView.get());
    updateHtmlSize();
}

void CompareVersionsViewController::updateHtmlSize() {
    std::optional<platform::Value> stored = standardDefaults().get(Constants::FontSizeKey);
    if (!stored || !stored->integer()) return;
    const String script = String(u"(function changeFontSize() { \n    var el = "
                                 u"document.getElementsByTagName('body')[0].style.fontSize = '")
                              .appendNumber(config.getFontSize()) +
                          u"px'; \n})()";
    Utils::playJavaScript(script, mWebView.get());
}

void* CompareVersionsViewController::nativeContentWidget() { return ScreenWebViews::widgetOf(mWebView.get()); }

}  // namespace app
