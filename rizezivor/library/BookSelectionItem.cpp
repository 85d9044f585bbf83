/*
 * Keeps a book's id and name just as given, blank ones included; hasBookId tells whether the id is
 * usable.
 */
#include "rizezivor/library/BookSelectionItem.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

BookSelectionItem::BookSelectionItem(const common::String& bookId, const common::String& bookName)
    : mBookId(bookId), mBookName(bookName) {}

bool BookSelectionItem::hasBookId() const {
    return common::StringUtils::isNotBlank(mBookId);
}

} // namespace rizezivor
