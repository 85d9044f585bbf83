#include "layouts/CommonLayoutConfigViewController.h"

#include "ApplicationCommon/Views/Storyboard.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "layouts/LayoutSelectorViewController.h"
#include "layouts/LayoutSettings.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/config/LayoutMode.h"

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

void CommonLayoutConfigViewController::presentBCListView_row_bcID_layoutMode(int entry, const String& bcId,
                                                                             const rizezivor::LayoutMode& layoutMode) {
    auto list = std::dynamic_pointer_cast<LayoutSelectorViewController>(
        Storyboard::instantiate(Constants::PageLayoutStoryboard, ListSceneId));
    auto parent = parentVC.lock();
    if (!list || !parent) return;
    list->modalPresentationStyle = platform::PresentationStyle::Popover;
    list->parentPage = std::static_pointer_cast<CommonLayoutConfigViewController>(shared_from_this());
    list->index = entry;
    list->layoutMode = layoutMode.getText();
    list->selectedBcId = bcId;
    parent->present(list, true);
}

void CommonLayoutConfigViewController::setEntry_entryNumber_bcId(int entry, const String& bcId) {
    if (entry < 0 || entry >= static_cast<int>(selections.size())) return;
    selections[static_cast<std::size_t>(entry)] = bcId;
    if (getNumberOfRows() < 2 || entry > 1) return;
    const int other = entry == 0 ? 1 : 0;
    const String otherId = getBookCollectionId_entry(other);
    if (otherId.equalsIgnoreCase(bcId)) selections[static_cast<std::size_t>(other)] = getOtherId_bcId1_bcId2(otherId, bcId);
}

String CommonLayoutConfigViewController::getOtherId_bcId1_bcId2(const String& bcId1, const String& bcId2) {
    const auto collections = getBookCollections();
    if (collections.empty() || !collections.front()) return bcId1;
    const String& first = collections.front()->getBCId();
    if (!first.equalsIgnoreCase(bcId2)) return first;
    return collections.size() > 1 && collections[1] ? collections[1]->getBCId() : bcId1;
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

}  // namespace app
