// Where the reader is: the collections of the panes, the current book, chapter and verse, the
// book tab each pane shows, the chapter lists that paging walks through and previous/next
// chapter across the books of a collection.
//
// Books guard their chapters with their own recursive lock (a loader may fill a book on another
// thread), so every read of a book's chapters here holds that book's lock, one book at a time.
#include "rizezivor/applibrary/AppLibrary.h"

#include "common/text/StringUtils.h"
#include "rizezivor/config/AudioRepeatMode.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/TabType.h"
#include "rizezivor/config/TabTypes.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookChapter.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/BookTabs.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Introduction.h"

#include <mutex>

namespace rizezivor {

namespace {

using ChapterPtr = std::shared_ptr<Chapter>;
using ChapterList = common::ObjectList<Chapter>;

common::String tabIndexKey(int paneIndex) {
    common::String key = Config::RUNTIME_TAB_INDEX;
    key.appendNumber(paneIndex);
    return key;
}

// Reading order of two chapters of a book: their places in the book's full chapter list, or
// their chapter numbers when one of them is not in it.
bool comesBefore(const ChapterList& fullList, const Chapter& first, const Chapter& second) {
    const int firstIndex = fullList.indexOf(&first);
    const int secondIndex = fullList.indexOf(&second);
    if (firstIndex >= 0 && secondIndex >= 0) return firstIndex < secondIndex;
    return first.getChapterNumber() < second.getChapterNumber();
}

// The listed chapter after the chapter. A chapter the list leaves out (an empty chapter that
// is hidden) goes on to the first listed chapter after it in reading order, never back to the
// start of the book.
ChapterPtr listedChapterAfter(Book& book, const ChapterList& list, const Chapter& chapter) {
    const int index = list.indexOf(&chapter);
    if (index >= 0) return index + 1 < list.size() ? list.get(index + 1) : nullptr;
    const ChapterList& fullList = book.getChapters();
    for (const ChapterPtr& listed : list) {
        if (comesBefore(fullList, chapter, *listed)) return listed;
    }
    return nullptr;
}

// The listed chapter before the chapter; for a chapter the list leaves out, the last listed
// chapter before it in reading order.
ChapterPtr listedChapterBefore(Book& book, const ChapterList& list, const Chapter& chapter) {
    const int index = list.indexOf(&chapter);
    if (index >= 0) return index > 0 ? list.get(index - 1) : nullptr;
    const ChapterList& fullList = book.getChapters();
    ChapterPtr before;
    for (const ChapterPtr& listed : list) {
        if (comesBefore(fullList, *listed, chapter)) before = listed;
    }
    return before;
}

// True when the chapter is one of the book's chapters or its stored introduction.
bool isChapterOfBook(Book& book, const Chapter* chapter) {
    std::scoped_lock lock(book.getLock());
    return book.getChapters().contains(chapter) || book.getChapter(0).get() == chapter;
}

void clearBookForReload(Book& book) {
    std::scoped_lock lock(book.getLock());
    book.clearForReload();
    // The kept paging list may hold the chapters just dropped; it is made again on request.
    book.setCurrentChapterList(nullptr);
}

} // namespace

// ----- Panes -----

AppLibrary::BookCollectionPtr AppLibrary::getBookCollectionForPane1() { return getCurrentBookCollection(); }

AppLibrary::BookCollectionPtr AppLibrary::getBookCollectionForPane2() {
    BookCollections& current = getCurrentBookCollections();
    return current.size() >= 2 ? current.get(1) : nullptr;
}

int AppLibrary::getPaneIndexFromBookCollection(const BookCollection* collection) {
    return collection == getBookCollectionForPane2().get() ? 1 : 0;
}

BookChapter AppLibrary::getBookChapterForPane1() {
    return getBookChapterForPane(0, getBookCollectionForPane1(), mCurrentBook);
}

BookChapter AppLibrary::getBookChapterForPane2() {
    return getBookChapterForPane(1, getBookCollectionForPane2(), mCurrentBook);
}

BookChapter AppLibrary::getBookChapterAccordingToCurrentTab(const BookCollectionPtr& collection,
                                                            const std::shared_ptr<Book>& book) {
    return getBookChapterForPane(getPaneIndexFromBookCollection(collection.get()), collection, book);
}

BookChapter AppLibrary::getBookChapterForPane(int paneIndex, const BookCollectionPtr& collection,
                                              const std::shared_ptr<Book>& book) {
    ChapterPtr chapter = getCurrentChapterOrIntroduction();
    const std::int32_t tabIndex = getCurrentBookTabIndex(paneIndex);
    if (tabIndex <= 0) return BookChapter(collection, book, chapter);
    return getCorrespondingBookAndChapterInBookTab(collection, book, chapter, tabIndex);
}

// A negative tab, a missing collection or book and a tab the book does not have all answer the
// main book and chapter.
BookChapter AppLibrary::getCorrespondingBookAndChapterInBookTab(const BookCollectionPtr& collection,
                                                                const std::shared_ptr<Book>& book,
                                                                const ChapterPtr& chapter, std::int32_t tabIndex) {
    if (tabIndex <= 0 || !collection || !book) return BookChapter(collection, book, chapter);
    std::shared_ptr<BookTabs> tabs = collection->getBookTabs(book.get());
    if (!tabs || tabs->size() < tabIndex) return BookChapter(collection, book, chapter);
    std::shared_ptr<Book> tabBook = tabs->get(tabIndex - 1);

    std::scoped_lock lock(tabBook->getLock());
    ChapterPtr tabChapter;
    if (!chapter || chapter->isIntroduction()) {
        if (tabBook->hasIntroduction()) tabChapter = tabBook->getIntroduction();
    } else {
        tabChapter = tabBook->getChapter(chapter->getChapterNumber());
    }
    // A tab book of one chapter answers every chapter of the main book.
    if (!tabChapter && tabBook->getChapters().size() == 1) tabChapter = tabBook->getFirstChapter();
    return BookChapter(collection, tabBook, tabChapter);
}

std::int32_t AppLibrary::getCurrentBookTabIndex(int paneIndex) const {
    // A stored text that is not a whole number counts as the main tab.
    return mConfig->getRuntimeValues().getInteger(tabIndexKey(paneIndex), 0);
}

void AppLibrary::setCurrentBookTabIndex(int paneIndex, std::int32_t tabIndex) {
    mConfig->getRuntimeValues().putInteger(tabIndexKey(paneIndex), tabIndex);
}

// ----- Current book, chapter, verse and tab types -----

void AppLibrary::setCurrentBook(const std::shared_ptr<Book>& book) {
    if (book && book->isBookTab()) {
        mCurrentBook = getCorrespondingMainTabBook(book.get());
    } else {
        mCurrentBook = book;
    }
}

void AppLibrary::setCurrentChapter(const ChapterPtr& chapter) {
    if (chapter == mCurrentChapter) return;
    ChapterPtr mainChapter = chapter;
    const bool bookTabShown = getCurrentBookTabIndex(0) > 0 || getCurrentBookTabIndex(1) > 0;
    if (bookTabShown && mCurrentBook && mainChapter && !isChapterOfBook(*mCurrentBook, mainChapter.get())) {
        mainChapter = getCorrespondingMainTabChapter(mainChapter.get());
    }
    // Modes that run on past the page restart from the new chapter's default; stopping at the
    // end of the page and repeating the page are the reader's own choice and stay.
    const common::String modeText =
        mConfig->getRuntimeValues().getString(Config::RUNTIME_REPEAT_MODE, common::String());
    const std::optional<AudioRepeatMode> mode = AudioRepeatMode::fromString(modeText);
    if (mode == AudioRepeatMode::REPEAT_SELECTION || mode == AudioRepeatMode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE) {
        mConfig->setAudioRepeatMode(getDefaultAudioRepeatModeForChapter(mCurrentBook.get(), mainChapter.get()));
    }
    mCurrentChapter = mainChapter;
}

ChapterPtr AppLibrary::getCurrentChapterOrIntroduction() {
    if (mCurrentChapter) return mCurrentChapter;
    if (!mCurrentBook) return nullptr;
    std::scoped_lock lock(mCurrentBook->getLock());
    return mCurrentBook->hasIntroduction() ? ChapterPtr(mCurrentBook->getIntroduction()) : nullptr;
}

bool AppLibrary::hasCurrentVerse() const { return common::StringUtils::isNotBlank(mCurrentVerse); }

std::shared_ptr<TabType> AppLibrary::getCurrentTabType(int tabIndex) const {
    if (!mCurrentTabTypes || tabIndex < 0 || tabIndex >= mCurrentTabTypes->size()) return nullptr;
    return mCurrentTabTypes->get(tabIndex);
}

// ----- Main books of book tabs -----

std::shared_ptr<Book> AppLibrary::getCorrespondingMainTabBook(const Book* book) const {
    if (book == nullptr) return nullptr;
    for (const BookCollectionPtr& collection : mBookCollections) {
        if (std::shared_ptr<Book> mainBook = collection->getCorrespondingMainTabBook(book)) return mainBook;
    }
    return nullptr;
}

ChapterPtr AppLibrary::getCorrespondingMainTabChapter(const Chapter* chapter) const {
    if (chapter == nullptr) return nullptr;
    for (const BookCollectionPtr& collection : mBookCollections) {
        if (ChapterPtr mainChapter = collection->getCorrespondingMainTabChapter(chapter)) return mainChapter;
    }
    return nullptr;
}

// ----- Chapter lists -----

AppLibrary::ChapterListPtr AppLibrary::getChapterListForBook(Book* book) {
    if (book == nullptr) return nullptr;
    if (ChapterListPtr list = book->getCurrentChapterList()) return list;
    return updateCurrentChapterList(book);
}

AppLibrary::ChapterListPtr AppLibrary::updateCurrentChapterList(Book* book) {
    if (book == nullptr) return nullptr;
    std::scoped_lock lock(book->getLock());
    // The full list is kept as the book's own list object, so a reload that refills it shows.
    ChapterListPtr list = mConfig->hasFeature(RizezivorFeatureName::HIDE_EMPTY_CHAPTERS) ? book->getNonEmptyChapters()
                                                                                        : book->getChaptersPtr();
    book->setCurrentChapterList(list);
    return list;
}

int AppLibrary::getChapterCountForBook(Book* book) {
    ChapterListPtr list = getChapterListForBook(book);
    return list ? list->size() : 0;
}

// ----- Previous and next chapter -----

std::optional<BookChapter> AppLibrary::getPreviousChapter(const BookCollectionPtr& collection,
                                                          const std::shared_ptr<Book>& book,
                                                          const ChapterPtr& chapter) {
    if (!chapter) return std::nullopt;
    if (!chapter->isIntroduction() && book) {
        std::scoped_lock lock(book->getLock());
        if (ChapterListPtr list = getChapterListForBook(book.get())) {
            if (ChapterPtr previous = listedChapterBefore(*book, *list, *chapter)) {
                return BookChapter(collection, book, previous);
            }
            if (book->hasIntroduction()) return BookChapter(collection, book, book->getIntroduction());
        }
    }
    std::shared_ptr<Book> previousBook = collection ? collection->getPreviousBook(book.get()) : nullptr;
    if (!previousBook) return std::nullopt;
    updateCurrentChapterList(previousBook.get());
    std::scoped_lock lock(previousBook->getLock());
    // The last chapter of the full list, even when empty chapters are hidden.
    return BookChapter(collection, previousBook, previousBook->getLastChapter());
}

std::optional<BookChapter> AppLibrary::getNextChapter(const BookCollectionPtr& collection,
                                                      const std::shared_ptr<Book>& book,
                                                      const ChapterPtr& chapter) {
    if (!chapter) return std::nullopt;
    if (book) {
        std::scoped_lock lock(book->getLock());
        if (ChapterListPtr list = getChapterListForBook(book.get())) {
            ChapterPtr next;
            if (chapter->isIntroduction()) {
                if (!list->isEmpty()) next = list->get(0);
            } else {
                next = listedChapterAfter(*book, *list, *chapter);
            }
            if (next) return BookChapter(collection, book, next);
        }
    }
    std::shared_ptr<Book> nextBook = collection ? collection->getNextBook(book.get()) : nullptr;
    if (!nextBook) return std::nullopt;
    updateCurrentChapterList(nextBook.get());
    std::scoped_lock lock(nextBook->getLock());
    return BookChapter(collection, nextBook, nextBook->getFirstChapterOrIntroduction());
}

// ----- Reload -----

void AppLibrary::clearAllBooksForReload() {
    for (const BookCollectionPtr& collection : mBookCollections) {
        for (const std::shared_ptr<Book>& book : collection->getBooks()) {
            clearBookForReload(*book);
            if (std::shared_ptr<BookTabs> tabs = collection->getBookTabs(book.get())) {
                for (const std::shared_ptr<Book>& tabBook : *tabs) clearBookForReload(*tabBook);
            }
        }
    }
}

} // namespace rizezivor
