/*
 * Copies text and number arrays into new lists, so adding to one side leaves the other alone.
 */
#include "ApplicationCommon/Extensions/ListExtensions.h"

namespace app {

common::StringList stringToUtilList(const std::vector<common::String>& texts) {
    return common::StringList(texts.begin(), texts.end());
}

std::vector<std::int32_t> intToUtilList(const std::vector<std::int32_t>& numbers) {
    return std::vector<std::int32_t>(numbers.begin(), numbers.end());
}

} // namespace app
