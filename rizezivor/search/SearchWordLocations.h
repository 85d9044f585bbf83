#pragma once

#include "common/text/String.h"
#include "rizezivor/library/Reference.h"

#include <vector>

namespace rizezivor {

/// Every place one word of the word index occurs, in the order found; a word found twice in
/// one verse has the same reference twice.
class SearchWordLocations {
public:
    void add(const Reference& reference) { mReferences.push_back(reference); }
    const std::vector<Reference>& getReferences() const noexcept { return mReferences; }
    int size() const noexcept { return static_cast<int>(mReferences.size()); }

    /// The locations as text ("GEN 1.1 1.26 EXO 3"): a book id token before the first
    /// reference and at every change of book, then chapter and "." verse (the chapter alone
    /// without a verse); a reference equal to the one before is skipped. The buffer is
    /// cleared and reused; the text is also returned.
    const common::String& getLocationsString(common::String& buffer) const;
    /// Reads a locations text back: the form written above, and "chapter:verse" too. A token
    /// that is not a chapter (digits, optionally "." or ":" and a verse text of digits and
    /// dashes) is a book id, also when it holds digits ("1CO").
    static std::vector<Reference> getReferencesFromString(const common::String& text);

private:
    std::vector<Reference> mReferences;
};

} // namespace rizezivor
