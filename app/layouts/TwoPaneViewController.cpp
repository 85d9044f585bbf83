#include "layouts/TwoPaneViewController.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "books/LayoutSettings.h"
#include "screenkit/WholeDecimal.h"
#include "common/lang/Log.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/writer/LayoutDisplayWriter.h"

namespace app {

using common::String;

TwoPaneViewController::TwoPaneViewController() = default;

TwoPaneViewController::~TwoPaneViewController() { KAV_LOG_INFO(u"TwoPaneViewController: **** DEINIT ****"); }

void TwoPaneViewController::viewDidLoad() {
    mPage.make([this](const platform::NavigationRequest& request, NavigationGuard::Verdict verdict) {
        return webView_decidePolicyFor(request, verdict);
    });
    CommonLayoutConfigViewController::viewDidLoad();
    displayContent();
}

String TwoPaneViewController::getBookCollectionId_entry(int entry) {
    if (entry >= 0 && static_cast<std::size_t>(entry) < selections.size() &&
        !selections[static_cast<std::size_t>(entry)].isEmpty()) {
        return selections[static_cast<std::size_t>(entry)];
    }
    if (entry != 0 && entry != 1) return u"";
    // The saved layout, else the app's first collection for pane 1 and its second for pane 2.
    auto settings = LayoutSettings::sharedInstance();
    const auto collections = getBookCollections();
    const auto index = static_cast<std::size_t>(entry);
    return savedOrFallbackId(entry == 0 ? settings->lastTwoPane1 : settings->lastTwoPane2,
                             index < collections.size() ? collections[index] : nullptr);
}

void TwoPaneViewController::displayContent() {
    const auto& factory = rizezivor->getFactory();
    auto writer = factory ? factory->getLayoutDisplayWriter() : nullptr;
    if (!writer) return;
    const auto panes = shownLibraryCollections(2);
    mPage.load(writer->getHtmlForTwoPaneLayoutPage(panes[0].get(), panes[1].get()));
}

void TwoPaneViewController::tabSelected() { LayoutSettings::sharedInstance()->currentDisplayed = Constants::TWO_PANE; }

platform::NavigationDecision TwoPaneViewController::webView_decidePolicyFor(const platform::NavigationRequest& request,
                                                                            NavigationGuard::Verdict verdict) {
    const String code = NavigationGuard::linkCode(request.url);
    if (verdict != NavigationGuard::Verdict::PageCode || !code.startsWith(u"I-")) {
        return platform::NavigationDecision::Cancel;
    }
    const std::optional<std::int32_t> pane = wholeDecimal32(code.substring(2));
    if (pane && (*pane == 0 || *pane == 1)) {
        presentBCListView_row_bcID_layoutMode(*pane, getBookCollectionId_entry(*pane), rizezivor::LayoutMode::TWO_PANE);
    }
    return platform::NavigationDecision::Cancel;
}

void* TwoPaneViewController::nativeContentWidget() { return mPage.widget(); }

}  // namespace app
