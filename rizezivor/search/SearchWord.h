#pragma once

#include "common/text/String.h"
#include "rizezivor/search/SearchWordLocations.h"

namespace rizezivor {

/// One entry of the word index: the word (lower case, NFD), the word without combining
/// marks (null when that is the same) and its locations.
class SearchWord {
public:
    explicit SearchWord(const common::String& name) : mName(name) {}

    const common::String& getName() const noexcept { return mName; }
    void setName(const common::String& name) { mName = name; }
    const common::String& getNameNoAccents() const noexcept { return mNameNoAccents; }
    void setNameNoAccents(const common::String& name) { mNameNoAccents = name; }
    SearchWordLocations& getLocations() noexcept { return mLocations; }
    const SearchWordLocations& getLocations() const noexcept { return mLocations; }

private:
    common::String mName;
    common::String mNameNoAccents = common::String::null();
    SearchWordLocations mLocations;
};

} // namespace rizezivor
