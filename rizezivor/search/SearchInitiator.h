#pragma once

#include "common/text/String.h"

#include <memory>

namespace rizezivor {

class Book;
class BookCollection;
class Chapter;
class DisplayWriter;
class SearchResult;

/// The object that starts a text search: it loads books and chapters for the searcher, lends
/// it a page writer and receives every hit. The searcher calls it only on the thread that runs
/// the search.
class SearchInitiator {
public:
    virtual ~SearchInitiator() = default;

    /// One hit; null once at the start of each book, before the book is loaded.
    virtual void onFoundResult(std::shared_ptr<const SearchResult> result) = 0;
    /// The writer that strips markup and finds references. A writer keeps state between calls,
    /// so it must be one that no other thread uses while the search runs.
    virtual std::shared_ptr<DisplayWriter> getDisplayWriter() = 0;
    /// Afterwards the book lists its chapters; nothing for a loaded book.
    virtual void loadBook(const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book) = 0;
    /// Afterwards the chapter has its HTML or its elements; nothing for a loaded chapter.
    virtual void loadChapter(const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book,
                             const std::shared_ptr<Chapter>& chapter) = 0;
    /// A text that changes whenever the book's source changes (its file's path, size and time),
    /// so that the searchable text prepared from the book can be kept and scanned again without
    /// reading the book; null (the default) when that cannot be told: the book is then read and
    /// walked at every search.
    virtual common::String getBookSourceStamp(const std::shared_ptr<BookCollection>& /*collection*/,
                                              const std::shared_ptr<Book>& /*book*/) {
        return common::String();
    }
};

} // namespace rizezivor
