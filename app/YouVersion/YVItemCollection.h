#pragma once

#include <vector>

namespace app {

/// An ordered collection of records of the YouVersion platform.
template <typename Item>
class YVItemCollection {
public:
    YVItemCollection() = default;
    explicit YVItemCollection(std::vector<Item> items) : mItems(std::move(items)) {}

    /// The records, in order.
    const std::vector<Item>& getItems() const noexcept { return mItems; }
    void add(Item item) { mItems.push_back(std::move(item)); }

private:
    std::vector<Item> mItems;
};

}  // namespace app
