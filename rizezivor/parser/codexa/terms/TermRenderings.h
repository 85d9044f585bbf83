#pragma once

#include "rizezivor/parser/codexa/terms/TermIdList.h"
#include "rizezivor/parser/codexa/terms/TermRendering.h"

namespace rizezivor {

/// A project's term renderings in file order, with lookup by id.
class TermRenderings : public TermIdList<TermRendering> {
public:
    using TermIdList<TermRendering>::add;
    /// Makes a rendering with the id, adds it and returns it.
    std::shared_ptr<TermRendering> add(const common::String& id) { return addNew(id); }
    /// The rendering of the id (the later one for a repeated id), or null.
    std::shared_ptr<TermRendering> getRendering(const common::String& id) const { return find(id); }
};

} // namespace rizezivor
