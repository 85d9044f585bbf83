/*
 * Adds up the digits in 64 bits and checks the range after each one, so text of any length is
 * refused before the sum can overflow.
 */
#include "screenkit/WholeDecimal.h"

#include <limits>

namespace app {

std::optional<std::int32_t> wholeDecimal32(const common::String& text) {
    if (text.isNull() || text.isEmpty()) return std::nullopt;
    std::int64_t value = 0;
    for (char16_t c : text.view()) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace app
