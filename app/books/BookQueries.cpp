// Small questions the screens ask of a book.

#include "books/Book.h"

#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "common/features/Features.h"
#include "common/text/StringUtils.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/config/FontChoice.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/SongItems.h"

#include <mutex>
#include <stdexcept>

namespace app {

using common::String;

namespace {

// A null list becomes an empty vector. The vector is separate from the library's list but shares
// ownership of the songs, so the items are the same objects.
std::vector<std::shared_ptr<rizezivor::SongItem>> toArray(const rizezivor::SongItems* items) {
    std::vector<std::shared_ptr<rizezivor::SongItem>> result;
    if (!items) return result;
    for (int i = 0; i < items->size(); ++i) result.push_back(items->get(i));
    return result;
}

}  // namespace

// The book's own selector setting decides, with shownByDefault handed over as the fallback. For a
// glossary that fallback comes from the app-wide feature; for other books it is true. A wrapper
// without a library book counts as shown.
bool Book::isBookShown() const {
    if (!mBook) return true;
    bool shownByDefault = true;
    if (mBook->isGlossary()) shownByDefault = configHasFeature(rizezivor::RizezivorFeatureName::BOOK_SHOW_GLOSSARY);
    const String value = mBook->getFeatures().getValue(rizezivor::RizezivorFeatureName::SHOW_IN_BOOK_SELECTOR);
    return common::StringUtils::getBooleanFromString(value, shownByDefault);
}

bool Book::hasBorders_chapterNumber(int chapterNumber) const {
    auto factory = contextFactory();
    if (!mBook || !factory) return false;
    return factory->hasBorder(mBook, getChapter(chapterNumber));
}

bool Book::isBibleBook() const { return mBook && mBook->isBibleBook(); }

int Book::getMaxPercentScreenHeightForImages() const {
    const int value =
        mBook ? mBook->getFeatures().getIntegerValue(rizezivor::RizezivorFeatureName::STORY_IMAGE_MAX_HEIGHT) : 0;
    // Zero means no setting, so a book cannot ask for a height of 0 percent: it gets the default.
    return value == 0 ? static_cast<int>(Constants::DefaultStoryImageMaxHeightPercent) : value;
}

bool Book::hasVerseNumbers() const {
    if (!mBook) return false;
    // The same lock guards the chapter lookup when a page is written, so the verses are not
    // examined while that lookup is running.
    std::scoped_lock lock(mBook->getLock());
    return mBook->hasVerseNumbers();
}

// The result is a reference, so there is no empty answer to give for a missing library book;
// callers must have one or be ready for the exception.
rizezivor::FontChoice& Book::getFontChoice() const {
    if (!mBook) throw std::logic_error("Book::getFontChoice: the book wraps no library book");
    return mBook->getFontChoice();
}

std::vector<std::shared_ptr<rizezivor::SongItem>> Book::getSongItemsByTitle() const {
    return mBook ? toArray(mBook->getSongItemsByTitle().get()) : std::vector<std::shared_ptr<rizezivor::SongItem>>{};
}

std::vector<std::shared_ptr<rizezivor::SongItem>> Book::getSongItemsByNumber() const {
    return mBook ? toArray(mBook->getSongItemsByNumber().get()) : std::vector<std::shared_ptr<rizezivor::SongItem>>{};
}

bool Book::isSongbook() const { return mBook && mBook->isSongBook(); }

// Whenever no range can be looked up, the verse comes back as it was given, so the caller has text
// to show. Chapter 0, the introduction, is among those cases.
String Book::getVerseNumberOrRange_chapterNumber_verse(int chapterNumber, const String& verse) const {
    if (verse.isEmpty() || chapterNumber <= 0 || !mBook) return verse;
    ChapterPtr chapter = getChapter(chapterNumber);
    if (!chapter) return verse;
    // Taken after getChapter has returned, so the lock covers the verse lookup alone and is not
    // held by this method during the chapter fetch.
    std::scoped_lock lock(mBook->getLock());
    return chapter->getVerseNumberOrVerseRange(verse);
}

bool Book::sameBook(const std::shared_ptr<rizezivor::Book>& book) const {
    const bool mine = mBook && !mBook->getBookId().isNull();
    const bool theirs = book && !book->getBookId().isNull();
    // Reached when at least one side has no book or a null id. Two such sides count as the same
    // book; one with an id and one without do not.
    if (!mine || !theirs) return mine == theirs;
    return book->getBookId() == mBook->getBookId();
}

}  // namespace app
