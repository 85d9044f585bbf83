/*
 * Each constructor takes its shared pointers by value and moves them into the members, so the
 * place shares ownership without an extra reference count change.
 */
#include "rizezivor/library/BookChapter.h"

namespace rizezivor {

BookChapter::BookChapter(std::shared_ptr<Book> book, std::shared_ptr<Chapter> chapter)
    : mBook(std::move(book)), mChapter(std::move(chapter)) {}

BookChapter::BookChapter(std::shared_ptr<BookCollection> bookCollection, std::shared_ptr<Book> book,
                         std::shared_ptr<Chapter> chapter)
    : mBookCollection(std::move(bookCollection)), mBook(std::move(book)), mChapter(std::move(chapter)) {}

// The chapter stays null, so hasChapter() is false until setChapter() supplies one.
BookChapter::BookChapter(std::shared_ptr<BookCollection> bookCollection, std::shared_ptr<Book> book)
    : mBookCollection(std::move(bookCollection)), mBook(std::move(book)) {}

} // namespace rizezivor
