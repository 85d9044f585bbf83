/*
 * Formats in two passes: the first only measures, the second fills a string of exactly that size.
 */
#include "reelwright/src/helper/CFormat.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace reelwright::helper {

common::String cformat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the second needs its own copy.
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // A formatting error gives a negative length and so an empty text.
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) {
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return common::String::fromUtf8(text);
}

} // namespace reelwright::helper
