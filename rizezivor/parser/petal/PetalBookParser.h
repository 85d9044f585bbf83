#pragma once

#include "common/text/String.h"

#include <memory>

namespace common {
class AudioSource;
} // namespace common

namespace rizezivor {

class Book;

/// Reader of an illustrated book held in one HTML file: adds its pages to a book as chapters.
/// The reader refers to its book without owning it.
class PetalBookParser {
public:
    explicit PetalBookParser(const std::shared_ptr<Book>& book) : mBook(book) {}

    /// True when the HTML text carries the format's version marker.
    static bool isPetalBook(const common::String& html);

    std::shared_ptr<Book> getBook() const { return mBook.lock(); }
    void setBook(const std::shared_ptr<Book>& book) { mBook = book; }

    /// Adds the book's pages as chapters. The page reader is not built yet: this throws
    /// common::Exception rather than pretend to load a book.
    void addChaptersFromPetalBook(const common::String& html, const std::shared_ptr<common::AudioSource>& audioSource);

private:
    std::weak_ptr<Book> mBook;
};

} // namespace rizezivor
