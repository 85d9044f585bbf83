// The reader's selection: clearing, copying, sharing as text, its reference and media clips.
#include "pages/BasePageViewController.h"

#include "ApplicationCommon/LibraryNumber.h"
#include "books/AudioInfo.h"
#include "sharing/ShareSheetBridge.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "pages/SelectionScripts.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "sharing/AudioVideoFileManager.h"
#include "webpanes/BasePaneViewController.h"
#include "common/lang/Log.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/StatusReport.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "rizezivor/library/Reference.h"

namespace app {

using common::String;

namespace {

int narrow(std::optional<int64_t> value, int fallback) { return libraryNumber(value).value_or(fallback); }

}  // namespace

std::shared_ptr<BasePaneViewController> BasePageViewController::selectedWebPane() const { return webPaneView1.lock(); }

std::shared_ptr<BookCollection> BasePageViewController::selectedBookCollection() const {
    return rizezivor->getBookManager().getCurrentBookCollection();
}

void BasePageViewController::clearSelectedTextItems() {
    const bool had = !selectedTextItems->isEmpty();
    selectedTextItems->clear();
    if (had) selectionChanged();
}

void BasePageViewController::selectionChanged() const {
    if (auto screen = reader()) screen->selectionChanged();
    if (!platform::StatusReport::enabled()) return;
    std::string ids;
    for (int i = 0; i < selectedTextItems->size(); ++i) {
        ids.append(ids.empty() ? "" : ",").append(selectedTextItems->get(i)->getId().toUtf8());
    }
    auto pane = selectedWebPane();
    platform::StatusReport::report("selection", {{"ids", ids}, {"pane", pane && !pane->pane1 ? "2" : "1"}});
}

void BasePageViewController::deselectSelectedText(const std::shared_ptr<BasePaneViewController>& pane) {
    if (!pane) return;
    for (int i = 0; i < selectedTextItems->size(); ++i) SelectionScripts::deselect(*pane, selectedTextItems->get(i)->getId());
}

void BasePageViewController::resetSelectedText() {
    deselectSelectedText(selectedWebPane());
    clearSelectedTextItems();
}

std::optional<String> BasePageViewController::selectionText(const std::shared_ptr<BasePaneViewController>& pane) {
    if (!pane) return std::nullopt;
    // Without a collection there is nothing to copy: the selection stays as it is.
    auto collection = selectedBookCollection();
    if (!collection) {
        KAV_LOG_WARNING(u"copySelectedText: No current book collection");
        return std::nullopt;
    }
    const int paneBook = narrow(pane->bookNumber, -1);
    auto screen = reader();
    return rizezivor->getTextToCopyOrShare_currentBookCollection_bookNumber(
        collection, paneBook, *selectedTextItems, narrow(tabNumber, 0), screen.get());
}

void BasePageViewController::copySelectedText() {
    auto pane = selectedWebPane();
    auto text = selectionText(pane);
    if (!text) return;
    deselectSelectedText(pane);
    platform::generalPasteboard().setString(*text);
    clearSelectedTextItems();
}

void BasePageViewController::shareSelectedText() {
    auto pane = selectedWebPane();
    auto text = selectionText(pane);
    if (!text) return;
    ShareRequest request;
    request.items = {*text};
    request.action = MediaShareTypes::text;
    pointShareAt(request);
    // The verses stay marked, and their bar shown, while the menu shows: a choice ends the
    // selection as a copy does; a menu closed without one leaves it for another action.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    std::weak_ptr<BasePaneViewController> weakPane = pane;
    request.closed = [weak, weakPane](bool chosen) {
        auto page = std::dynamic_pointer_cast<BasePageViewController>(weak.lock());
        if (!page || !chosen) return;
        page->deselectSelectedText(weakPane.lock());
        page->clearSelectedTextItems();
        if (auto screen = page->reader()) screen->hideActionBar(true);
    };
    presentShareSheet(request);
}

std::optional<rizezivor::Reference> BasePageViewController::getSelectedReference() const {
    auto collection = selectedBookCollection();
    if (!collection) {
        KAV_LOG_WARNING(u"getSelectedReference: No current book collection");
        return std::nullopt;
    }
    auto screen = reader();
    return rizezivor->getReferenceFromSelectedItems_currentBookCollection(
        collection, narrow(bookNumber, -1), *selectedTextItems, narrow(tabNumber, 0), screen.get());
}

void BasePageViewController::shareSelectedMedia(MediaShareTypes action) {
    auto pane = selectedWebPane();
    auto collection = selectedBookCollection();
    if (!collection) {
        KAV_LOG_WARNING(u"shareSelectedAudio: No current book collection");
        return;
    }
    deselectSelectedText(pane);
    auto reference = getSelectedReference();
    auto book = pageBook();
    // The page's marking is gone already: the list goes too, so that both agree.
    if (!reference || !book) {
        clearSelectedTextItems();
        return;
    }
    auto audio = book->getAudio();
    if (!audio || !audio->getLibraryAudioInfo() || !audio->hasFilename()) {
        KAV_LOG_WARNING(u"shareSelectedAudio: No audio info");
        clearSelectedTextItems();
        return;
    }
    SelectionMedia selection;
    selection.collection = collection;
    selection.reference = *reference;
    selection.audio = audio;
    selection.action = action == MediaShareTypes::audio ? MediaShareTypes::audio : MediaShareTypes::video;
    // Audio is shared as MP3, the file type every player takes.
    if (selection.action == MediaShareTypes::audio) selection.clipExtension = u"mp3";
    if (selection.action == MediaShareTypes::video) {
        // The verses as they would be shared as text, drawn on the video's picture.
        auto screen = reader();
        const int paneBook = pane ? narrow(pane->bookNumber, -1) : narrow(bookNumber, -1);
        selection.text = rizezivor->getTextToCopyOrShare_currentBookCollection_bookNumber(
            collection, paneBook, *selectedTextItems, narrow(tabNumber, 0), screen.get());
    }
    AudioVideoFileManager& maker = AudioVideoFileManager::sharedInstance();
    maker.rizezivorPageDelegate = rizezivorPageDelegate;
    maker.shareSelection(selection, std::dynamic_pointer_cast<AudioVideoFileManagerDelegate>(shared_from_this()));
    clearSelectedTextItems();
}

void BasePageViewController::shareMedia(const std::vector<String>& items, MediaShareTypes action) {
    ShareRequest request;
    request.items = items;
    request.action = action;
    pointShareAt(request);
    request.excludesFacebook = action == MediaShareTypes::audio;
    presentShareSheet(request);
}

void BasePageViewController::pointShareAt(ShareRequest& request) { request.anchor = shareAnchorView.lock(); }

void BasePageViewController::presentShareSheet(const ShareRequest& request) { ShareSheetBridge::present(request); }

}  // namespace app
