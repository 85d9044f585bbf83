/*
 * Walks the list from the front and passes over items with a blank id, even when bookId is equally
 * blank.
 */
#include "rizezivor/library/BookSelectionItems.h"

namespace rizezivor {

std::shared_ptr<BookSelectionItem> BookSelectionItems::getItemFromBookId(const common::String& bookId) const {
    if (bookId.isNull()) return nullptr;
    for (const auto& item : mItems) {
        if (item->hasBookId() && item->getBookId() == bookId) return item;
    }
    return nullptr;
}

} // namespace rizezivor
