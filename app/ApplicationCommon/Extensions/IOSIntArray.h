#pragma once

#include <cstdint>
#include <span>

namespace app {

/// The length of one of the libraries' integer arrays.
std::int32_t IOSIntArray_Length(std::span<const std::int32_t> array);

/// The element at the index; an index outside the array throws std::out_of_range.
std::int32_t IOSIntArray_GetAt(std::span<const std::int32_t> array, std::int32_t index);

}  // namespace app
