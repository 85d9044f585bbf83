#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace common {

/// A top-down merge sort that keeps equal runs in their order and stays deterministic, and free
/// of undefined behaviour, even for a comparison that is no strict weak ordering (one that is
/// not transitive), which std::sort and std::stable_sort may not be given.
/// `less(a, b)` is true when a must come before b.
template <typename T, typename Less>
void stableMergeSort(std::vector<T>& items, Less less) {
    if (items.size() < 2) return;
    std::vector<T> buffer(items.size());
    for (std::size_t width = 1; width < items.size(); width *= 2) {
        for (std::size_t start = 0; start < items.size(); start += 2 * width) {
            const std::size_t middle = std::min(start + width, items.size());
            const std::size_t end = std::min(start + 2 * width, items.size());
            std::size_t left = start;
            std::size_t right = middle;
            std::size_t out = start;
            while (left < middle && right < end) buffer[out++] = less(items[right], items[left]) ? items[right++] : items[left++];
            while (left < middle) buffer[out++] = items[left++];
            while (right < end) buffer[out++] = items[right++];
        }
        items.swap(buffer);
    }
}

} // namespace common
