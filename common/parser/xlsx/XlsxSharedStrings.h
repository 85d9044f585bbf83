#pragma once

#include "common/text/String.h"

namespace common {

/// The shared-string table of a workbook; a string's place in the list (from 0) is its index
/// in the package.
class XlsxSharedStrings {
public:
    XlsxSharedStrings() = default;

    void add(const String& text) { mStrings.push_back(text); }
    int size() const noexcept { return static_cast<int>(mStrings.size()); }
    bool isEmpty() const noexcept { return mStrings.empty(); }
    void clear() noexcept { mStrings.clear(); }
    /// The string at the index; an index error outside the list.
    const String& get(int index) const;

    /// The string at the index written as decimal text; the empty text when the text is no
    /// decimal number or the index is negative or not below the size.
    String getFromIndex(const String& index) const;

    StringList::const_iterator begin() const noexcept { return mStrings.begin(); }
    StringList::const_iterator end() const noexcept { return mStrings.end(); }

private:
    StringList mStrings;
};

} // namespace common
