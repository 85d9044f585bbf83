#pragma once

#include "common/text/String.h"

#include <memory>

namespace rizezivor {

class Book;
class BookCollection;
class Reference;

/// What every reference into one book of a collection shares in its display text: the book
/// and its name, the text direction, the separators and whether numerals are converted. Made
/// once, it writes the display text of any reference into that book (a page of thousands of
/// references then looks each of these up once per book, not once per reference).
class ReferenceDisplayParts {
public:
    /// The parts of the book with that id in the collection, which must outlive them.
    ReferenceDisplayParts(const BookCollection& collection, const common::String& bookId);

    /// Appends AppLibrary::getReferenceDisplayString's text for a reference into this book.
    void append(common::String& out, const Reference& reference, bool includeBookName, bool htmlSeparator) const;

private:
    common::String numerals(common::String text) const;

    const BookCollection& mCollection;
    std::shared_ptr<Book> mBook;
    common::String mName;
    bool mRtl = false;
    bool mPlainNumerals = true;
    common::String mChapterVerseSeparator;
    common::String mVerseListSeparator;
};

} // namespace rizezivor
