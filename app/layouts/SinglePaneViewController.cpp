#include "layouts/SinglePaneViewController.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "layouts/LayoutDelegate.h"
#include "screenkit/WholeDecimal.h"
#include "YouVersion/YouVersionManager.h"
#include "common/config/CommonStringId.h"
#include "common/lang/Log.h"
#include "ios/AppLibraryIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/ui/AlertController.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/writer/LayoutDisplayWriter.h"

namespace app {

using common::String;

SinglePaneViewController::SinglePaneViewController() = default;

SinglePaneViewController::~SinglePaneViewController() {
    KAV_LOG_INFO(u"SinglePaneeViewController: **** DEINIT ****");
}

void SinglePaneViewController::viewDidLoad() {
    mPage.make([this](const platform::NavigationRequest& request, NavigationGuard::Verdict verdict) {
        return webView_decidePolicyFor(request, verdict);
    });
    CommonLayoutConfigViewController::viewDidLoad();
    loadHtml();
}

void SinglePaneViewController::loadHtml() {
    const auto& factory = rizezivor->getFactory();
    auto writer = factory ? factory->getLayoutDisplayWriter() : nullptr;
    if (!writer) return;
    // The page starts with the collection the reading screen shows as the choice.
    auto current = rizezivor->getBookManager().getCurrentBookCollection();
    if (!selections.empty()) selections[0] = current ? current->getBCId() : String(u"");
    auto currentLibrary = current ? current->getLibBookCollection() : nullptr;
    mPage.load(writer->getHtmlForSinglePaneLayoutPage(currentLibrary.get()));
}

std::shared_ptr<rizezivor::BookCollection> SinglePaneViewController::listedCollection(std::int32_t position) const {
    const auto& library = rizezivor->getLibrary();
    if (!library || position < 0) return nullptr;
    const auto list = library->getBookCollectionsForLayoutSelector(rizezivor::LayoutMode::SINGLE_PANE);
    if (position >= static_cast<std::int32_t>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(position)];
}

platform::NavigationDecision SinglePaneViewController::webView_decidePolicyFor(
    const platform::NavigationRequest& request, NavigationGuard::Verdict verdict) {
    const String code = NavigationGuard::linkCode(request.url);
    const String rest = code.length() >= 2 ? code.substring(2) : String(u"");
    const std::optional<std::int32_t> position = wholeDecimal32(rest);
    // Each code acts only in its own way of arriving: "I-" from the page's script, "M-" and
    // "R-" from a tapped link of the menu.
    if (verdict == NavigationGuard::Verdict::PageCode && code.startsWith(u"I-")) {
        if (position) choose(*position);
    } else if (verdict == NavigationGuard::Verdict::LinkTap && code.startsWith(u"M-")) {
        KAV_LOG_INFO(String(u"WEBVIEW: More pressed ") + rest);
        auto delegate = layoutDelegate.lock();
        if (position && delegate) delegate->showMoreInfo_link(*position);
    } else if (verdict == NavigationGuard::Verdict::LinkTap && code.startsWith(u"R-")) {
        KAV_LOG_INFO(String(u"WEBVIEW: Remove pressed ") + rest);
        if (position) removeBookCollectionFromLayout(*position);
    }
    return platform::NavigationDecision::Cancel;
}

void SinglePaneViewController::choose(std::int32_t position) {
    auto collection = listedCollection(position);
    if (!collection || selections.empty()) return;
    // The page's script already marked the tapped block: nothing is reloaded.
    selections[0] = collection->getId();
    valueChanged();
}

void SinglePaneViewController::removeBookCollectionFromLayout(std::int32_t index) {
    auto collection = listedCollection(index);
    if (!collection || !collection->hasYouVersionBibleId()) return;
    // Removing deletes the collection and its files: the reader confirms it in the app, so
    // that no link in a page removes anything by itself.
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = rizezivor->getString(rizezivor::RizezivorStringId::YOUVERSION_BIBLE_REMOVE);
    alert->message = collection->getName().getFirstText();
    alert->actions.push_back({rizezivor->getString(common::CommonStringId::BUTTON_CANCEL),
                              platform::AlertController::ActionStyle::Cancel, {}});
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    const String id = collection->getId();
    alert->actions.push_back({rizezivor->getString(rizezivor::RizezivorStringId::YOUVERSION_BIBLE_REMOVE),
                              platform::AlertController::ActionStyle::Destructive, [weak, id] {
                                  if (auto page = std::dynamic_pointer_cast<SinglePaneViewController>(weak.lock())) {
                                      page->removeConfirmed(id);
                                  }
                              }});
    present(alert, true);
}

void SinglePaneViewController::removeConfirmed(const String& bcId) {
    // The chooser replaces its pages on refreshContent: this one lives to the end of the call.
    const auto self = shared_from_this();
    const auto& library = rizezivor->getLibrary();
    if (!library) return;
    std::shared_ptr<rizezivor::BookCollection> collection;
    for (const auto& listed : library->getBookCollectionsForLayoutSelector(rizezivor::LayoutMode::SINGLE_PANE)) {
        if (listed && listed->getId() == bcId) collection = listed;
    }
    if (!collection || !collection->hasYouVersionBibleId()) return;
    auto removed = YouVersionManager::shared().removeUserAddedYouVersionBookCollection(*collection);
    if (!removed) return;
    auto delegate = layoutDelegate.lock();
    if (delegate) delegate->disableBackButton();
    if (!selections.empty() && selections[0].equalsIgnoreCase(removed->getBCId())) {
        rizezivor->getBookManager().restoreCurrentBookCollection_id1_id2_id3(u"", u"", u"");
    }
    if (delegate) delegate->refreshContent();
    valueChanged();
}

void* SinglePaneViewController::nativeContentWidget() { return mPage.widget(); }

}  // namespace app
