#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/config/LayoutItem.h"

#include <memory>

namespace rizezivor {

/// The panes of one layout in pane order: the first item is pane 1.
class LayoutItems : public common::ObjectList<LayoutItem> {
public:
    using common::ObjectList<LayoutItem>::add;

    LayoutItems() = default;

    /// Makes an item, appends it and returns it.
    std::shared_ptr<LayoutItem> add(LayoutItemType type, const common::String& bookCollectionId);
    /// The same with the type MAIN.
    std::shared_ptr<LayoutItem> add(const common::String& bookCollectionId);

    /// Replaces the content by new items with the other's types and ids, in its order.
    void copyFrom(const LayoutItems& other);
};

} // namespace rizezivor
