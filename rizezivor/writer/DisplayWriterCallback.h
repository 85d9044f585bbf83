#pragma once

#include <memory>

namespace rizezivor {

class Book;
class BookCollection;
class Chapter;

/// Asked by the chapter page writer to load the text of a book or chapter that it is about to
/// read (a matching verse of another collection, a verse-range page). The app sets none: its
/// books are loaded before pages are asked for.
class DisplayWriterCallback {
public:
    virtual ~DisplayWriterCallback() = default;
    virtual void loadBookForWriter(const std::shared_ptr<BookCollection>& collection,
                                   const std::shared_ptr<Book>& book) = 0;
    virtual void loadChapterForWriter(const std::shared_ptr<BookCollection>& collection,
                                      const std::shared_ptr<Book>& book, const std::shared_ptr<Chapter>& chapter) = 0;
};

} // namespace rizezivor
