/*
 * Divides in whole units, rounding down: 10 among 3 gives 3, or `least` if greater.
 */
#include "cloudbridge/service/shares/PrefixRule.h"

#include <algorithm>

namespace cloudbridge::service {

std::size_t PrefixRule::part(std::size_t share, std::size_t parts, std::size_t least) {
    return std::max(least, share / std::max<std::size_t>(1, parts));
}

}  // namespace cloudbridge::service
