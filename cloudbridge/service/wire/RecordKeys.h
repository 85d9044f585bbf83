#pragma once

#include <string_view>

namespace cloudbridge::service {

/// One rule for the database's keys, wherever they stand: a segment of a node's path, a name in
/// a written value at any depth, a segment of a PATCH's key (whose "/" separates the segments of
/// a path, as in a node's), a child a query orders by. A key is not empty and holds none of
/// ". $ # [ ] /" and no control character (U+0000 to U+001F, U+007F); its bytes are UTF-8
/// (checked where the text is read).
class RecordKeys {
public:
    /// The rule as the refusals name it.
    static constexpr const char* Rule = "keys are UTF-8, not empty, without . $ # [ ] / or control characters";

    static bool valid(std::string_view key);
    static bool valid(std::u16string_view key);
    /// A path of valid keys joined by "/" (none empty).
    static bool validPath(std::string_view path);
};

}  // namespace cloudbridge::service
