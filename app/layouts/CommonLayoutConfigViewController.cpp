#include "layouts/CommonLayoutConfigViewController.h"

#include "ApplicationCommon/Views/Storyboard.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "layouts/LayoutSelectorViewController.h"
#include "books/LayoutSettings.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/library/BookCollection.h"

#include <algorithm>

namespace app {

using common::String;

const String CommonLayoutConfigViewController::ListSceneId{u"ListVC"};

void CommonLayoutConfigViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    initSelections();
}

void CommonLayoutConfigViewController::initSelections() {
    selections.assign(static_cast<std::size_t>(std::max(0, getNumberOfRows())), String(u""));
}

void CommonLayoutConfigViewController::presentBCListView_row_bcID_layoutMode(int row, const String& bcId,
                                                                             const rizezivor::LayoutMode& layoutMode) {
    auto list = std::dynamic_pointer_cast<LayoutSelectorViewController>(
        Storyboard::instantiate(Constants::PageLayoutStoryboard, ListSceneId));
    auto parent = parentVC.lock();
    if (!list || !parent) return;
    // The desktop draws a presentation over the current context as a popover over the chooser.
    list->modalPresentationStyle = platform::PresentationStyle::Popover;
    list->parentVC = std::static_pointer_cast<CommonLayoutConfigViewController>(shared_from_this());
    list->index = row;
    list->layoutMode = layoutMode;
    list->selectedBookCollectionId = bcId;
    parent->present(list, true, [] {});
}

void CommonLayoutConfigViewController::setEntry_entryNumber_bcId(int entry, const String& bcId) {
    if (entry < 0 || entry >= static_cast<int>(selections.size())) return;
    selections[static_cast<std::size_t>(entry)] = bcId;
    // Only the first two panes are kept apart; a third pane is never adjusted.
    if (getNumberOfRows() <= 1 || entry > 1) return;
    const int other = entry == 0 ? 1 : 0;
    const auto [same, otherId] = getOtherId_bcId1_bcId2(bcId, getBookCollectionId_entry(other), other);
    if (same && static_cast<std::size_t>(other) < selections.size()) selections[static_cast<std::size_t>(other)] = otherId;
}

std::pair<bool, String> CommonLayoutConfigViewController::getOtherId_bcId1_bcId2(const String& bcId1,
                                                                                const String& bcId2, int otherRow) {
    if (!bcId1.equalsIgnoreCase(bcId2)) return {false, String(u"")};
    // The other pane moves to a collection its own list offers: the first one that is not the
    // chosen one (the first collection, or the second when the chosen one is the first).
    const auto& library = rizezivor->getLibrary();
    if (!library) return {false, String(u"")};
    for (const auto& offered : library->getBookCollectionsForLayoutSelector(pageLayoutMode(), otherRow)) {
        if (offered && !offered->getId().equalsIgnoreCase(bcId2)) return {true, offered->getId()};
    }
    return {false, String(u"")};
}

String CommonLayoutConfigViewController::getBookCollectionId_entry(int entry) {
    if (entry < 0 || static_cast<std::size_t>(entry) >= selections.size()) return u"";
    return selections[static_cast<std::size_t>(entry)];
}

std::vector<std::shared_ptr<rizezivor::BookCollection>> CommonLayoutConfigViewController::shownLibraryCollections(
    int rows) {
    std::vector<std::shared_ptr<rizezivor::BookCollection>> shown;
    for (int row = 0; row < rows; ++row) {
        auto collection = rizezivor->getBookManager().getBookCollectionById_id(getBookCollectionId_entry(row));
        shown.push_back(collection ? collection->getLibBookCollection() : nullptr);
    }
    return shown;
}

String CommonLayoutConfigViewController::savedOrFallbackId(const String& saved,
                                                           const std::shared_ptr<BookCollection>& fallback) {
    std::shared_ptr<BookCollection> collection = fallback;
    if (!saved.isNull() && !saved.isEmpty()) collection = rizezivor->getBookManager().getBookCollectionById_id(saved);
    if (collection) return collection->getBCId();
    return saved.isNull() ? String(u"") : saved;
}

std::vector<std::shared_ptr<BookCollection>> CommonLayoutConfigViewController::getBookCollections() {
    return rizezivor->getBookManager().getBookCollections();
}

void CommonLayoutConfigViewController::tabSelected() {
    LayoutSettings::sharedInstance()->currentDisplayed = Constants::SINGLE_PANE;
}

void CommonLayoutConfigViewController::valueChanged() {
    platform::NotificationCenter::defaultCenter().post(u"layoutValueChanged");
}

void CommonLayoutConfigViewController::didDismissPresentedView() {
    if (presentedScreen()) dismiss(true);
}

platform::AdaptiveStyle CommonLayoutConfigViewController::adaptivePresentationStyle(platform::Screen&,
                                                                                     platform::SizeClass,
                                                                                     platform::SizeClass) {
    return platform::AdaptiveStyle::CurrentContext;
}

std::shared_ptr<platform::Screen> CommonLayoutConfigViewController::presentationController(
    const std::shared_ptr<platform::Screen>& presented, platform::AdaptiveStyle) {
    if (!presented || std::dynamic_pointer_cast<platform::NavigationController>(presented)) return presented;
    auto wrapper = platform::NavigationController::create(presented);
    auto cancel = std::make_shared<platform::BarButtonItem>();
    cancel->title = rizezivor->getSearchCancelButtonTitle();
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    cancel->action = [weak] {
        if (auto page = std::dynamic_pointer_cast<CommonLayoutConfigViewController>(weak.lock())) {
            page->didDismissPresentedView();
        }
    };
    presented->navigationItem().leftBarButtonItems = {cancel};
    return wrapper;
}

}  // namespace app
