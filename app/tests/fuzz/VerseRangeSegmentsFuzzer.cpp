// Feeds arbitrary bytes, read as UTF-8, as the verse range text of a share to the step that
// turns it into stretches of a chapter's audio, over a fixed chapter of timed verses (one a
// bridge, one without a length, the last open). Nothing may fail; every stretch starts at a
// timing's start and ends after it, at a timing's end or at the audio's end, and no more
// stretches come than parts between commas.
#include "sharing/AudioClipRanges.h"

#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

void requireThat(bool condition) {
    if (!condition) std::abort();
}

constexpr std::int64_t kDurationMs = 9000;

const rizezivor::Timings& chapter() {
    static const rizezivor::Timings timings = [] {
        rizezivor::Timings made;
        const struct {
            const char16_t* verse;
            std::int32_t start;
            std::int32_t end;
        } verses[] = {{u"1", 200, 1200},  {u"2", 1450, 2450},   {u"2b", 2450, 2600}, {u"3", 2700, 3700},
                      {u"4", 3950, 3950}, {u"5-6", 5200, 6200}, {u"7", 6450, 7450},  {u"8", 7700, 7700}};
        for (const auto& v : verses) made.add(v.start, v.end)->setVerse(v.verse);
        return made;
    }();
    return timings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const common::String text = common::String::fromUtf8(bytes);
    const auto& timings = chapter();
    std::set<std::int32_t> starts;
    std::set<std::int32_t> ends{static_cast<std::int32_t>(kDurationMs)};
    for (std::int32_t i = 0; i < timings.size(); ++i) {
        starts.insert(timings.get(i)->getStart());
        ends.insert(timings.get(i)->getEnd());
    }
    const auto ranges = app::AudioClipRanges::forVerseRange(timings, text, kDurationMs);
    requireThat(ranges.size() <= static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), ',')) + 1);
    for (const auto& range : ranges) {
        requireThat(starts.count(range.startMs) == 1);
        requireThat(range.endMs.has_value() && ends.count(*range.endMs) == 1 && *range.endMs > range.startMs);
    }
    return 0;
}
