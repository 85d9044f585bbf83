/*
 * Packs a book's id and index into one pair, and later resolves that pair, or failing it the index
 * kept alone, to a position checked against the collection's size.
 */
#include "books/KeptBook.h"

#include "ApplicationCommon/LibraryNumber.h"
#include "books/BookCollection.h"

namespace app {

platform::Value KeptBook::value(const common::String& id, std::int64_t index) {
    return platform::Value(platform::ValueList{platform::Value(id), platform::Value(index)});
}

std::optional<int> KeptBook::index(const BookCollection& collection, const std::optional<platform::Value>& kept,
                                   const std::optional<platform::Value>& number) {
    const std::optional<int> keptIndex = libraryNumber(number ? number->integer() : std::nullopt);
    const platform::ValueList* pair = kept ? kept->list() : nullptr;
    const auto id = pair && pair->size() == 2 ? (*pair)[0].text() : std::nullopt;
    const auto writtenBeside = pair && pair->size() == 2 ? libraryNumber((*pair)[1].integer()) : std::nullopt;
    // With the pair (id, 3) and a lone index of 3 or none, the id is looked up and may give 5;
    // with a lone index of 4 the id is ignored and 4 is used.
    if (id && !id->isEmpty() && writtenBeside && (!keptIndex || keptIndex == writtenBeside)) {
        // No fallback to the index here: the same position could now hold another book.
        if (!collection.hasBook_id(*id)) return std::nullopt;
        const int found = collection.getBookIndex_id(*id);
        if (found < 0 || found >= collection.numberOfBooks()) return std::nullopt;
        return found;
    }
    if (!keptIndex || *keptIndex < 0 || *keptIndex >= collection.numberOfBooks()) return std::nullopt;
    return keptIndex;
}

}  // namespace app
