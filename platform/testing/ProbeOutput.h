#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

/// Writes the probe's records to standard output, one JSON object per line, flushed at once so
/// that a caller still reads every record written before a failure or a forced stop.
class ProbeOutput {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    /// One record: {"event": event, "step": step, name: value ...}; every value is a JSON text.
    static void write(const std::string& event, int step, const Fields& fields);
    /// The text as a quoted JSON string (UTF-8 kept, control characters escaped).
    static std::string quote(const std::string& text);
};

} // namespace platform::testing
