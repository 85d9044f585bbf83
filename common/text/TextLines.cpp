#include "common/text/TextLines.h"

#include "common/text/Utf8Decoding.h"

#include <algorithm>

namespace common {

namespace {

// The number of line feeds, counted in runs of at most 255 bytes into a byte-sized sum: a loop
// the compiler runs sixteen bytes or more at a time.
std::size_t countLineFeeds(std::string_view bytes) {
    std::size_t total = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = std::min(bytes.size(), at + 255);
        unsigned char run = 0;
        for (; at < end; ++at) run = static_cast<unsigned char>(run + (bytes[at] == '\n'));
        total += run;
    }
    return total;
}

} // namespace

TextLines TextLines::splitUtf8(std::string_view utf8) {
    TextLines lines;
    // A UTF-8 text never needs more code units than it has bytes; the block is not cleared first.
    lines.mUnits = std::make_unique_for_overwrite<char16_t[]>(std::max(utf8.size(), std::size_t{1}));
    lines.mLines.reserve(countLineFeeds(utf8) + 1);
    char16_t* const units = lines.mUnits.get();
    std::size_t written = 0;
    // Line ends are ASCII bytes, which no multi-byte sequence holds: each line is decoded on its own.
    auto add = [&](std::string_view line) {
        const std::size_t length = utf8ToUtf16(line, units + written);
        lines.mLines.emplace_back(units + written, length);
        written += length;
    };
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
    if (utf8.empty()) return lines;
    while (!lines.mLines.empty() && lines.mLines.back().empty()) lines.mLines.pop_back();
    return lines;
}

StringList TextLines::toStringList() const {
    StringList strings;
    strings.reserve(mLines.size());
    for (std::u16string_view line : mLines) strings.emplace_back(line);
    return strings;
}

} // namespace common
