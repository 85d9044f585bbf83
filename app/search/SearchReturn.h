#pragma once

#include "common/text/String.h"

#include <memory>
#include <optional>

namespace rizezivor {
class Reference;
}

namespace app {

class SearchResultsWebViewController;

/// The query of a search as the entry screen hands it over: its text, options and range, and the
/// collection read when it was asked, which the search takes its books from.
struct SearchQuery {
    common::String text{u""};
    bool matchWholeWords = false;
    bool matchAccents = false;
    /// The group of books searched ("" for all, "OT", "NT").
    common::String group{u""};
    /// The id of the current collection ("" for none): the same text asked in another collection
    /// is another search.
    common::String collection{u""};

    bool operator==(const SearchQuery& other) const = default;
};

/// What brings a search back once the reader has left it (GNOME's back and a search opened
/// again): the last query with its options and range, and its results screen, kept with its page,
/// its results and their place (and its search running on to its end) until another search
/// replaces it. From the chapter of the hit opened, Alt+Left goes back to the results; Ctrl+F
/// opens the entry screen on the last query, where the same query gives its results back at once.
/// The reading screen holds one. Main thread only.
class SearchReturn {
public:
    /// A search of `query` began on `results`: the screen is kept once it is left.
    void searched(const SearchQuery& query, const std::shared_ptr<SearchResultsWebViewController>& results);
    /// The hit at `reference` was opened from the kept results.
    void hitOpened(const rizezivor::Reference& reference);
    /// The last query searched; none before the first.
    const std::optional<SearchQuery>& lastQuery() const { return mQuery; }
    /// The kept results of `query`; none for another query, also the same text in another
    /// collection (or none kept).
    std::shared_ptr<SearchResultsWebViewController> resultsFor(const SearchQuery& query) const;
    /// The kept results, when the chapter shown (`collectionId`, "" for the current collection,
    /// `bookId`, `chapter`) is the one their last hit opened: Alt+Left goes back to them there.
    std::shared_ptr<SearchResultsWebViewController> resultsFromHit(const common::String& collectionId,
                                                                   const common::String& bookId, int chapter) const;
    /// Whether `results` is the screen kept.
    bool keeps(const SearchResultsWebViewController& results) const { return mResults.get() == &results; }
    /// Lets the kept results go (another search replaces them); the last query stays.
    void dropResults();

private:
    std::optional<SearchQuery> mQuery;
    std::shared_ptr<SearchResultsWebViewController> mResults;
    struct HitChapter {
        common::String collectionId;
        common::String bookId;
        int chapter = 0;
    };
    std::optional<HitChapter> mHit;
};

}  // namespace app
