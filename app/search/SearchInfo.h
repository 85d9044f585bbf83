#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ios {
class SearchResultIOS;
}

namespace app {

/// The shared state of the search screens: the query and its two options (written by the
/// entry screen), the results of the running search with their hit and entry counts, and the
/// rows of the results' book index. Main thread only; every instance is reset when it is made.
///
/// Each book-index row keeps the number of its own first result: a book indexed twice (its
/// named verse first, its text hits later) keeps both rows pointing at their own results.
class SearchInfo {
public:
    SearchInfo();

    static std::shared_ptr<SearchInfo> sharedInstance();
    static void setSharedInstance(std::shared_ptr<SearchInfo> instance);
    /// A new, reset instance becomes the shared one; screens keep the instance they took.
    static void resetSharedInstance();

    /// Query "", both options true, results, counts, index and selection emptied.
    void reset();
    /// Results, counts, index and selection emptied; query, options and searchComplete kept.
    void initResults();
    /// Records one result; the hit count grows by the hit marks in its context, or by one for a
    /// result without marks (a verse the query names), so the count agrees with the list.
    void addSearchResult(std::shared_ptr<ios::SearchResultIOS> searchResult);
    /// The hits a result with that context counts for: its hit marks, at least one.
    static std::int64_t hitsOf(const common::String& context);
    std::int64_t getResultCount() const noexcept { return mResultCount; }
    void incrementBooksAdded() noexcept { ++mBooksAdded; }
    /// Adds a book-index row for the collection index `section`; its first result is the one
    /// recorded next. `count` is not stored.
    void addBook(std::int64_t section, std::int64_t count);
    /// The row's section and the number (from 1) of its first result.
    std::pair<std::int64_t, std::int64_t> getBook(std::int64_t index) const;
    std::int64_t getIndexCount() const noexcept { return static_cast<std::int64_t>(mIndexSections.size()); }
    /// The result at `index` (from 0); none outside the recorded results.
    std::shared_ptr<ios::SearchResultIOS> getSearchResult(std::int64_t index) const;

    const common::String& searchString() const { return *mSearchString; }
    void setSearchString(const common::String& text) { mSearchString = text; }
    bool matchWholeWords() const { return *mMatchWholeWord; }
    void setMatchWholeWords(bool value) { mMatchWholeWord = value; }
    bool matchAccents() const { return *mMatchAccents; }
    void setMatchAccents(bool value) { mMatchAccents = value; }
    std::int64_t booksAdded() const noexcept { return mBooksAdded; }
    void setBooksAdded(std::int64_t value) noexcept { mBooksAdded = value; }
    std::int64_t resultCount() const noexcept { return mResultCount; }
    void setResultCount(std::int64_t value) noexcept { mResultCount = value; }
    std::int64_t entryCount() const noexcept { return static_cast<std::int64_t>(mSearchResultsWeb.size()); }

    std::int64_t selectedIndex = -1;
    bool searchComplete = false;

private:
    std::optional<common::String> mSearchString;
    std::optional<bool> mMatchWholeWord;
    std::optional<bool> mMatchAccents;
    std::int64_t mBooksAdded = 0;
    std::int64_t mResultCount = 0;
    std::int64_t mEntryCount = 0;
    std::vector<std::shared_ptr<ios::SearchResultIOS>> mSearchResultsWeb;
    std::vector<std::int64_t> mIndexSections;
    /// The first-result number of each row, by row.
    std::vector<std::int64_t> mIndexFirstResults;
    /// Each section's latest first-result number.
    std::map<std::int64_t, std::int64_t> mIndexIndexes;
};

}  // namespace app
