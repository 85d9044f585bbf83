/*
 * Parses seconds into ticks, falling back to the default value of one second.
 */
#include "sharing/MediaTime.h"

#include <charconv>
#include <cmath>

namespace app {

MediaTime MediaTime::fromSecondsText(std::string_view text) {
    double seconds = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, seconds, std::chars_format::general);
    if (text.empty() || read.ec != std::errc() || read.ptr != end || !std::isfinite(seconds)) return {};
    // Clamped before scaling, so the tick count stays small: "2.5" gives 1500, "90000" gives
    // 51840000.
    seconds = std::fmin(std::fmax(seconds, 0.0), LongestSeconds);
    return {static_cast<std::int64_t>(std::llround(seconds * DefaultTimescale)), DefaultTimescale};
}

}  // namespace app
