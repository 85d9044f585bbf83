#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/parser/dbl/DblContentItem.h"

#include <memory>

namespace rizezivor {

/// A publication's structure in document order.
class DblContentItems : public common::ObjectList<DblContentItem> {
public:
    std::shared_ptr<DblContentItem> addItem(const common::String& name, const common::String& role,
                                            const common::String& source);
    /// The first item whose name, respectively role, equals the text; null when none does. An
    /// item without that attribute never matches.
    std::shared_ptr<DblContentItem> getItemFromName(const common::String& name) const;
    std::shared_ptr<DblContentItem> getItemFromRole(const common::String& role) const;
};

} // namespace rizezivor
