#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace common {

/// How often the byte occurs, counted in runs of at most 255 bytes into a byte-sized sum: a loop
/// the compiler runs sixteen bytes or more at a time (a wide sum takes a few bytes at a time).
inline std::size_t countByte(std::string_view bytes, char wanted) {
    std::size_t total = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = std::min(bytes.size(), at + 255);
        unsigned char run = 0;
        for (; at < end; ++at) run = static_cast<unsigned char>(run + (bytes[at] == wanted));
        total += run;
    }
    return total;
}

/// Calls add with each line of the UTF-8 text, cut at "\n", "\r" and "\r\n", the text after the
/// last line end included (so an empty text is one empty line). Line ends are ASCII bytes, which
/// no multi-byte sequence holds, so each line can be decoded on its own.
template <class Add>
void forEachUtf8Line(std::string_view utf8, Add add) {
    const bool returns = utf8.find('\r') != std::string_view::npos;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = returns ? utf8.find_first_of("\r\n", begin) : utf8.find('\n', begin);
        if (end == std::string_view::npos) break;
        add(utf8.substr(begin, end - begin));
        begin = end + 1;
        if (utf8[end] == '\r' && begin < utf8.size() && utf8[begin] == '\n') ++begin;
    }
    add(utf8.substr(begin));
}

} // namespace common
