#pragma once

#include "common/text/String.h"
#include "rizezivor/search/SearchResult.h"

namespace ios {

/// The app's copy of one hit, with the name of the hit's book added.
class SearchResultIOS : public rizezivor::SearchResult {
public:
    /// No book, no chapter, no verses (an empty reference) and no context.
    SearchResultIOS();
    /// The result's reference and context.
    explicit SearchResultIOS(const rizezivor::SearchResult& result);

    const common::String& getBookName() const noexcept { return mBookName; }
    void setBookName(const common::String& bookName) { mBookName = bookName; }

private:
    common::String mBookName;
};

} // namespace ios
