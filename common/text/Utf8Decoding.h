#pragma once

#include <cstddef>
#include <string_view>

namespace common {

/// Decodes UTF-8 as String::fromUtf8 does into out, which has room for utf8.size() code units
/// (never more are needed); the number of code units written.
std::size_t utf8ToUtf16(std::string_view utf8, char16_t* out);

} // namespace common
