// The reader's verse selection in a chapter page: it belongs to one pane at a time, grows and
// shrinks with the page's taps and shows or hides the reading screen's selection tools.

#include "pages/RizezivorPageViewController.h"

#include "ApplicationCommon/LibraryNumber.h"
#include "audio/AudioManager.h"
#include "books/BookCollection.h"
#include "context/Vedodurod.h"
#include "pages/SelectionScripts.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "webpanes/WebPaneViewController.h"
#include "common/features/Features.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/misc/SelectedTextItems.h"

namespace app {

using common::String;

namespace {

/// True while the reading screen plays chapter audio: taps then do not select.
bool selectionAudioPlaying(const std::shared_ptr<RizezivorPageDelegate>& reader) {
    return reader && reader->getAudioManager().audioIsPlaying();
}

}  // namespace

void RizezivorPageViewController::setSelectedPane(const std::shared_ptr<BasePaneViewController>& pane) {
    // A pane that is present never equals an absent pane 1.
    auto first = webPaneView1.lock();
    const bool pane1Selected = pane && pane == first;
    if (pane1Selected == mPane1Selections) return;
    clearSelections(pane1Selected ? webPaneView2.lock() : first);
    mPane1Selections = pane1Selected;
}

void RizezivorPageViewController::clearSelections(const std::shared_ptr<BasePaneViewController>& pane) {
    // A selection that ends here (a page turned away, a tap in the other pane) takes the bar
    // with it: its actions would find nothing to act on.
    const bool hadSelection = !selectedTextItems->isEmpty();
    deselectSelectedText(pane);
    clearSelectedTextItems();
    if (hadSelection) hideSelectedTextTools();
}

void RizezivorPageViewController::addSelectedText(const String& id, const std::shared_ptr<WebPaneViewController>& webPane) {
    auto page = std::static_pointer_cast<RizezivorPageViewController>(shared_from_this());
    platform::mainQueue().post([page, webPane, id] {
        auto screen = page->reader();
        if (selectionAudioPlaying(screen)) return;
        const int limit =
            page->rizezivor->getConfig().getFeatures().getIntegerValue(rizezivor::RizezivorFeatureName::ANNOTATION_MAX_SELECT);
        if (page->selectedTextItems->size() >= limit) return;
        page->setSelectedPane(webPane);
        // Two taps on a verse before the first one is handled post it twice: it is selected once.
        if (id.isEmpty() || page->selectedTextItems->hasId(id)) return;
        if (webPane) SelectionScripts::markSelected(*webPane, id, true);
        page->selectedTextItems->add(id);
        page->selectionChanged();
        if (screen) {
            screen->hideBottomNavigationBar(true);
            screen->setToolbarHidden(true);
        }
        if (webPane && webPane->bookCollection) page->showSelectedTextTools(webPane->bookCollection);
    });
}

void RizezivorPageViewController::removeSelectedText(const String& id,
                                                     const std::shared_ptr<WebPaneViewController>& webPane) {
    if (selectionAudioPlaying(reader())) return;
    selectedTextItems->remove(id);
    selectionChanged();
    auto page = std::static_pointer_cast<RizezivorPageViewController>(shared_from_this());
    platform::mainQueue().post([page, webPane, id] {
        if (webPane) SelectionScripts::markSelected(*webPane, id, false);
        if (!page->selectedTextItems->isEmpty()) return;
        page->hideSelectedTextTools();
        auto screen = page->reader();
        if (screen && screen->audioIsOn()) screen->setToolbarHidden(false);
    });
}

void RizezivorPageViewController::verseActionsAsked(const String& id,
                                                    const std::shared_ptr<WebPaneViewController>& webPane) {
    if (selectedTextItems->isEmpty()) addSelectedText(id, webPane);
    // After the selection's own turn of the main queue, which shows the bar.
    auto page = std::static_pointer_cast<RizezivorPageViewController>(shared_from_this());
    platform::mainQueue().post([page] {
        auto screen = page->reader();
        if (screen && !page->selectedTextItems->isEmpty()) screen->giveSelectionBarTheKeyboard();
    });
}

std::shared_ptr<BasePaneViewController> RizezivorPageViewController::selectedWebPane() const {
    return mPane1Selections ? webPaneView1.lock() : webPaneView2.lock();
}

std::shared_ptr<BookCollection> RizezivorPageViewController::selectedBookCollection() const {
    if (mPane1Selections) return getBookCollection();
    auto pane = webPaneView2.lock();
    return pane ? pane->bookCollection : nullptr;
}

void RizezivorPageViewController::showSelectedTextTools(const std::shared_ptr<BookCollection>& collection) {
    auto screen = reader();
    if (!screen) return;
    screen->updateActionBar(collection);
    screen->hideActionBar(false);
}

void RizezivorPageViewController::hideSelectedTextTools() {
    auto screen = reader();
    if (!screen) return;
    // The highlight colours act on the selection too: they go with it.
    screen->hideActionBar(true);
    screen->hideColorBar(true);
}

bool RizezivorPageViewController::itemsAreSelected() const { return !selectedTextItems->isEmpty(); }

std::shared_ptr<Book> RizezivorPageViewController::selectedBook(const std::shared_ptr<BookCollection>& collection) const {
    if (!collection) return nullptr;
    auto pane = selectedWebPane();
    if (pane && pane->bookCollection == collection && pane->bookNumber >= 0) return pane->getBook();
    const std::optional<int> book = libraryIndex(bookNumber);
    const std::optional<int> tab = libraryIndex(tabNumber);
    if (!book || !tab) return nullptr;
    return collection->getBook_tab(*book, *tab);
}

}  // namespace app
