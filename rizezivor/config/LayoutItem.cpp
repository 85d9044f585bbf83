/*
 * Stores a pane's type and collection id; equality tests for null before reading the other item's
 * fields.
 */
#include "rizezivor/config/LayoutItem.h"

namespace rizezivor {

LayoutItem::LayoutItem(LayoutItemType type, const common::String& bookCollectionId)
    : mBcId(bookCollectionId), mType(type) {}

bool LayoutItem::isEqual(const LayoutItem* other) const noexcept {
    return other != nullptr && other->mType == mType && other->mBcId == mBcId;
}

} // namespace rizezivor
