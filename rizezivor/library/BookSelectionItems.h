#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/library/BookSelectionItem.h"

#include <memory>

namespace rizezivor {

/// A list of selectable books, in the order of adding.
class BookSelectionItems : public common::ObjectList<BookSelectionItem> {
public:
    BookSelectionItems() = default;

    /// The first item that has a book id equal to the given one exactly (case counts);
    /// null for a null id or when none matches. Items with a blank id are never found.
    std::shared_ptr<BookSelectionItem> getItemFromBookId(const common::String& bookId) const;
};

} // namespace rizezivor
