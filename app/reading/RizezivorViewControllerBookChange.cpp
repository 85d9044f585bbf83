// The book change that every assignment of the reading screen's book number runs, and the
// opening of a book's initial chapter.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingTopBar.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "books/KeptBook.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/TabPageDelegate.h"
#include "common/lang/Log.h"
#include "ApplicationCommon/LibraryNumber.h"
#include "rizezivor/library/Chapter.h"

namespace app {

void RizezivorViewController::setBookNumber(int64_t requested) {
    auto ctx = context();
    if (!ctx) {
        KAV_LOG_WARNING("RizezivorViewController: no publication to take book " + std::to_string(requested) + " from");
        return;
    }
    BookManager& books = ctx->getBookManager();
    auto collection = books.getCurrentBookCollection();
    // The pages are built again: what the page shown has selected goes to the one replacing it.
    if (forceReload) keepSelectionOfPageShown();
    // A number beyond 32 bits names no book either: the manager then loads the first one.
    const std::optional<int> index = libraryIndex(requested);
    const bool fits = index.has_value();
    const int number = index.value_or(-1);
    auto [pane1, pane2] = books.loadBook_bookCollection_bookNumber_setAll_reload(nullptr, number, true, forceReload);
    // The number kept and saved is the position of the book actually loaded: a number that names
    // no book of the collection (the manager loads its first one instead) is not kept.
    if (pane1) {
        const int64_t loaded = pane1->mIndex.value_or(fits ? number : mBookNumber);
        if (loaded != requested) {
            KAV_LOG_WARNING("RizezivorViewController: book " + std::to_string(requested) +
                            " is not in the collection; book " + std::to_string(loaded) + " opens");
        }
        mBookNumber = loaded;
    } else {
        KAV_LOG_WARNING("RizezivorViewController: the collection has no book " + std::to_string(requested));
    }
    if (mTabPageDelegate) mTabPageDelegate->bookChanged(collection, pane1);
    if (collection) collection->currentBookFound = true;
    books.setBook_index_value(1, pane2);
    forceReload = false;

    auto current = book();
    const common::String name = current ? current->getName() : common::String(u"");
    topBar().setBookButtonTitle(name);
    KAV_LOG_DEBUG("Max Book Name: " + name.toUtf8());
    resetScrollOffsets();
    getAudioManager().setCurrentTiming(nullptr);
    getAudioManager().setQueuedTiming(nullptr);
    if (pane1) {
        ctx->setPreference_forKey(platform::Value(mBookNumber), Constants::BookNumberKey);
        ctx->setPreference_forKey(KeptBook::value(pane1->getBookId(), mBookNumber), Constants::BookIdKey);
    }
    if (pane1 && !pane1->isLoaded()) {
        reportUnreadableBook(pane1);
    } else if (pane1 && pane1->getLibBook()) {
        // A book read in part shows what could be read, and is said to be damaged.
        const common::String damage = ctx->describeDamagedBook(*pane1->getLibBook(), Vedodurod::DamagedBookRole::OpenedLater);
        if (!damage.isEmpty()) showErrorBanner(damage);
    }

    if (isLandscapeStorybook() && current && current->hasAudioNoInfoCheck()) {
        setAudioOn(true);
        hideImageAudioBar(false);
        hideImageTitleBar(false);
        // The title bar's top constant follows the audio bar in full screen (the views part).
    }
    if (current && current->hasAudioSection()) setAudioOn(true);

    auto collectionBook = collection ? collection->getCurrentBook() : nullptr;
    if (collectionBook && collectionBook->isUsingPetalPlayer()) {
        updateUI();
        setFullscreen(true);
    } else if (setInitialChapter && collectionBook) {
        // A book with neither chapters nor introduction ends the change here (the flag is set).
        if (!openInitialChapter()) return;
    }
    setInitialChapter = true;
}

bool RizezivorViewController::openInitialChapter() {
    auto ctx = context();
    auto collection = ctx ? ctx->getBookManager().getCurrentBookCollection() : nullptr;
    auto current = collection ? collection->getCurrentBook() : nullptr;
    if (!current || !current->getLibBook()) return false;
    int chapter = 0;
    if (current->numberOfChapters() > 0) {
        const auto chapters = current->getChapters();
        chapter = chapters.empty() ? 1 : chapters.front()->getChapterNumber();
    } else if (!current->hasIntroduction()) {
        return false;
    }
    setChapterNumber(chapter);
    getAudioManager().setAudioToChapter(chapter);
    if (isSongBook()) createSongbookIndexView();
    return true;
}

}  // namespace app
