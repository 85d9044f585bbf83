#pragma once

#include "rizezivor/search/SearchResult.h"

#include <memory>
#include <mutex>
#include <vector>

namespace rizezivor {

/// The results of one search in the order found. The search thread appends while the screen
/// reads: a reader takes an immutable snapshot under a lock and works on it, so it never sees a
/// list half changed. Appends copy nothing; a reader's snapshot is copied from the growing list
/// only when it changed since the last snapshot, so a search with many hits never copies the
/// list once per hit.
class SearchResults {
public:
    using Snapshot = std::shared_ptr<const std::vector<std::shared_ptr<const SearchResult>>>;

    SearchResults() = default;
    SearchResults(const SearchResults&) = delete;
    SearchResults& operator=(const SearchResults&) = delete;

    /// Appends a hit; a null one is ignored.
    void add(std::shared_ptr<const SearchResult> result);
    void add(const Reference& reference, const common::String& context);
    /// The results as they stand now; later appends do not change it.
    Snapshot getSnapshot() const;
    int size() const;
    bool isEmpty() const { return size() == 0; }
    /// Drops every result.
    void clear();

private:
    mutable std::mutex mMutex;
    std::vector<std::shared_ptr<const SearchResult>> mResults;
    /// The last snapshot handed out; null after an append until the next reader asks.
    mutable Snapshot mSnapshot;
};

} // namespace rizezivor
