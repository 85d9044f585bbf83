#include "rizezivor/library/BookTabsForCollection.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

std::shared_ptr<BookTabs> BookTabsForCollection::getBookTabs(const common::String& bookId) const {
    if (common::StringUtils::isBlank(bookId)) return nullptr;
    for (const auto& bookTabs : mItems) {
        if (bookTabs->getBookId() == bookId) return bookTabs;
    }
    return nullptr;
}

std::shared_ptr<BookTabs> BookTabsForCollection::getOrAddBookTabs(const common::String& bookId) {
    auto bookTabs = getBookTabs(bookId);
    if (!bookTabs) {
        bookTabs = std::make_shared<BookTabs>(bookId);
        add(bookTabs);
    }
    return bookTabs;
}

void BookTabsForCollection::addBookTab(const common::String& tabTypeId, const common::String& bookId) {
    getOrAddBookTabs(bookId)->add(tabTypeId);
}

std::shared_ptr<BookTabs> BookTabsForCollection::getBookTabsContainingBook(const Book* book) const {
    if (book == nullptr) return nullptr;
    for (const auto& bookTabs : mItems) {
        if (bookTabs->contains(book)) return bookTabs;
    }
    return nullptr;
}

bool BookTabsForCollection::hasBook(const Book* book) const {
    return getBookTabsContainingBook(book) != nullptr;
}

// "Tab index" has two meanings in the app. Here it is one more than the position of the tab
// list (that is, of the main book that has tabs) among the collection's tab lists, whatever
// the book's place among its main book's tabs. The library reads a tab index the other way:
// 0 for the main book itself and n for the n-th tab book of that main book's tab list.
// Nothing in the app calls this operation; it keeps its first meaning.
std::int32_t BookTabsForCollection::getTabIndexFromBookTab(const Book* book) const {
    if (book == nullptr) return -1;
    for (int i = 0; i < size(); ++i) {
        if (mItems[static_cast<std::size_t>(i)]->contains(book)) return i + 1;
    }
    return -1;
}

} // namespace rizezivor
