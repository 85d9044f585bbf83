/*
 * Checks a write's path and value against the limits on key length, depth and path length before
 * it is stored. The levels of the node, of the path below it and of the value draw on one
 * allowance, so each step gets what the ones before it left. The answer is a message for the
 * caller, or nothing when the write fits.
 */
#include "cloudbridge/service/records/RecordBounds.h"

#include "cloudbridge/service/wire/RecordKeys.h"

#include <algorithm>

namespace cloudbridge::service {

namespace {

/// The UTF-8 bytes of a UTF-16 text, without making it.
std::size_t utf8Bytes(const common::String& text) {
    std::size_t bytes = 0;
    // U+00E9 counts 2 bytes, U+20AC 3, and U+1F600, held as two halves, 2 + 2 = 4.
    for (char16_t c : text.view()) bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c >= 0xD800 && c < 0xE000 ? 2 : 3;
    return bytes;  // a surrogate pair is four bytes, two for each half
}

std::string bounds() {
    return "keys hold at most " + std::to_string(RecordBounds::MaxKeyBytes) + " bytes of UTF-8, paths at most " +
           std::to_string(RecordBounds::MaxDepth) + " levels and a node's path at most " +
           std::to_string(RecordBounds::MaxPathBytes) + " bytes";
}

/// The segments of a path, or none past a segment longer than a key may be.
std::optional<std::size_t> levels(std::string_view path) {
    // Counting starts at 1 because a path has one segment more than slashes: "a/b/c" gives 3, and
    // an empty path 1.
    std::size_t count = 1;
    for (std::size_t from = 0;; ++count) {
        const std::size_t slash = path.find('/', from);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end - from > RecordBounds::MaxKeyBytes) return std::nullopt;
        if (slash == std::string_view::npos) return count;
        from = slash + 1;
    }
}

}  // namespace

std::size_t RecordBounds::depth(const platform::Value& value, std::size_t room, bool& badKey) {
    std::size_t deepest = 0;
    if (const auto* list = value.list()) {
        // Stopping here bounds the recursion and keeps room - 1 from wrapping below zero. An empty
        // list or a scalar still fits with no room left.
        if (!list->empty() && room == 0) return MaxDepth + 1;
        for (const auto& item : *list) deepest = std::max(deepest, 1 + depth(item, room - 1, badKey));
    } else if (const auto* dictionary = value.dictionary()) {
        if (!dictionary->empty() && room == 0) return MaxDepth + 1;
        for (const auto& [key, item] : *dictionary) {
            if (!RecordKeys::valid(key.view())) badKey = true;
            if (badKey || utf8Bytes(key) > MaxKeyBytes) return MaxDepth + 1;
            deepest = std::max(deepest, 1 + depth(item, room - 1, badKey));
        }
    }
    return deepest;
}

std::optional<std::string> RecordBounds::fault(std::string_view node, const platform::Value& value,
                                               std::string_view below) {
    const auto nodeLevels = levels(node);
    if (node.size() > MaxPathBytes || !nodeLevels || *nodeLevels > MaxDepth) return "Invalid path: " + bounds();
    std::size_t used = *nodeLevels;
    if (!below.empty()) {
        if (!RecordKeys::validPath(below)) return std::string("Invalid data; ") + RecordKeys::Rule;
        const auto belowLevels = levels(below);
        if (!belowLevels || used + *belowLevels > MaxDepth) return "Invalid data; " + bounds();
        used += *belowLevels;
    }
    bool badKey = false;
    // The subtraction cannot wrap, as used was held to MaxDepth above. A node "users/u1" with
    // "a/b" below it uses 4 levels and leaves the value 28.
    const std::size_t levelsBelow = depth(value, MaxDepth - used, badKey);
    // Asked first, since a bad key also gives a depth past the limit and would otherwise be
    // reported as one.
    if (badKey) return std::string("Invalid data; ") + RecordKeys::Rule;
    if (levelsBelow > MaxDepth - used) return "Invalid data; " + bounds();
    return std::nullopt;
}

}  // namespace cloudbridge::service
