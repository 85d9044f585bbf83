// The place read, down to the verse: the first verse in view of the chapter shown is kept in the
// reader's defaults each time its page comes to rest, and a page rebuilt for a restart or for
// another layout goes back to it once loaded, before it takes the keyboard (no highlight: the
// reader was there); the
// verses selected on a page built again are selected again on the page that replaces it.

#include "reading/RizezivorViewController.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/TabVCDelegate.h"
#include "interfaces/WebPaneDelegate.h"
#include "webpanes/WebPaneViewController.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <utility>
#include <vector>

namespace app {

namespace {

/// The stored verse in view; empty for the chapter's top or nothing stored.
common::String storedVerseInView(const Vedodurod& context) {
    auto value = context.getPreference_forKey(Constants::VerseInViewKey);
    auto verse = value ? value->text() : std::nullopt;
    return verse && !verse->isNull() ? *verse : common::String(u"");
}

}  // namespace

void RizezivorViewController::keepVerseInView() {
    auto ctx = context();
    if (!ctx) return;
    mVerseRestore.ask(storedVerseInView(*ctx));
}

void RizezivorViewController::placeVerseInView() {
    // A verse asked to be kept goes with the chapter set now; one kept for another is dropped.
    // Until its page rests, the chapter's place is the verse it opens at: kept, gone to, or its top.
    const common::String verse = mVerseRestore.chapterSet(mBookNumber, mChapterNumber, mVerseNumber);
    if (auto ctx = context()) {
        ctx->setPreference_forKey(platform::Value(verse.isNull() ? common::String(u"") : verse),
                                  Constants::VerseInViewKey);
    }
}

void RizezivorViewController::keepSelectionOfPageShown() {
    auto tab = selectedTab();
    auto reference = tab && tab->itemsAreSelected() ? tab->getSelectedReference() : std::nullopt;
    auto items = reference ? tab->getSelectedTextItems() : nullptr;
    std::vector<common::String> ids;
    if (items) {
        for (int i = 0; i < items->size(); ++i) ids.push_back(items->get(i)->getId());
    }
    if (!reference) ids.clear();
    mCarriedSelection.keep(reference ? reference->getBookCollectionId() : common::String(u""),
                           reference ? reference->getBookId() : common::String(u""),
                           reference ? reference->getChapterNumber() : 0, std::move(ids));
}

void RizezivorViewController::selectCarriedVerses(WebPaneViewController& pane) {
    auto shownBook = pane.getBook();
    const common::String collection = pane.bookCollection ? pane.bookCollection->getBCId() : common::String(u"");
    const auto ids = mCarriedSelection.take(collection, shownBook ? shownBook->getBookId() : common::String(u""),
                                            pane.chapterNumber);
    auto page = pane.delegate.lock();
    if (!page) return;
    // As the page's own taps select them: marked in the page, the action bar shown.
    auto shared = std::static_pointer_cast<WebPaneViewController>(pane.shared_from_this());
    for (const common::String& id : ids) page->addSelectedText(id, shared);
}

void RizezivorViewController::restoreVerseInView(WebPaneViewController& pane) {
    const auto verse = mVerseRestore.take(mBookNumber, mChapterNumber);
    if (!verse) return;
    // Pane 2 follows, as it follows a jump to a verse.
    if (auto page = pane.delegate.lock()) page->setPane1Scrolling(true);
    // At the very verse, in one jump asked before the page takes the keyboard: a key meets the
    // page at its place, never on its way there. The rest that ends the jump keeps the place again.
    pane.jumpToVerse(*verse, true);
}

void RizezivorViewController::paneCameToRest(const WebPaneViewController& pane) {
    // Only the reader's own place counts: pane 1 of the chapter shown, once any restore is done.
    if (!pane.pane1 || pane.bookNumber != mBookNumber || pane.chapterNumber != mChapterNumber) return;
    if (mVerseRestore.waiting()) return;
    auto ctx = context();
    if (!ctx) return;
    const common::String verse = pane.getCurrentVerse();
    ctx->setPreference_forKey(platform::Value(verse.isNull() ? common::String(u"") : verse), Constants::VerseInViewKey);
}

}  // namespace app
