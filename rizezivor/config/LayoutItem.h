#pragma once

#include "common/text/String.h"
#include "rizezivor/config/LayoutItemType.h"

namespace rizezivor {

/// One pane of a layout: the book collection it shows and what it shows of it. The id may
/// first hold a collection name that a later step replaces by the collection's id.
class LayoutItem {
public:
    LayoutItem(LayoutItemType type, const common::String& bookCollectionId);

    const common::String& getBookCollectionId() const noexcept { return mBcId; }
    void setBookCollectionId(const common::String& id) { mBcId = id; }
    LayoutItemType getType() const noexcept { return mType; }
    void setType(LayoutItemType type) noexcept { mType = type; }

    /// Same type and exactly the same collection id; false for null.
    bool isEqual(const LayoutItem* other) const noexcept;

private:
    common::String mBcId;
    LayoutItemType mType;
};

} // namespace rizezivor
