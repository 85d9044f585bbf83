#pragma once

#include <optional>
#include <string>

namespace provquery {

/// Whether a text is XML that any XML reader takes: libplist's own reader also takes some
/// texts that are not (a comment holding "--", control characters, text after the last
/// element), which the tool would then print as they are.
class WellFormedXml {
public:
    /// The reason, with the line and column expat names, when the UTF-8 text is not well
    /// formed; none when it is.
    static std::optional<std::string> error(const std::string& utf8);

    /// The reason when the UTF-8 text's elements nest deeper than `maxDepth` (the reading stops
    /// there), read before libplist reads them: its writer and its release of the values follow
    /// them with a call per level. None otherwise, also for text that is not well formed before
    /// that depth (error() tells why).
    static std::optional<std::string> nestingFault(const std::string& utf8, int maxDepth);
};

} // namespace provquery
