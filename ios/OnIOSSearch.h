#pragma once

namespace rizezivor {
class SearchResult;
}

namespace ios {

/// The app's listener of a running search: one call per hit.
class OnIOSSearch {
public:
    virtual ~OnIOSSearch() = default;
    virtual void onSearchResult(const rizezivor::SearchResult& result) = 0;
};

} // namespace ios
