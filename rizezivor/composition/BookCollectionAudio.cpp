// Questions over all books of a collection: audio, merged characters, page numbering and
// versification.
#include "rizezivor/library/BookCollection.h"

#include "common/config/CharacterInventory.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/parser/codexa/versification/Versification.h"
#include "rizezivor/parser/codexa/versification/VersificationBook.h"

#include <algorithm>

namespace rizezivor {

namespace {

// The hasAudio() test comes first, so the audio list is asked for only on books that report audio.
bool holdsAudioInfo(Book& book, const AudioInfo* audioInfo) {
    return book.hasAudio() && book.getAudioInfoList().contains(audioInfo);
}

/// The pages a main book takes: its stored chapter and introduction counts, each at least 0.
std::int32_t getPagesOfBook(const Book& book) {
    // The clamp keeps a negative stored count from shortening the sum: counts of -1 and 2 give 2
    // pages, not 1. Both page lookups below add up this same value, which keeps them the inverse
    // of each other.
    return std::max(book.getChapterCount(), 0) + std::max(book.getIntroCount(), 0);
}

} // namespace

// ----- Audio across books -----

Books BookCollection::getBooksWithAudioFiles() const {
    Books books;
    for (const auto& book : mBooks) {
        if (book->hasAudioFiles()) books.add(book);
    }
    return books;
}

// Sums the per-book counts, so a file that two books refer to counts once for each of them.
std::int32_t BookCollection::getAudioFileCount() const {
    std::int32_t count = 0;
    for (const auto& book : mBooks) count += book->getAudioFileCount();
    return count;
}

std::int32_t BookCollection::getAudioFilesFoundCount() const {
    std::int32_t count = 0;
    for (const auto& book : mBooks) count += book->getAudioFilesFoundCount();
    return count;
}

bool BookCollection::hasAudioFiles() const {
    return std::any_of(mBooks.begin(), mBooks.end(), [](const BookPtr& book) { return book->hasAudioFiles(); });
}

bool BookCollection::hasAudioSourceType(const common::AudioSourceType& type) const {
    return std::any_of(mBooks.begin(), mBooks.end(),
                       [&](const BookPtr& book) { return book->hasAudioSourceType(type); });
}

bool BookCollection::isAudioSourceUsed(const common::String& audioSourceId) const {
    return std::any_of(mBooks.begin(), mBooks.end(),
                       [&](const BookPtr& book) { return book->isAudioSourceUsed(audioSourceId); });
}

void BookCollection::updateAudioSourceId(const common::String& oldId, const common::String& newId) {
    for (const auto& book : mBooks) book->updateAudioSourceId(oldId, newId);
}

common::FileVisitResult BookCollection::walkAudioFiles(common::FileVisitor<common::AudioFileInfo>& visitor,
                                                       common::FilePathResolver& resolver) {
    // The walk goes in book order and ends at the first book whose result is not CONTINUE. That
    // result goes back to the caller, which can so tell a stopped walk from a full one.
    for (const auto& book : mBooks) {
        common::FileVisitResult result = book->walkAudioFiles(visitor, resolver);
        if (!(result == common::FileVisitResult::CONTINUE)) return result;
    }
    return common::FileVisitResult::CONTINUE;
}

// Main books are searched before the tab books, so an entry held by both resolves to the main
// book. Null is answered at once, and null also comes back when no book holds the entry.
BookCollection::BookPtr BookCollection::getBookFromAudioInfo(const AudioInfo* audioInfo) const {
    if (audioInfo == nullptr) return nullptr;
    for (const auto& book : mBooks) {
        if (holdsAudioInfo(*book, audioInfo)) return book;
    }
    for (const auto& bookTabs : mBookTabsForCollection) {
        for (const auto& tabBook : *bookTabs) {
            if (holdsAudioInfo(*tabBook, audioInfo)) return tabBook;
        }
    }
    return nullptr;
}

// ----- Characters -----

common::CharacterInventory& BookCollection::getCharacterInventory() {
    // Merged on the first call and then kept: while mCharacterInventory is set, later changes to
    // the books do not show in the result.
    if (!mCharacterInventory) {
        auto inventory = std::make_shared<common::CharacterInventory>();
        for (const auto& book : mBooks) inventory->addFromCharacterInventory(book->getCharacterInventory());
        // Stored only once it is fully merged, so an exception while reading a book leaves no
        // half-filled inventory behind to be taken for the finished one.
        mCharacterInventory = std::move(inventory);
    }
    return *mCharacterInventory;
}

// ----- Pages -----

void BookCollection::incPageCount(std::int32_t count) noexcept {
    // Zero and negative counts are ignored, so this can only raise the total.
    if (count > 0) mPageCount += count;
}

// The zero-based index of the book's first page is the sum of the pages before it: with books of 3
// and 5 pages, the second starts at 3 and a third at 8. A null book gives 0, the same as the first
// book; one that is not in mBooks gives the total of all pages.
std::int32_t BookCollection::getPageIndexForBook(const Book* book) const {
    if (book == nullptr) return 0;
    std::int32_t total = 0;
    for (const auto& each : mBooks) {
        if (each.get() == book) return total;
        total += getPagesOfBook(*each);
    }
    return total;
}

BookCollection::BookPtr BookCollection::getBookFromPageIndex(std::int32_t pageIndex) const {
    // Starts at -1 because lastPage is the zero-based index of the last page counted so far: a
    // first book of 3 pages brings it to 2, so indexes 0 to 2 find that book and 3 goes on to the
    // next. A book without pages leaves it unchanged and is passed over for indexes from 0 up. An
    // index past the end gives null.
    std::int32_t lastPage = -1;
    for (const auto& book : mBooks) {
        lastPage += getPagesOfBook(*book);
        if (lastPage >= pageIndex) return book;
    }
    return nullptr;
}

// ----- Versification -----

void BookCollection::addVersification(const Versification& versification) {
    // Books are matched by id, and what the versification returns for an id is set on the book
    // without a check here.
    for (const auto& book : mBooks) book->setVersification(versification.getVersificationForBook(book->getBookId()));
}

void BookCollection::clearVersification() {
    for (const auto& book : mBooks) book->setVersification(nullptr);
}

bool BookCollection::hasVersificationMappings() const {
    return std::any_of(mBooks.begin(), mBooks.end(), [](const BookPtr& book) {
        // hasVersification() has to be asked first, since getVersification() is used directly as
        // an object.
        return book->hasVersification() && book->getVersification().hasMappings();
    });
}

} // namespace rizezivor
