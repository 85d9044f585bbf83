/*
 * Keeps a book list and a lookup table by upper-cased id in step through add, removeAt and clear.
 * getBook asks the table first and walks the list only on a miss. The mutex guards the table
 * alone, not the list.
 */
#include "rizezivor/library/Books.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Canon.h"

#include <algorithm>

namespace rizezivor {

void Books::add(BookPtr book) {
    common::ObjectList<Book>::add(book);
    addBookToLookupTable(book->getBookId(), book);
}

void Books::add(int index, BookPtr book) {
    common::ObjectList<Book>::add(index, book);
    addBookToLookupTable(book->getBookId(), book);
}

Books::BookPtr Books::removeAt(int index) {
    BookPtr book = common::ObjectList<Book>::removeAt(index);
    std::scoped_lock lock(mLookupMutex.mutex);
    // Removes the entry even if it points to another book with the same id; the next getBook then
    // finds the first remaining match in the list and enters it again.
    mBookLookup.erase(book->getBookId().toUpperCase());
    return book;
}

void Books::clear() {
    common::ObjectList<Book>::clear();
    std::scoped_lock lock(mLookupMutex.mutex);
    mBookLookup.clear();
}

Books::BookPtr Books::getBook(const common::String& bookId) const {
    if (common::StringUtils::isBlank(bookId)) return nullptr;
    // The table helpers each take the lock themselves. std::mutex is not recursive, so getBook
    // must not hold it while calling them.
    if (BookPtr book = getBookFromLookupTable(bookId)) return book;
    for (const auto& book : mItems) {
        if (book->getBookId().equalsIgnoreCase(bookId)) {
            addBookToLookupTable(bookId, book);
            return book;
        }
    }
    return nullptr;
}

void Books::addBookToLookupTable(const common::String& bookId, BookPtr book) const {
    common::String key = bookId.toUpperCase();
    std::scoped_lock lock(mLookupMutex.mutex);
    mBookLookup[key] = std::move(book);
}

Books::BookPtr Books::getBookFromLookupTable(const common::String& bookId) const {
    common::String key = bookId.toUpperCase();
    std::scoped_lock lock(mLookupMutex.mutex);
    auto found = mBookLookup.find(key);
    return found == mBookLookup.end() ? nullptr : found->second;
}

Books::BookPtr Books::getBookFromType(const BookType& bookType) const {
    for (const auto& book : mItems) {
        if (book->getBookType() == bookType) return book;
    }
    return nullptr;
}

bool Books::isAudioOnlyBooks() const {
    // all_of is true for an empty range, hence the separate test for an empty list.
    return !mItems.empty() &&
           std::all_of(mItems.begin(), mItems.end(), [](const BookPtr& book) { return book->isAudioOnly(); });
}

bool Books::hasEncryptedBooks() const {
    return std::any_of(mItems.begin(), mItems.end(), [](const BookPtr& book) { return book->isEncryptedBook(); });
}

int Books::getBookNumber(const Book* book, const Canon* canon) const {
    if (book == nullptr) return 0;
    // In a canon listing GEN, EXO, the book EXO gets 1 + 1 = 2, and an unlisted one -1 + 1 = 0.
    // Letter case counts here, unlike in getBook.
    if (canon != nullptr && !canon->getBooks().empty()) return canon->getBookIndex(book->getBookId()) + 1;
    return indexOf(book) + 1;
}

} // namespace rizezivor
