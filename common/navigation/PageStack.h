#pragma once

#include "common/navigation/PageStackItem.h"
#include "common/text/String.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace common {

/// The history of the pages a reader has moved through, oldest first. It has no size limit
/// and saves nothing; the queries let an app return to the last page of a kind.
class PageStack {
public:
    using ItemPtr = std::shared_ptr<PageStackItem>;

    PageStack() = default;

    /// Appends a page, unless the most recent one equals it.
    void push(int32_t pageMode, const String& pageInfo);
    /// Appends a page without info, even when the most recent one equals it.
    void push(int32_t pageMode);
    /// Removes and returns the most recent page; null when the history is empty.
    ItemPtr pop();

    ItemPtr getMostRecentPageItem() const;
    /// The mode of the most recent page, -1 when the history is empty.
    int32_t getMostRecentPageMode() const;
    /// The most recent page of the mode, null when there is none.
    ItemPtr getRecentPageItem(int32_t pageMode) const;
    /// The index of the first page equal to getRecentPageItem of the mode, -1 when none.
    int32_t getRecentPageItemIndex(int32_t pageMode) const;
    int32_t getPageItemCount(int32_t pageMode) const;

    /// Removes pages from the most recent end up to and including the given page object
    /// (by identity). When that object is not in the history, nothing is removed.
    void removeRecentItemsIncluding(const PageStackItem* item);

    int32_t size() const noexcept { return static_cast<int32_t>(mItems.size()); }
    /// The page at the index (0 = oldest), null outside the history.
    ItemPtr getPageItem(int32_t index) const;

private:
    std::vector<ItemPtr> mItems;
};

} // namespace common
