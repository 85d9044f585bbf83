#pragma once

#include <memory>

namespace rizezivor {

class Book;
class BookCollection;
class Chapter;

/// One chapter to fetch from the YouVersion platform. It only refers to the three objects,
/// which belong to the library.
class YouVersionChapterRequest {
public:
    YouVersionChapterRequest(std::weak_ptr<BookCollection> collection, std::weak_ptr<Book> book,
                             std::weak_ptr<Chapter> chapter)
        : mCollection(std::move(collection)), mBook(std::move(book)), mChapter(std::move(chapter)) {}

    std::shared_ptr<BookCollection> getCollection() const { return mCollection.lock(); }
    std::shared_ptr<Book> getBook() const { return mBook.lock(); }
    std::shared_ptr<Chapter> getChapter() const { return mChapter.lock(); }

private:
    std::weak_ptr<BookCollection> mCollection;
    std::weak_ptr<Book> mBook;
    std::weak_ptr<Chapter> mChapter;
};

} // namespace rizezivor
