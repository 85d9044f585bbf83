#pragma once

#include "platform/core/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cloudbridge::service {

/// The bounds of the database's keys, as its REST form documents them, checked at a write: a
/// key (a segment of the node's path or a name in its value) follows the one rule of keys
/// (RecordKeys) and holds at most MaxKeyBytes of UTF-8, and a path from the root through the
/// record to its deepest value at most MaxDepth levels; and the node's path (its segments and
/// the slashes between them) at most MaxPathBytes, which its row in the records' index holds
/// whatever the keys (the index's rows are at most 2,704 bytes, a path that does not compress
/// taking its own length). Records written before keep being read and removed.
class RecordBounds {
public:
    static constexpr std::size_t MaxKeyBytes = 768;
    static constexpr std::size_t MaxDepth = 32;
    static constexpr std::size_t MaxPathBytes = 2560;

    /// Why a write of `value` at `node` passes the bounds, or nothing; `below`, a path of keys
    /// below the node (a PATCH's key), is where the value goes.
    static std::optional<std::string> fault(std::string_view node, const platform::Value& value,
                                            std::string_view below = {});

private:
    /// The levels below a value (0 for a value without members), or past MaxDepth when a key
    /// inside is too long or (`badKey` set) breaks the rule of keys.
    static std::size_t depth(const platform::Value& value, std::size_t room, bool& badKey);
};

}  // namespace cloudbridge::service
