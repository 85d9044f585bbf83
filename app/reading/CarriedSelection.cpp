#include "reading/CarriedSelection.h"

#include <utility>

namespace app {

void CarriedSelection::keep(const common::String& collection, const common::String& book, int chapter,
                            std::vector<common::String> verseIds) {
    if (verseIds.empty()) {
        mKept.reset();
        return;
    }
    mKept = Kept{collection, book, chapter, std::move(verseIds)};
}

std::vector<common::String> CarriedSelection::take(const common::String& collection, const common::String& book,
                                                   int chapter) {
    std::optional<Kept> kept = std::exchange(mKept, std::nullopt);
    if (!kept || kept->collection != collection || kept->book != book || kept->chapter != chapter) return {};
    return std::move(kept->verseIds);
}

}  // namespace app
