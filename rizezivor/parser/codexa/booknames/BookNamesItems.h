#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/parser/codexa/booknames/BookNamesItem.h"

#include <memory>

namespace rizezivor {

/// The book names of several projects side by side, in the order added; only grows.
class BookNamesItems : public common::ObjectList<BookNamesItem> {
public:
    BookNamesItems() = default;

    /// Appends a new item for the folder and names and returns it; an item of the same folder
    /// already present stays, the new one comes after it.
    std::shared_ptr<BookNamesItem> addItem(const common::String& folder, std::shared_ptr<DblBookNames> bookNames);
    /// The names of the first item whose folder equals the folder ignoring letter case; null
    /// when none does. Items without a folder never match.
    std::shared_ptr<DblBookNames> getBookNames(const common::String& folder) const;
};

} // namespace rizezivor
