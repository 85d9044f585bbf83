#pragma once

#include "common/text/String.h"
#include "rizezivor/library/Books.h"

#include <memory>

namespace rizezivor {

/// The tab books of one main book: each is a book of its own with the main book's code, the
/// id of its tab type and the book-tab flag, in the order the tabs were added. Because all
/// share one code, the inherited lookup by code answers the most recently added tab book.
class BookTabs : public Books {
public:
    explicit BookTabs(const common::String& bookId);

    /// The book code of the main book.
    const common::String& getBookId() const noexcept { return mBookId; }

    /// Makes a tab book with the main book's code, the given tab type id and the book-tab
    /// flag, appends it and returns it.
    std::shared_ptr<Book> add(const common::String& tabTypeId);
    using Books::add;

private:
    common::String mBookId;
};

} // namespace rizezivor
