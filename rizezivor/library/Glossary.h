#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/library/GlossaryEntry.h"

#include <memory>

namespace rizezivor {

/// The glossary of a collection: its entries in the order of the glossary book. An entry's
/// index is its position in that order; the pages' glossary links carry it.
///
/// A word is looked up ignoring letter case only (no trimming, no accent folding): first
/// against the keywords as stored, then against the keywords without their end
/// punctuation, so a whole-keyword match always wins over an earlier partial one.
class Glossary {
public:
    Glossary() = default;

    void clear() { mEntries.clear(); }
    bool isEmpty() const noexcept { return mEntries.isEmpty(); }

    /// Appends a new entry for the keyword and returns it, for the caller to fill.
    std::shared_ptr<GlossaryEntry> addEntry(const common::String& keyword);

    /// The entry at the index; null outside the list.
    std::shared_ptr<GlossaryEntry> getEntry(int index) const;
    /// The entry for the word; null when there is none (and for a null word).
    std::shared_ptr<GlossaryEntry> getEntry(const common::String& word) const;
    /// The index of the entry for the word; -1 when there is none.
    int getEntryIndex(const common::String& word) const;
    /// The element list of the entry for the word; null when there is none.
    std::shared_ptr<Elements> getEntryElements(const common::String& word) const;

private:
    common::ObjectList<GlossaryEntry> mEntries;
};

} // namespace rizezivor
