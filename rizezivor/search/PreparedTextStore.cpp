#include "rizezivor/search/PreparedTextStore.h"

#include <algorithm>

namespace rizezivor {

PreparedTextStore& PreparedTextStore::shared() {
    static PreparedTextStore store;
    return store;
}

std::shared_ptr<const PreparedBookText> PreparedTextStore::find(const std::shared_ptr<BookCollection>& collection,
                                                                const common::String& bookId,
                                                                const common::String& stamp) const {
    std::scoped_lock lock(mLock);
    for (const Entry& entry : mEntries) {
        if (entry.text->getBookId() != bookId || entry.collection.lock() != collection) continue;
        return entry.text->getStamp() == stamp ? entry.text : nullptr;
    }
    return nullptr;
}

void PreparedTextStore::keep(const std::shared_ptr<BookCollection>& collection,
                             std::shared_ptr<const PreparedBookText> text) {
    std::scoped_lock lock(mLock);
    // The texts of collections that are gone go with them; an older text of the book is replaced.
    std::erase_if(mEntries, [&](const Entry& entry) {
        const auto owner = entry.collection.lock();
        return !owner || (owner == collection && entry.text->getBookId() == text->getBookId());
    });
    mEntries.push_back(Entry{collection, std::move(text)});
}

void PreparedTextStore::clear() {
    std::scoped_lock lock(mLock);
    mEntries.clear();
}

} // namespace rizezivor
