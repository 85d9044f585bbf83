// Tab lists of the collection and the correspondence between tab books and main books.
#include "rizezivor/library/BookCollection.h"

#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Introduction.h"

namespace rizezivor {

std::shared_ptr<BookTabs> BookCollection::getBookTabs(const common::String& bookId) const {
    return mBookTabsForCollection.getBookTabs(bookId);
}

std::shared_ptr<BookTabs> BookCollection::getBookTabs(const Book* book) const {
    return book == nullptr ? nullptr : getBookTabs(book->getBookId());
}

std::shared_ptr<BookTabs> BookCollection::getOrAddBookTabs(const common::String& bookId) {
    return mBookTabsForCollection.getOrAddBookTabs(bookId);
}

std::int32_t BookCollection::getTabIndexFromBookTab(const Book* book) const {
    return mBookTabsForCollection.getTabIndexFromBookTab(book);
}

BookCollection::BookPtr BookCollection::getCorrespondingMainTabBook(const Book* book) const {
    auto bookTabs = mBookTabsForCollection.getBookTabsContainingBook(book);
    return bookTabs ? getBook(bookTabs->getBookId()) : nullptr;
}

// Reads the tab books' chapters: the caller holds the books' locks as it does for any read
// of chapters.
std::shared_ptr<Chapter> BookCollection::getCorrespondingMainTabChapter(const Chapter* chapter) const {
    if (chapter == nullptr) return nullptr;
    for (const auto& bookTabs : mBookTabsForCollection) {
        for (const auto& tabBook : *bookTabs) {
            BookPtr mainBook = getBook(bookTabs->getBookId());
            if (!mainBook) continue;
            if (tabBook->getChapters().contains(chapter)) return mainBook->getChapter(chapter->getChapterNumber());
            // Only an introduction can be a book's introduction; asking other books for
            // theirs would make empty ones.
            if (chapter->isIntroduction() && tabBook->getIntroduction().get() == chapter) {
                return mainBook->getIntroduction();
            }
        }
    }
    return nullptr;
}

} // namespace rizezivor
