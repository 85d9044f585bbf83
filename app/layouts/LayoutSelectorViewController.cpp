#include "layouts/LayoutSelectorViewController.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "layouts/CommonLayoutConfigViewController.h"
#include "screenkit/WholeDecimal.h"
#include "common/lang/Log.h"
#include "ios/AppLibraryIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/writer/LayoutDisplayWriter.h"

#include <chrono>

namespace app {

using common::String;

std::optional<int> LayoutSelectorViewController::positionOfLinkCode(const String& code) {
    if (code.isNull() || !code.startsWith(u"I-")) return std::nullopt;
    const std::optional<std::int32_t> position = wholeDecimal32(code.substring(2));
    if (!position) return std::nullopt;
    return *position;
}

LayoutSelectorViewController::LayoutSelectorViewController() = default;

LayoutSelectorViewController::~LayoutSelectorViewController() {
    KAV_LOG_INFO(u"LayoutSelectorViewController: **** DEINIT ****");
}

void LayoutSelectorViewController::viewDidLoad() {
    mPage.make([this](const platform::NavigationRequest& request, NavigationGuard::Verdict verdict) {
        return webView_decidePolicyFor(request, verdict);
    });
    CommonViewController::viewDidLoad();
    const auto& factory = rizezivor->getFactory();
    auto writer = factory ? factory->getLayoutDisplayWriter() : nullptr;
    const auto& library = rizezivor->getLibrary();
    if (!writer || !library || !layoutMode) return;
    auto selected = rizezivor->getBookManager().getBookCollectionById_id(selectedBookCollectionId);
    auto selectedLibrary = selected ? selected->getLibBookCollection() : nullptr;
    layoutBookCollections = library->getBookCollectionsForLayoutSelector(*layoutMode, index);
    const String html = writer->getHtmlForBookCollectionSelectorPage(*layoutBookCollections, selectedLibrary.get());
    mPage.load(html);
}

platform::NavigationDecision LayoutSelectorViewController::webView_decidePolicyFor(
    const platform::NavigationRequest& request, NavigationGuard::Verdict verdict) {
    // Only the list's own script moves to its codes; a tapped link or anything else goes nowhere.
    if (verdict != NavigationGuard::Verdict::PageCode) return platform::NavigationDecision::Cancel;
    const String code = NavigationGuard::linkCode(request.url);
    const std::optional<int> position = positionOfLinkCode(code);
    if (!position) {
        if (code.startsWith(u"I-")) KAV_LOG_INFO(u"LayoutSelectorViewController: a code of no position was cancelled");
        return platform::NavigationDecision::Cancel;
    }
    // The list writes only positions of its own entries; any other is no choice.
    const bool listed = layoutBookCollections && *position < static_cast<int>(layoutBookCollections->size());
    if (layoutBookCollections && !listed) return platform::NavigationDecision::Cancel;
    valueChanged();
    const auto& entry = listed ? (*layoutBookCollections)[static_cast<std::size_t>(*position)] : nullptr;
    setReturn_bcID(entry ? entry->getId() : String(u"-"));
    return platform::NavigationDecision::Cancel;
}

void LayoutSelectorViewController::setReturn_bcID(const String& bcId) {
    if (parentVC) {
        parentVC->setEntry_entryNumber_bcId(index, bcId);
        parentVC->displayContent();
    }
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    platform::mainQueue().postDelayed(std::chrono::milliseconds(100), [weak] {
        if (auto list = weak.lock()) list->dismiss(true);
    });
}

void LayoutSelectorViewController::valueChanged() {
    platform::NotificationCenter::defaultCenter().post(u"layoutValueChanged");
}

void* LayoutSelectorViewController::nativeContentWidget() { return mPage.widget(); }

}  // namespace app
