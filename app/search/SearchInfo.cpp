/*
 * Keeps the results of one search together with the counts and the book index derived from them. A
 * book's index row must be added before the first result of that book, because the row stores the
 * number the next result will get. Result numbers in the index count from 1, while results are
 * fetched by an index from 0.
 */
#include "search/SearchInfo.h"

#include "ApplicationCommon/Helpers/SharedInstanceSlot.h"
#include "context/Constants.h"
#include "ios/SearchResultIOS.h"

#include <algorithm>

namespace app {

namespace {

SharedInstanceSlot<SearchInfo>& searchInfoSlot() {
    static SharedInstanceSlot<SearchInfo> slot;
    return slot;
}

std::int64_t countHitMarks(const common::String& context) {
    const std::u16string_view text = context.view();
    const std::u16string_view mark = Constants::RESULT_START.view();
    std::int64_t count = 0;
    // The next look starts after the whole mark, so marks are counted without overlap.
    for (std::size_t at = text.find(mark); at != std::u16string_view::npos; at = text.find(mark, at + mark.size())) {
        ++count;
    }
    return count;
}

}  // namespace

SearchInfo::SearchInfo() { reset(); }

std::shared_ptr<SearchInfo> SearchInfo::sharedInstance() { return searchInfoSlot().getOrMake(); }

void SearchInfo::setSharedInstance(std::shared_ptr<SearchInfo> instance) { searchInfoSlot().set(std::move(instance)); }

void SearchInfo::resetSharedInstance() { searchInfoSlot().set(std::make_shared<SearchInfo>()); }

void SearchInfo::reset() {
    mSearchString = common::String(u"");
    mMatchWholeWord = true;
    mMatchAccents = true;
    searchComplete = false;
    initResults();
}

void SearchInfo::initResults() {
    mSearchResultsWeb.clear();
    mBooksAdded = 0;
    mResultCount = 0;
    mEntryCount = 0;
    selectedIndex = -1;
    mIndexSections.clear();
    mIndexFirstResults.clear();
    mIndexIndexes.clear();
}

void SearchInfo::addSearchResult(std::shared_ptr<ios::SearchResultIOS> searchResult) {
    // Refusing null here means that getSearchResult gives null only for an index out of range.
    if (!searchResult) return;
    mResultCount += hitsOf(searchResult->getContext());
    mSearchResultsWeb.push_back(std::move(searchResult));
    ++mEntryCount;
}

std::int64_t SearchInfo::hitsOf(const common::String& context) {
    // A verse the query names is one hit, as the engine counts it: its context has no marks.
    return std::max<std::int64_t>(1, countHitMarks(context));
}

void SearchInfo::addBook(std::int64_t section, std::int64_t count) {
    (void)count;
    mIndexSections.push_back(section);
    // With 3 results recorded the row gets 4, and that result is later found at index 3.
    mIndexFirstResults.push_back(mEntryCount + 1);
    // A second row for the same section overwrites this entry, while the two vectors keep both
    // rows.
    mIndexIndexes[section] = mEntryCount + 1;
}

std::pair<std::int64_t, std::int64_t> SearchInfo::getBook(std::int64_t index) const {
    if (index < 0 || index >= getIndexCount()) return {-1, -1};
    const auto row = static_cast<std::size_t>(index);
    return {mIndexSections[row], mIndexFirstResults[row]};
}

std::shared_ptr<ios::SearchResultIOS> SearchInfo::getSearchResult(std::int64_t index) const {
    if (index < 0 || index >= entryCount()) return nullptr;
    return mSearchResultsWeb[static_cast<std::size_t>(index)];
}

}  // namespace app
