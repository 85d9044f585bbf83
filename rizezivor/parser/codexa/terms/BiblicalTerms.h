#pragma once

#include "rizezivor/parser/codexa/terms/BiblicalTerm.h"
#include "rizezivor/parser/codexa/terms/TermIdList.h"

namespace rizezivor {

/// A term list in file order, with lookup by id.
class BiblicalTerms : public TermIdList<BiblicalTerm> {
public:
    using TermIdList<BiblicalTerm>::add;
    /// Makes a term with the id, adds it and returns it.
    std::shared_ptr<BiblicalTerm> add(const common::String& id) { return addNew(id); }
    /// The term of the id (the later one for a repeated id), or null.
    std::shared_ptr<BiblicalTerm> getTerm(const common::String& id) const { return find(id); }
};

} // namespace rizezivor
