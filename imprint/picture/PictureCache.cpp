/*
 * Keeps a recency list, an index of iterators into it and a byte total in step: get moves a hit to
 * the front, and put evicts from the back until the total fits.
 */
#include "imprint/picture/PictureCache.h"

namespace imprint {

std::shared_ptr<platform::Image> PictureCache::get(const common::String& key) {
    const auto found = mIndex.find(key);
    if (found == mIndex.end()) return nullptr;
    // Splicing relinks the node, so the iterator in the index stays valid.
    mEntries.splice(mEntries.begin(), mEntries, found->second);
    return found->second->second;
}

void PictureCache::remove(std::list<Entry>::iterator entry) {
    mBytes -= costOf(*entry->second);
    // The index goes first, as the key lives in the entry.
    mIndex.erase(entry->first);
    mEntries.erase(entry);
}

void PictureCache::put(const common::String& key, std::shared_ptr<platform::Image> picture) {
    if (const auto found = mIndex.find(key); found != mIndex.end()) remove(found->second);
    if (!picture || costOf(*picture) > mBudget) return;
    mBytes += costOf(*picture);
    mEntries.emplace_front(key, std::move(picture));
    mIndex[key] = mEntries.begin();
    while (mBytes > mBudget) remove(std::prev(mEntries.end()));
}

}  // namespace imprint
