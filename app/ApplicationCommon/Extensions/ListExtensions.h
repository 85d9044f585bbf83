#pragma once

#include "common/text/Exceptions.h"
#include "common/text/String.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace app {

/// Conversions between the app's arrays and the libraries' lists. The libraries keep texts in
/// common::StringList, numbers in std::vector<int> and model objects as shared pointers, so most
/// conversions are copies; object lists are checked element by element.

/// A new library list of the texts, in order.
common::StringList stringToUtilList(const std::vector<common::String>& texts);

/// A new library list of the numbers, in order.
std::vector<std::int32_t> intToUtilList(const std::vector<std::int32_t>& numbers);

/// The elements as T, in order. A null element stays null; an element of another type throws
/// common::InvalidArgumentException naming its index (nothing is dropped silently).
template <typename T, typename Base>
std::vector<std::shared_ptr<T>> toNSArray(std::span<const std::shared_ptr<Base>> list) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& element = list[i];
        if (!element) {
            out.push_back(nullptr);
            continue;
        }
        auto converted = std::dynamic_pointer_cast<T>(element);
        if (!converted) {
            throw common::InvalidArgumentException("toNSArray: element " + std::to_string(i) +
                                                   " is not of the requested type");
        }
        out.push_back(std::move(converted));
    }
    return out;
}

template <typename T, typename Base>
std::vector<std::shared_ptr<T>> toNSArray(const std::vector<std::shared_ptr<Base>>& list) {
    return toNSArray<T, Base>(std::span<const std::shared_ptr<Base>>(list));
}

/// The fixed-length object array of the libraries, converted as toNSArray does.
template <typename T, typename Base>
std::vector<std::shared_ptr<T>> iosObjectArrayToNSArray(std::span<const std::shared_ptr<Base>> array) {
    return toNSArray<T, Base>(array);
}

/// Walks any list in iteration order, keeping null elements, and applies the transform.
template <typename List, typename Transform>
auto map(const List& list, Transform transform) {
    using Element = typename List::value_type;
    using Result = decltype(transform(std::declval<const Element&>()));
    std::vector<Element> collected(std::begin(list), std::end(list));
    std::vector<Result> out;
    out.reserve(collected.size());
    for (const auto& element : collected) out.push_back(transform(element));
    return out;
}

} // namespace app
