// The chapters of a book and the chapter shown.

#include "books/Book.h"

#include "books/BookCollection.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Introduction.h"

#include <mutex>

namespace app {

bool Book::hasIntroduction() const {
    if (!mBook) return false;
    std::scoped_lock lock(mBook->getLock());
    return mBook->hasIntroduction();
}

Book::ChapterPtr Book::getIntroduction() const {
    if (!mBook) return nullptr;
    std::scoped_lock lock(mBook->getLock());
    // The library makes an empty introduction on first use: ask only when there is one.
    if (!mBook->hasIntroduction()) return nullptr;
    return mBook->getIntroduction();
}

std::vector<Book::ChapterPtr> Book::getChapters() const {
    if (!mBook) return {};
    std::scoped_lock lock(mBook->getLock());
    if (configHasFeature(rizezivor::RizezivorFeatureName::HIDE_EMPTY_CHAPTERS)) {
        return chapterUtilListToArray(mBook->getNonEmptyChapters().get());
    }
    return chapterUtilListToArray(&mBook->getChapters());
}

std::vector<Book::ChapterPtr> Book::chapterUtilListToArray(const common::ObjectList<rizezivor::Chapter>* list) {
    std::vector<ChapterPtr> chapters;
    if (!list) return chapters;
    chapters.reserve(static_cast<std::size_t>(list->size()));
    for (int i = 0; i < list->size(); ++i) chapters.push_back(list->get(i));
    return chapters;
}

int Book::numberOfChapters() const { return mBook ? mBook->getChapterCount() : -1; }

void Book::loadChapterIfNotAlready(int chapterNumber) const {
    auto factory = contextFactory();
    auto collection = libCollection();
    // Without the book's collection the library cannot find the file; the chapter stays as it is.
    if (!mBook || !factory || !collection) return;
    factory->loadChapterIfNotAlready(collection, mBook, static_cast<std::int32_t>(chapterNumber));
}

Book::ChapterPtr Book::getChapter(int chapterNumber) const {
    if (!mBook) return nullptr;
    loadChapterIfNotAlready(chapterNumber);
    std::scoped_lock lock(mBook->getLock());
    if (chapterNumber <= 0) return getIntroduction();
    return mBook->getChapter(static_cast<std::int32_t>(chapterNumber));
}

Book::ChapterPtr Book::getOrAddChapter(int chapterNumber) const {
    if (!mBook) return nullptr;
    loadChapterIfNotAlready(chapterNumber);
    std::scoped_lock lock(mBook->getLock());
    return mBook->getOrAddChapter(static_cast<std::int32_t>(chapterNumber));
}

int Book::getLastChapterNumber() const {
    if (!mBook) return 0;
    std::scoped_lock lock(mBook->getLock());
    return mBook->getLastChapterNumber();
}

bool Book::canGetChapter(int chapterNumber) const {
    const int first = hasIntroduction() ? 0 : 1;
    return chapterNumber >= first && chapterNumber <= getLastChapterNumber();
}

bool Book::holdsChapter(int chapterNumber) const {
    if (!mBook || chapterNumber <= 0) return false;
    std::scoped_lock lock(mBook->getLock());
    return mBook->getChapter(static_cast<std::int32_t>(chapterNumber)) != nullptr;
}

bool Book::bookHasChapters() const {
    if (!mBook) return false;
    const int pages = mBook->getPageCount();
    if (mBook->isGlossary() && pages == 1) return false;
    if (mBook->isSongBook()) return false;
    return pages != 0;
}

bool Book::showChapterSelector() const {
    if (!mBook) return false;
    const int pages = mBook->getPageCount();
    if (!bookHasChapters()) return false;
    if (!configHasFeature(rizezivor::RizezivorFeatureName::SHOW_CHAPTER_ON_APP_BAR)) return false;
    if (mBook->isPlanNotesBook()) return false;
    if (pages == 1) {
        ChapterPtr page = getCurrentChapterOrIntroduction();
        return page && page->hasNumber();
    }
    return true;
}

void Book::setCurrentChapterNumber(int chapterNumber) {
    mLastChapterRequested = chapterNumber;
    // A new page is coming: a measurement of the previous page that never reported its end
    // must not block the measuring of this one.
    mUpdatingVersePositions = false;
    auto factory = contextFactory();
    mCurrentChapter = (factory && mBook) ? factory->setCurrentChapter(mBook, static_cast<std::int32_t>(chapterNumber))
                                         : nullptr;
}

Book::ChapterPtr Book::getCurrentChapterOrIntroduction() const {
    if (mCurrentChapter) return mCurrentChapter;
    return getIntroduction();
}

}  // namespace app
