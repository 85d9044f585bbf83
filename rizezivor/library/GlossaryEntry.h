#pragma once

#include "common/text/String.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/References.h"

#include <memory>

namespace rizezivor {

/// One entry of a glossary: its keyword as written in the glossary book, the parsed text
/// that explains it and the references it points to. The entry owns both lists.
class GlossaryEntry {
public:
    explicit GlossaryEntry(const common::String& keyword);

    const common::String& getKeyword() const noexcept { return mKeyword; }
    void setKeyword(const common::String& keyword) { mKeyword = keyword; }

    const std::shared_ptr<Elements>& getElements() const noexcept { return mElements; }
    /// The references that the entry points to; the list itself, for the filler to append to.
    References& getReferences() noexcept { return mReferenceLinks; }
    const References& getReferences() const noexcept { return mReferenceLinks; }

    /// The keyword without its trailing colons, full stops, commas and semicolons, then
    /// trimmed; null for a null keyword.
    common::String getKeywordWithoutEndPunctuation() const;

private:
    common::String mKeyword;
    std::shared_ptr<Elements> mElements;
    References mReferenceLinks;
};

} // namespace rizezivor
