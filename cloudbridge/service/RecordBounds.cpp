#include "cloudbridge/service/RecordBounds.h"

#include <algorithm>

namespace cloudbridge::service {

namespace {

/// The UTF-8 bytes of a UTF-16 text, without making it.
std::size_t utf8Bytes(const common::String& text) {
    std::size_t bytes = 0;
    for (char16_t c : text.view()) bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c >= 0xD800 && c < 0xE000 ? 2 : 3;
    return bytes;  // a surrogate pair is four bytes, two for each half
}

std::string bounds() {
    return "keys hold at most " + std::to_string(RecordBounds::MaxKeyBytes) + " bytes of UTF-8, paths at most " +
           std::to_string(RecordBounds::MaxDepth) + " levels and a node's path at most " +
           std::to_string(RecordBounds::MaxPathBytes) + " bytes";
}

}  // namespace

std::size_t RecordBounds::depth(const platform::Value& value, std::size_t room) {
    std::size_t deepest = 0;
    if (const auto* list = value.list()) {
        if (!list->empty() && room == 0) return MaxDepth + 1;
        for (const auto& item : *list) deepest = std::max(deepest, 1 + depth(item, room - 1));
    } else if (const auto* dictionary = value.dictionary()) {
        if (!dictionary->empty() && room == 0) return MaxDepth + 1;
        for (const auto& [key, item] : *dictionary) {
            if (utf8Bytes(key) > MaxKeyBytes) return MaxDepth + 1;
            deepest = std::max(deepest, 1 + depth(item, room - 1));
        }
    }
    return deepest;
}

std::optional<std::string> RecordBounds::fault(std::string_view node, const platform::Value& fields) {
    if (node.size() > MaxPathBytes) return "Invalid path: " + bounds();
    std::size_t levels = 1;
    for (std::size_t from = 0;; ++levels) {
        const std::size_t slash = node.find('/', from);
        const std::size_t end = slash == std::string_view::npos ? node.size() : slash;
        if (end - from > MaxKeyBytes) return "Invalid path: " + bounds();
        if (slash == std::string_view::npos) break;
        from = slash + 1;
    }
    if (levels > MaxDepth) return "Invalid path: " + bounds();
    if (depth(fields, MaxDepth - levels) > MaxDepth - levels) return "Invalid data; " + bounds();
    return std::nullopt;
}

}  // namespace cloudbridge::service
