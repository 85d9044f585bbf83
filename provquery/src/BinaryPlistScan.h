#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace provquery {

/// Looks at a binary property list as it is stored, before libplist reads it: its reader cuts
/// an ASCII text at a zero byte, so a text that XML cannot hold would be printed shortened
/// without a word, and it follows the containers as far and as often as they are named.
class BinaryPlistScan {
public:
    /// Why the stored texts cannot be printed as XML that reads back to them: the first
    /// character of a text (ASCII or UTF-16, values and keys alike) that XML cannot hold (a
    /// control character other than tab, line feed and carriage return, U+FFFE, U+FFFF or half
    /// of a surrogate pair), or texts that overlap (no list is written so). None when every
    /// text is clean, and when the bytes are no binary property list that can be walked
    /// (libplist's reading then decides).
    static std::optional<std::string> fault(std::string_view bytes);

    /// Why libplist's reader must not read the list: from its top object, its lists, sets and
    /// dictionaries nest deeper than `maxDepth` elements of its XML form ("plist" among them),
    /// which that reader would follow with a call per level into a stack overflow; or, since it
    /// makes a value for every place a container is named from, they are named from so many
    /// places that it would hold more values than the list has bytes (no list written without
    /// naming one container twice does). None otherwise, and when the bytes are no binary
    /// property list that can be walked. The walk itself reads every container once.
    static std::optional<std::string> boundFault(std::string_view bytes, int maxDepth);
};

} // namespace provquery
