#pragma once

#include "rizezivor/library/Reference.h"

#include "common/lang/ObjectList.h"

#include <memory>

namespace rizezivor {

/// A growable list of references, such as those a page collects for its links or a glossary
/// entry for its own. Entries are shared, not copied.
class References : public common::ObjectList<Reference> {
public:
    References() = default;

    /// Appends the reference and returns its position, counted from 0.
    int addReference(std::shared_ptr<Reference> reference);
};

} // namespace rizezivor
