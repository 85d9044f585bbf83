#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/library/Canon.h"

#include <memory>

namespace rizezivor {

/// The canon definitions of the translation editor, in the order of adding.
class Canons : public common::ObjectList<Canon> {
public:
    Canons() = default;

    /// Appends a new empty canon and returns it, so that a reader fills it in place.
    std::shared_ptr<Canon> addCanon();
    /// The first canon whose name equals the given one ignoring letter case; null when none
    /// matches or the name is null.
    std::shared_ptr<Canon> getFromName(const common::String& name) const;
};

} // namespace rizezivor
