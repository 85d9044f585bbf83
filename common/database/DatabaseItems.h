#pragma once

#include "common/database/DatabaseItem.h"
#include "common/lang/ObjectList.h"

namespace common {

/// The records a read returned, in the order they were added.
class DatabaseItems : public ObjectList<DatabaseItem> {
public:
    using ObjectList<DatabaseItem>::add;

    /// Makes an item of the key and the map itself and appends it.
    void add(const String& key, std::shared_ptr<DatabaseItem::Values> values) {
        ObjectList<DatabaseItem>::add(std::make_shared<DatabaseItem>(key, std::move(values)));
    }
};

} // namespace common
