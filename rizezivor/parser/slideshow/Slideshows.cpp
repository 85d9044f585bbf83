/*
 * Sorts slideshows by passage on a copy of the list, then refills the list in the new order.
 */
#include "rizezivor/parser/slideshow/Slideshows.h"

#include <algorithm>
#include <vector>

namespace rizezivor {

int Slideshows::SlideshowCompare::compare(Slideshow& first, Slideshow& second) {
    const auto& a = first.getReferenceRange();
    const auto& b = second.getReferenceRange();
    // With a range only on the first this gives 0 - 1 = -1, so it comes first; with none on
    // either, 0.
    if (!a || !b) return (a ? 0 : 1) - (b ? 0 : 1);
    return a->compareTo(*b);
}

void Slideshows::sortByReference() {
    std::vector<Ptr> sorted(begin(), end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Ptr& a, const Ptr& b) { return SlideshowCompare::compare(*a, *b) < 0; });
    clear();
    for (auto& slideshow : sorted) add(std::move(slideshow));
}

} // namespace rizezivor
