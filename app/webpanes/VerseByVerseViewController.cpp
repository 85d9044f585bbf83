/*
 * Shows one page for up to three book collections and lets the user change the one in an entry.
 * viewDidLoad makes the web view with its handlers, and displayContent then asks the writer for
 * HTML and loads it. When the page's script moves to I-0, I-1 or I-2, the policy step cancels the
 * move and presents the list view for that entry instead. The guard tells the screen's own load
 * from such moves, so it has to hear of a load before it starts.
 */
#include "webpanes/VerseByVerseViewController.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "books/LayoutSettings.h"
#include "screenkit/ScreenWebViews.h"
#include "screenkit/WholeDecimal.h"
#include "common/lang/Log.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/ui/Url.h"
#include "rizezivor/config/LayoutMode.h"
#include "rizezivor/writer/LayoutDisplayWriter.h"

namespace app {

using common::String;

std::optional<int> VerseByVerseViewController::entryOfLinkCode(const String& code) {
    if (code.isNull() || !code.startsWith(u"I-")) return std::nullopt;
    // The two characters of the prefix are cut off: "I-1" gives 1, while "I-3" and "I-x" give
    // none.
    const std::optional<std::int32_t> entry = wholeDecimal32(code.substring(2));
    if (!entry || *entry > 2) return std::nullopt;
    return *entry;
}

VerseByVerseViewController::VerseByVerseViewController() = default;

VerseByVerseViewController::~VerseByVerseViewController() {
    // The handler holds a bare this, so it is emptied before the members go.
    if (mWebView) mWebView->setPolicyHandler({});
    KAV_LOG_INFO(u"VerseByVerseViewController: **** DEINIT ****");
}

void VerseByVerseViewController::viewDidLoad() {
    mWebView = ScreenWebViews::make();
    if (mWebView) {
        mWebView->setPolicyHandler(
            [this](const platform::NavigationRequest& request) { return webView_decidePolicyFor(request); });
        mWebView->setLoadFinished([this] { mGuard.loadFinished(); });
    }
    CommonLayoutConfigViewController::viewDidLoad();
    displayContent();
}

String VerseByVerseViewController::getBookCollectionId_entry(int entry) {
    if (entry < 0 || entry > 2) return String(u"");
    // A choice in selections that is not empty wins over the saved settings. The list may be
    // shorter than three, so its size is tested before indexing.
    if (static_cast<std::size_t>(entry) < selections.size() && !selections[static_cast<std::size_t>(entry)].isEmpty()) {
        return selections[static_cast<std::size_t>(entry)];
    }
    auto settings = LayoutSettings::sharedInstance();
    const auto collections = getBookCollections();
    // Entries 0 and 1 offer the first and second collection as fallback when there are that many;
    // with a single collection, entry 1 passes null. The third entry has no fallback collection.
    switch (entry) {
        case 0: return savedOrFallbackId(settings->lastVerseByVerse1, collections.empty() ? nullptr : collections[0]);
        case 1: return savedOrFallbackId(settings->lastVerseByVerse2, collections.size() > 1 ? collections[1] : nullptr);
        default: return savedOrFallbackId(settings->lastVerseByVerse3, nullptr);
    }
}

void VerseByVerseViewController::displayContent() {
    const auto& factory = rizezivor->getFactory();
    auto writer = factory ? factory->getLayoutDisplayWriter() : nullptr;
    if (!writer) return;
    const auto chosen = shownLibraryCollections(3);
    // The writer gets bare pointers; chosen holds the collections during the call.
    const String html = writer->getHtmlForVerseByVerseLayoutPage(chosen[0].get(), chosen[1].get(), chosen[2].get());
    // Without a page or a view the guard is not told of a load, and what is shown stays.
    if (html.isNull() || html.isEmpty() || !mWebView) return;
    // Straight into the view, with the assets folder as base: no page file, also not in a
    // container app.
    const std::optional<std::filesystem::path>& assets = runtimeAssetsUrl();
    const String base = assets ? platform::Url::fromFilePath(assets->string() + "/") : String(u"");
    mGuard.expectLoad(base);
    mWebView->loadHtml(html, base);
}

void VerseByVerseViewController::tabSelected() {
    LayoutSettings::sharedInstance()->currentDisplayed = Constants::VERSE_BY_VERSE;
}

platform::NavigationDecision VerseByVerseViewController::webView_decidePolicyFor(
    const platform::NavigationRequest& request) {
    const String current = mWebView ? mWebView->currentUrl() : String();
    const NavigationGuard::Verdict verdict = mGuard.classify(request, current);
    if (verdict == NavigationGuard::Verdict::OwnLoad || verdict == NavigationGuard::Verdict::SameDocument) {
        return platform::NavigationDecision::Allow;
    }
    // Only the page's own script moves to its codes; a tapped link or anything else goes nowhere.
    if (verdict == NavigationGuard::Verdict::PageCode) {
        const String code = NavigationGuard::linkCode(request.url);
        if (auto entry = entryOfLinkCode(code)) {
            presentBCListView_row_bcID_layoutMode(*entry, getBookCollectionId_entry(*entry),
                                                  rizezivor::LayoutMode::VERSE_BY_VERSE);
        } else if (code.startsWith(u"I-")) {
            // Reached for a code such as "I-7". A code without the I- prefix is cancelled with no
            // log line.
            KAV_LOG_INFO(u"VerseByVerseViewController: a link code of no entry was cancelled");
        }
    }
    return platform::NavigationDecision::Cancel;
}

void* VerseByVerseViewController::nativeContentWidget() { return ScreenWebViews::widgetOf(mWebView.get()); }

}  // namespace app
