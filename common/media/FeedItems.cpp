/*
 * Deep copying and value comparison for a list that holds its items by shared pointer and lets an
 * entry be null.
 */
#include "common/media/FeedItems.h"

namespace common {

std::shared_ptr<FeedItem> FeedItems::add(const String& title, const String& link, const String& description) {
    auto item = std::make_shared<FeedItem>(title, link, description);
    add(item);
    return item;
}

void FeedItems::copyFrom(const FeedItems* other) {
    // Has to come before clear(), which would otherwise empty the very list about to be read.
    if (other == this) return;
    clear();
    if (!other) return;
    for (const auto& item : *other) add(item ? std::make_shared<FeedItem>(*item) : nullptr);
}

bool FeedItems::isEqual(const FeedItems* other) const noexcept {
    if (!other || other->size() != size()) return false;
    for (int i = 0; i < size(); ++i) {
        const auto& mine = mItems[static_cast<std::size_t>(i)];
        const auto& theirs = other->mItems[static_cast<std::size_t>(i)];
        if (!mine || !theirs) {
            // At least one pointer is null here, so they match only when both are.
            if (mine != theirs) return false;
            continue;
        }
        if (!mine->isEqual(theirs.get())) return false;
    }
    return true;
}

} // namespace common
