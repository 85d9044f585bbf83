/*
 * Builds panes from a type and id and appends them through the inherited add, so callers get the
 * very item the list holds.
 */
#include "rizezivor/config/LayoutItems.h"

namespace rizezivor {

std::shared_ptr<LayoutItem> LayoutItems::add(LayoutItemType type, const common::String& bookCollectionId) {
    auto item = std::make_shared<LayoutItem>(type, bookCollectionId);
    add(item);
    return item;
}

std::shared_ptr<LayoutItem> LayoutItems::add(const common::String& bookCollectionId) {
    return add(LayoutItemType::MAIN, bookCollectionId);
}

void LayoutItems::copyFrom(const LayoutItems& other) {
    // Without this check, clear would empty the source before it is read.
    if (&other == this) return;
    clear();
    for (const auto& item : other) add(item->getType(), item->getBookCollectionId());
}

} // namespace rizezivor
