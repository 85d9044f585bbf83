#pragma once

#include <cstdint>
#include <string_view>

namespace app {

/// A point or length of media time as a count of ticks of a time scale (600 a second, which
/// divides evenly into the common frame rates).
struct MediaTime {
    static constexpr std::int32_t DefaultTimescale = 600;
    /// The longest length read from text: a day.
    static constexpr double LongestSeconds = 86400;

    std::int64_t value = DefaultTimescale;
    std::int32_t timescale = DefaultTimescale;

    /// The whole text read as a decimal number of seconds (as a concat list's "duration" line
    /// holds it). Text that is not one number, or a number that is not finite, is one second;
    /// a negative one is zero and one past a day is a day.
    static MediaTime fromSecondsText(std::string_view text);
    double seconds() const { return static_cast<double>(value) / timescale; }
    bool operator==(const MediaTime&) const = default;
};

}  // namespace app
