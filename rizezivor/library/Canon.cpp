/*
 * Searches the codes from the front; containsBook builds on getBookIndex, where 0 is a valid
 * position and -1 means unlisted.
 */
#include "rizezivor/library/Canon.h"

namespace rizezivor {

bool Canon::containsBook(const common::String& bookCode) const noexcept {
    return getBookIndex(bookCode) >= 0;
}

int Canon::getBookIndex(const common::String& bookCode) const noexcept {
    for (std::size_t i = 0; i < mBooks.size(); ++i) {
        if (mBooks[i] == bookCode) return static_cast<int>(i);
    }
    return -1;
}

} // namespace rizezivor
