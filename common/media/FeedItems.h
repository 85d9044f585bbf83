#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/FeedItem.h"

#include <memory>

namespace common {

/// The items of a feed in document order.
class FeedItems : public ObjectList<FeedItem> {
public:
    FeedItems() = default;
    /// A deep copy of the other list.
    FeedItems(const FeedItems& other) : ObjectList<FeedItem>() { copyFrom(&other); }
    FeedItems& operator=(const FeedItems& other) {
        copyFrom(&other);
        return *this;
    }

    /// Appends a new item with the three texts and returns it.
    std::shared_ptr<FeedItem> add(const String& title, const String& link, const String& description);
    using ObjectList<FeedItem>::add;
    /// Empties this list, then appends a copy of each item of the other (none: stays empty).
    void copyFrom(const FeedItems* other);
    /// Same size and pairwise equal items in order.
    bool isEqual(const FeedItems* other) const noexcept;
};

} // namespace common
