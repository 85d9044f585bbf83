/*
 * Gives checked access to a span of 32-bit integers, throwing instead of wrapping a length or
 * reading outside the data.
 */
#include "ApplicationCommon/Extensions/IOSIntArray.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace app {

std::int32_t IOSIntArray_Length(std::span<const std::int32_t> array) {
    if (array.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("IOSIntArray_Length: the array is too long for a 32-bit length");
    return static_cast<std::int32_t>(array.size());
}

std::int32_t IOSIntArray_GetAt(std::span<const std::int32_t> array, std::int32_t index) {
    // With three elements, 0 to 2 pass while -1 and 3 throw; an empty array rejects any index.
    if (index < 0 || static_cast<std::size_t>(index) >= array.size())
        throw std::out_of_range("IOSIntArray_GetAt: index " + std::to_string(index) + " outside an array of " +
                                std::to_string(array.size()));
    return array[static_cast<std::size_t>(index)];
}

}  // namespace app
