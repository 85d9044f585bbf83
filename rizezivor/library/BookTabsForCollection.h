#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/library/BookTabs.h"

#include <cstdint>
#include <memory>

namespace rizezivor {

class Book;

/// All tab lists of one collection, in the order of adding, normally one per main book code.
/// Containment compares book objects, never codes: a main book and its tab books share a code.
class BookTabsForCollection : public common::ObjectList<BookTabs> {
public:
    BookTabsForCollection() = default;

    /// Null for a blank code; else the first tab list whose main book code equals the code
    /// exactly (letter case counts).
    std::shared_ptr<BookTabs> getBookTabs(const common::String& bookId) const;
    /// getBookTabs of the code, or a new tab list for it appended to this list.
    std::shared_ptr<BookTabs> getOrAddBookTabs(const common::String& bookId);
    /// Adds a tab book of the tab type to the tab list of the main book code.
    void addBookTab(const common::String& tabTypeId, const common::String& bookId);
    /// The first tab list that holds that same book object; null for a null book or none.
    std::shared_ptr<BookTabs> getBookTabsContainingBook(const Book* book) const;
    /// True when some tab list holds that same book object.
    bool hasBook(const Book* book) const;
    /// -1 when no tab list holds the book, else one more than the position of the tab list
    /// that holds it.
    std::int32_t getTabIndexFromBookTab(const Book* book) const;
};

} // namespace rizezivor
