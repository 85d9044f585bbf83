// Feeds arbitrary bytes to the reader of seconds text (a concat list's durations). Nothing may
// fail; every time read is at the 600-a-second scale and lies within zero and a day, and a
// whole number of seconds written back reads as the same time.
#include "sharing/MediaTime.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void requireThat(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using app::MediaTime;
    const MediaTime time = MediaTime::fromSecondsText(std::string_view(reinterpret_cast<const char*>(data), size));
    requireThat(time.timescale == MediaTime::DefaultTimescale);
    requireThat(time.value >= 0 && time.value <= static_cast<std::int64_t>(MediaTime::LongestSeconds) * MediaTime::DefaultTimescale);
    if (time.value % MediaTime::DefaultTimescale == 0) {
        const std::string whole = std::to_string(time.value / MediaTime::DefaultTimescale);
        requireThat(MediaTime::fromSecondsText(whole) == time);
    }
    return 0;
}
