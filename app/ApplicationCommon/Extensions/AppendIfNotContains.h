#pragma once

#include <algorithm>
#include <utility>

namespace app {

/// Appends the element unless an equal one is present. Gives whether it was appended and the
/// member now in the collection (the one already present when it was not).
template <typename Collection, typename Element>
std::pair<bool, Element> appendIfNotContains(Collection& collection, const Element& element) {
    auto found = std::find(collection.begin(), collection.end(), element);
    if (found != collection.end()) return {false, *found};
    collection.push_back(element);
    return {true, element};
}

}  // namespace app
