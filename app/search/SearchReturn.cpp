/*
 * Remembers one search at a time: its query, its results screen and the chapter last opened from
 * it, with both lookups answering null unless what is asked matches.
 */
#include "search/SearchReturn.h"

#include "search/SearchResultsWebViewController.h"
#include "rizezivor/library/Reference.h"

namespace app {

// The hit is cleared because it belongs to the earlier results; kept, its chapter would lead back
// to the new ones.
void SearchReturn::searched(const SearchQuery& query, const std::shared_ptr<SearchResultsWebViewController>& results) {
    mQuery = query;
    mResults = results;
    mHit.reset();
}

void SearchReturn::hitOpened(const rizezivor::Reference& reference) {
    if (!mResults) return;
    mHit = HitChapter{reference.getBookCollectionId(), reference.getBookId(), reference.getChapterNumber()};
}

// After dropResults() even an equal query gives null, since mQuery outlives mResults.
std::shared_ptr<SearchResultsWebViewController> SearchReturn::resultsFor(const SearchQuery& query) const {
    return mQuery && *mQuery == query ? mResults : nullptr;
}

std::shared_ptr<SearchResultsWebViewController> SearchReturn::resultsFromHit(const common::String& collectionId,
                                                                             const common::String& bookId, int chapter) const {
    if (!mResults || !mHit) return nullptr;
    // A hit's reference without a collection is of the collection searched, the current one.
    const bool sameCollection = mHit->collectionId.isEmpty() || collectionId.isEmpty() || mHit->collectionId == collectionId;
    // A hit in chapter 3 with an empty collection matches that book's chapter 3 under any
    // collectionId, but not chapter 4.
    return sameCollection && mHit->bookId == bookId && mHit->chapter == chapter ? mResults : nullptr;
}

void SearchReturn::dropResults() {
    mResults.reset();
    mHit.reset();
}

}  // namespace app
