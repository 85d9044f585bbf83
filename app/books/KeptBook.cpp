#include "books/KeptBook.h"

#include "ApplicationCommon/LibraryNumber.h"
#include "books/BookCollection.h"

namespace app {

std::optional<int> KeptBook::index(const BookCollection& collection, const std::optional<platform::Value>& id,
                                   const std::optional<platform::Value>& number) {
    const auto keptId = id ? id->text() : std::nullopt;
    if (keptId && !keptId->isNull() && !keptId->isEmpty()) {
        if (!collection.hasBook_id(*keptId)) return std::nullopt;
        const int found = collection.getBookIndex_id(*keptId);
        if (found < 0 || found >= collection.numberOfBooks()) return std::nullopt;
        return found;
    }
    const std::optional<int> kept = libraryNumber(number ? number->integer() : std::nullopt);
    if (!kept || *kept < 0 || *kept >= collection.numberOfBooks()) return std::nullopt;
    return kept;
}

}  // namespace app
