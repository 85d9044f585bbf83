#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace common {

/// One text search request from the search screen to the text searcher, which also counts
/// the matches it finds.
class SearchParameters {
public:
    SearchParameters() = default;

    /// The text as the user typed it (the search screen trims it).
    const String& getSearchText() const noexcept { return mSearchText; }
    void setSearchText(const String& text) { mSearchText = text; }
    /// The regular expression built from the text for the search.
    const String& getSearchRegEx() const noexcept { return mSearchRegEx; }
    void setSearchRegEx(const String& regex) { mSearchRegEx = regex; }

    bool isMatchWholeWords() const noexcept { return mMatchWholeWords; }
    void setMatchWholeWords(bool matchWholeWords) { mMatchWholeWords = matchWholeWords; }
    /// When false the searcher removes accents from the text before matching.
    bool isMatchAccents() const noexcept { return mMatchAccents; }
    void setMatchAccents(bool matchAccents) { mMatchAccents = matchAccents; }

    /// Option bits for the regular-expression compiler; the search screen sets 66 (ignore
    /// letter case, over all of Unicode).
    std::int32_t getSearchOptions() const noexcept { return mOptions; }
    void setSearchOptions(std::int32_t options) { mOptions = options; }

    std::int32_t getNumMatches() const noexcept { return mNumMatches; }
    void setNumMatches(std::int32_t numMatches) { mNumMatches = numMatches; }
    void incMatches() { ++mNumMatches; }

private:
    String mSearchText;
    String mSearchRegEx;
    bool mMatchWholeWords = true;
    bool mMatchAccents = false;
    std::int32_t mOptions = 0;
    std::int32_t mNumMatches = 0;
};

} // namespace common
