#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/parser/dbl/DblPublication.h"

#include <memory>

namespace rizezivor {

/// A bundle's publications in document order.
class DblPublications : public common::ObjectList<DblPublication> {
public:
    std::shared_ptr<DblPublication> addPublication(const common::String& id, bool isDefault);
    /// The first publication with the id; null when none has it.
    std::shared_ptr<DblPublication> getPublication(const common::String& id) const;
};

} // namespace rizezivor
