#pragma once

#include "common/lang/ObjectList.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace app {

/// The library's growable list as an array of T, read by index from 0 to size - 1. A null
/// element stays null; an element of another type throws common::InvalidArgumentException
/// naming its index.
template <typename T, typename Base>
std::vector<std::shared_ptr<T>> toNSArray(const common::ObjectList<Base>& list) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(static_cast<std::size_t>(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        const auto& element = list.get(i);
        auto converted = std::dynamic_pointer_cast<T>(element);
        if (element && !converted) {
            throw common::InvalidArgumentException("toNSArray: element " + std::to_string(i) +
                                                   " is not of the requested type");
        }
        out.push_back(std::move(converted));
    }
    return out;
}

/// Collects every element of the list in order first, then applies the transform to each, so
/// a transform that changes the list does not change what is visited.
template <typename Element, typename Transform>
auto map(const common::ObjectList<Element>& list, Transform transform) {
    using Result = decltype(transform(std::declval<const std::shared_ptr<Element>&>()));
    std::vector<std::shared_ptr<Element>> collected(list.begin(), list.end());
    std::vector<Result> out;
    out.reserve(collected.size());
    for (const auto& element : collected) out.push_back(transform(element));
    return out;
}

}  // namespace app
