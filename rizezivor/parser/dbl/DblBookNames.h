#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/parser/dbl/DblBookName.h"

#include <memory>

namespace rizezivor {

/// Book names in the order added; two entries may share a code.
class DblBookNames : public common::ObjectList<DblBookName> {
public:
    DblBookNames() = default;

    /// Appends a new entry with every field "" and returns it.
    std::shared_ptr<DblBookName> addBookName();
    /// The first entry whose code equals the code exactly; null when none does. Entries
    /// without a code never match.
    std::shared_ptr<DblBookName> getFromCode(const common::String& code) const;
    /// The first entry whose id equals the id exactly; null when none does. Entries without an
    /// id never match.
    std::shared_ptr<DblBookName> getFromId(const common::String& id) const;
};

} // namespace rizezivor
