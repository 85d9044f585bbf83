/*
 * Sets up each tab book completely before listing it, because Books::add enters it in the lookup
 * table under the id it has then.
 */
#include "rizezivor/library/BookTabs.h"

#include "rizezivor/library/Book.h"

namespace rizezivor {

BookTabs::BookTabs(const common::String& bookId) : mBookId(bookId) {}

std::shared_ptr<Book> BookTabs::add(const common::String& tabTypeId) {
    auto book = std::make_shared<Book>();
    book->setBookId(mBookId);
    book->setTabTypeId(tabTypeId);
    book->setBookTab(true);
    Books::add(book);
    return book;
}

} // namespace rizezivor
