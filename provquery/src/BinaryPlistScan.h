#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace provquery {

/// Looks at the texts of a binary property list as they are stored, before libplist reads them:
/// its reader cuts an ASCII text at a zero byte, so a text that XML cannot hold would be
/// printed shortened without a word.
class BinaryPlistScan {
public:
    /// Why the stored texts cannot be printed as XML that reads back to them: the first
    /// character of a text (ASCII or UTF-16, values and keys alike) that XML cannot hold (a
    /// control character other than tab, line feed and carriage return, U+FFFE, U+FFFF or half
    /// of a surrogate pair), or texts that overlap (no list is written so). None when every
    /// text is clean, and when the bytes are no binary property list that can be walked
    /// (libplist's reading then decides).
    static std::optional<std::string> fault(std::string_view bytes);
};

} // namespace provquery
