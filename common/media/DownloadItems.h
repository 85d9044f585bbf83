#pragma once

#include "common/media/DownloadItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace common {

/// The downloads of one task, shared between the download manager's threads and the screens:
/// the items in the order added and an index by download id. One lock guards list and index
/// together, so no lock order can be broken; the list is never handed out, only walked under
/// the lock (forEachItem) or copied (snapshot). Items are shared, never copied.
class DownloadItems {
public:
    using Item = std::shared_ptr<DownloadItem>;

    /// Appends the item and indexes it by its id when it has one (a later item of the same id
    /// replaces the earlier in the index). Always true.
    bool add(const Item& item);
    /// Appends the other list's items in order (a copy of them taken under its lock first, so
    /// two lists may add each other at once); true when at least one was appended.
    bool addAll(const DownloadItems& other);
    /// The item at the index; throws IndexOutOfBoundsException outside the list.
    Item get(int index) const;
    bool isEmpty() const;
    int size() const;
    /// Removes this very item; its index entry goes only when it points at this item.
    bool remove(const Item& item);
    void clear();
    /// The item whose current id this is; an index hit whose id has changed since is not
    /// taken, and the walk repairs the index.
    Item getFromDownloadId(std::int64_t id) const;
    Item getFirstItem() const;
    Item getLastItem() const;
    /// Gives every item the group size and its share's start (100 / size apart, in list
    /// order). Throws InvalidArgumentException for a size below 1, before any item changes.
    void setProgressGroupSize(std::int32_t size);

    /// Calls the function for each item in order, under the lock.
    void forEachItem(const std::function<void(const Item&)>& function) const;
    std::vector<Item> snapshot() const;

private:
    mutable std::recursive_mutex mMutex;
    std::vector<Item> mItems;
    mutable std::unordered_map<std::int64_t, Item> mLookup;
};

} // namespace common
