/*
 * Orders and searches a list of Bibles by the labels derived from each record. Sorting arranges
 * indexes first and then replaces the whole list in one assignment, while filtering builds a
 * separate list.
 */
#include "YVBibleItems.h"

#include "YVLocaleText.h"

#include <algorithm>
#include <numeric>

namespace app {

using common::String;

void YVBibleItems::sortBiblesByLabel() {
    // Labels once per record, not per comparison.
    const auto& items = getItems();
    std::vector<String> labels;
    labels.reserve(items.size());
    for (const auto& item : items) labels.push_back(item.getBibleLabel());
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    YVLocaleText text;
    // Labels "b", "A", "a" give the order 1, 2, 0: the two that compare equal keep their earlier
    // sequence.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return text.compare(labels[a], labels[b]) < 0; });
    std::vector<YVBibleItem> sorted;
    sorted.reserve(items.size());
    for (std::size_t index : order) sorted.push_back(items[index]);
    *this = YVBibleItems(std::move(sorted));
}

YVBibleItems YVBibleItems::filtered(const String& searchText) const {
    YVLocaleText text;
    // The base class must be named, because the filtered declared here hides its template.
    return YVItemCollection::filtered<YVBibleItems>([&](const YVBibleItem& item) {
        return text.contains(item.getBiblePrimaryLabel(), searchText) ||
               text.contains(item.getBibleSecondaryLabel(), searchText);
    });
}

}  // namespace app
