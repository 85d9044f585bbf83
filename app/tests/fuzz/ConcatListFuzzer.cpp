// Feeds arbitrary bytes to the reader of the demuxer's list of timed pictures. Nothing may
// fail; every picture read has a name without NUL and a duration within 0 and an hour, and the
// pictures written back as lines read back the same, with no line skipped.
#include "sharing/ConcatList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void requireThat(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using app::ConcatList;
    const auto reading = ConcatList::read(std::string_view(reinterpret_cast<const char*>(data), size));
    bool writable = true;
    for (const auto& picture : reading.pictures) {
        const std::string name = picture.picture.string();
        requireThat(!name.empty() && name.find('\0') == std::string::npos && name.find('\n') == std::string::npos);
        requireThat(picture.durationMs >= 0 && picture.durationMs <= ConcatList::MaxDurationMs);
        writable = writable && name.find('\r') == std::string::npos;
    }
    const auto written = ConcatList::write(reading.pictures);
    requireThat(written.has_value() == writable);
    if (!written) return 0;
    const auto again = ConcatList::read(*written);
    requireThat(again.pictures == reading.pictures);
    requireThat(again.skipped.empty());
    return 0;
}
