#pragma once

#include "common/text/String.h"

#include <string>
#include <string_view>

namespace common {

/// Reads a local file as UTF-8 text, line by line. A line ends at "\n", "\r" or "\r\n";
/// a last line without a line end is still a line, and an empty file has no lines.
class LineReader {
public:
    struct Result {
        /// False when the file could not be opened; nothing was read then.
        bool opened = false;
        /// The lines read (all of them, or those before a read failure), without line ends.
        StringList lines;
        /// Why opening or reading failed; empty when the whole file was read.
        std::string error;
    };

    static Result readFile(const String& path);

    /// The lines of a text by the same rule.
    static StringList splitLines(std::u16string_view text);
};

} // namespace common
