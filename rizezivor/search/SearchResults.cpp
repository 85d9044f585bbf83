/*
 * Guards one list of hits with a mutex and hands readers a cached copy, which is dropped when the
 * list changes.
 */
#include "rizezivor/search/SearchResults.h"

namespace rizezivor {

void SearchResults::add(std::shared_ptr<const SearchResult> result) {
    if (!result) return;
    std::lock_guard<std::mutex> lock(mMutex);
    mResults.push_back(std::move(result));
    mSnapshot.reset();
}

void SearchResults::add(const Reference& reference, const common::String& context) {
    // Takes no lock itself: the other overload locks the mutex, which is not recursive.
    add(std::make_shared<const SearchResult>(reference, context));
}

SearchResults::Snapshot SearchResults::getSnapshot() const {
    std::lock_guard<std::mutex> lock(mMutex);
    // Copies the pointers, not the hits, under the lock.
    if (!mSnapshot) mSnapshot = std::make_shared<const std::vector<std::shared_ptr<const SearchResult>>>(mResults);
    return mSnapshot;
}

int SearchResults::size() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return static_cast<int>(mResults.size());
}

void SearchResults::clear() {
    std::lock_guard<std::mutex> lock(mMutex);
    mResults.clear();
    mSnapshot.reset();
}

} // namespace rizezivor
