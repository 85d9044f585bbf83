#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace common {

/// The fixed "yyyy-MM-dd HH:mm:ss" text of a wall-clock time, with ASCII digits.
class PlainDateTime {
public:
    /// The wall-clock time the text names, counted as if it were UTC: exactly 19 characters in
    /// the form, a real calendar day and a time of day up to 23:59:59; none for any other text.
    static std::optional<std::chrono::sys_seconds> read(std::u16string_view text);
};

} // namespace common
