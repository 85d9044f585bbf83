#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// Status lines for the tests that drive the built program through the display server: what the
/// program shows, one line per event, written to a file descriptor the test opened for it
/// (KAV_STATUS_FD). Off unless the program turns it on, which only the test build of the
/// program does.
///
/// A line is an event name, then fields `key=value`, separated by single spaces:
///     window xid=0x400003 width=400 height=700 ms=5012.345
///     screen type=app::RizezivorViewController id= ms=5020.112
///     gesture name=swipe direction=left handled=true screen=app::RizezivorViewController ms=6001.870
/// Names and keys are lower-case words (letters, digits, '-'); in values, '%', '=', spaces,
/// control characters and bytes above 0x7e are percent-escaped (%XX), so a value never holds a
/// space and a line never breaks.
class StatusReport {
public:
    inline static const std::string DescriptorVariable{"KAV_STATUS_FD"};
    /// The field every line written ends with: when it was written, in milliseconds of the
    /// monotonic clock (the one std::chrono::steady_clock reads, shared by every process).
    inline static const std::string StampKey{"ms"};
    using Fields = std::vector<std::pair<std::string, std::string>>;

    struct Line {
        std::string event;
        std::map<std::string, std::string> fields;
        /// The field's value, empty when the line has none.
        std::string operator[](const std::string& key) const;
    };

    /// Reports to the descriptor named by KAV_STATUS_FD when it is a number above 2 naming an
    /// open descriptor; otherwise stays off. True when on.
    static bool enableFromEnvironment();
    /// Reports to `descriptor` (not owned); -1 turns reporting off.
    static void setDescriptor(int descriptor);
    static bool enabled();

    /// Writes one line, stamped with the time, when on; nothing otherwise.
    static void report(std::string_view event, const Fields& fields = {});

    static std::string formatLine(std::string_view event, const Fields& fields);
    /// When the line was written (its StampKey field), in milliseconds; nothing without one.
    static std::optional<double> stampOf(const Line& line);
    /// Reads a line back (without its line end); nothing for an empty or malformed line.
    static std::optional<Line> parseLine(std::string_view text);
};

}  // namespace platform
