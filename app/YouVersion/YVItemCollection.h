#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace app {

/// An ordered collection of records of the YouVersion platform: grows at its end, reorders only
/// through sort, and filtering leaves it as it was.
template <typename Item>
class YVItemCollection {
public:
    YVItemCollection() = default;
    explicit YVItemCollection(std::vector<Item> items) : mItems(std::move(items)) {}
    virtual ~YVItemCollection() = default;

    /// The records, in order (read in place; copy to keep them past a change).
    const std::vector<Item>& getItems() const& noexcept { return mItems; }
    /// Of a temporary collection, the records themselves: a loop over
    /// `request().getItems()` must not read a collection already gone.
    std::vector<Item> getItems() && { return std::move(mItems); }
    /// The record at a zero-based index; none outside the range.
    std::optional<Item> getItem(std::int64_t index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= mItems.size()) return std::nullopt;
        return mItems[static_cast<std::size_t>(index)];
    }
    std::size_t size() const noexcept { return mItems.size(); }
    bool isEmpty() const noexcept { return mItems.empty(); }

    void add(Item item) { mItems.push_back(std::move(item)); }
    void add(const std::vector<Item>& items) { mItems.insert(mItems.end(), items.begin(), items.end()); }

    /// Stable: records of which neither comes before the other keep their order.
    template <typename ComesBefore>
    void sort(ComesBefore comesBefore) {
        std::stable_sort(mItems.begin(), mItems.end(), comesBefore);
    }

    /// A new collection of the caller's class with the records the predicate keeps, in order.
    template <typename Collection = YVItemCollection, typename Keep>
    Collection filtered(Keep keep) const {
        Collection result;
        for (const Item& item : mItems) {
            if (keep(item)) result.add(item);
        }
        return result;
    }

private:
    std::vector<Item> mItems;
};

}  // namespace app
