#pragma once

#include "rizezivor/parser/codexa/terms/TermIdList.h"
#include "rizezivor/parser/codexa/terms/TermLocalization.h"

namespace rizezivor {

/// A localization of the term list in file order, with lookup by id.
class TermLocalizations : public TermIdList<TermLocalization> {
public:
    using TermIdList<TermLocalization>::add;
    /// Makes a localization with the id and gloss, adds it and returns it.
    std::shared_ptr<TermLocalization> add(const common::String& id, const common::String& gloss);
    /// The localization of the id (the later one for a repeated id), or null.
    std::shared_ptr<TermLocalization> getLocalization(const common::String& id) const { return find(id); }
};

} // namespace rizezivor
