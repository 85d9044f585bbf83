/*
 * Makes the sub-item list on demand and lets a link location settle the link type.
 */
#include "rizezivor/contents/ContentsItem.h"
#include "rizezivor/contents/ContentsItems.h"

namespace rizezivor {

void ContentsItem::setLinkLocation(const LinkLocation& location) noexcept {
    // NONE leaves the link type alone, so clearing the location does not undo LINK_TO_OTHER.
    if (!(location == LinkLocation::NONE)) mLinkType = LinkType::LINK_TO_OTHER;
    mLinkLocation = location;
}

ContentsItems& ContentsItem::getSubItems() {
    if (!mSubItems) mSubItems = std::make_shared<ContentsItems>();
    return *mSubItems;
}

bool ContentsItem::hasSubItems() const noexcept { return mSubItems && !mSubItems->isEmpty(); }

// The item's id may change here.
void ContentsItem::addSubItem(std::shared_ptr<ContentsItem> item) { getSubItems().add(std::move(item)); }

} // namespace rizezivor
