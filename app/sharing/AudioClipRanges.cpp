#include "sharing/AudioClipRanges.h"

#include "rizezivor/library/Reference.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/library/VerseRange.h"

namespace app {

namespace {

/// Whether the timing's verse (or verse range) holds a verse of the run [first, last].
bool clipTimingInRun(const rizezivor::Timing& timing, std::int32_t first, std::int32_t last) {
    if (!timing.hasVerse()) return false;
    const rizezivor::VerseRange range = timing.getVerseRange();
    const std::int32_t from = range.getFromAsInt();
    const std::int32_t to = range.isRange() ? range.getToAsInt() : from;
    if (from <= 0) return false;
    return from <= last && (to < from ? from : to) >= first;
}

}  // namespace

std::set<std::int32_t> AudioClipRanges::selectedVerses(const rizezivor::Reference& reference) {
    std::set<std::int32_t> verses;
    rizezivor::Reference copy = reference;
    for (const rizezivor::VerseRange& range : copy.getVerseRanges()) {
        const std::int32_t from = range.getFromAsInt();
        const std::int32_t to = range.isRange() ? range.getToAsInt() : from;
        if (from <= 0) continue;
        // A range written backwards or absurdly long is taken as its first verse only.
        if (to < from || to - from > 10000) {
            verses.insert(from);
            continue;
        }
        for (std::int32_t verse = from; verse <= to; ++verse) verses.insert(verse);
    }
    return verses;
}

std::vector<AudioClipRange> AudioClipRanges::forVerses(const rizezivor::Timings& timings,
                                                       const std::set<std::int32_t>& verses) {
    std::vector<AudioClipRange> ranges;
    const std::int32_t count = timings.size();
    auto it = verses.begin();
    while (it != verses.end()) {
        // A run of verses that follow each other.
        const std::int32_t first = *it;
        std::int32_t last = first;
        for (++it; it != verses.end() && *it == last + 1; ++it) last = *it;
        std::int32_t firstIndex = -1, lastIndex = -1;
        for (std::int32_t i = 0; i < count; ++i) {
            const auto& timing = timings.get(i);
            if (!timing || !clipTimingInRun(*timing, first, last)) continue;
            if (firstIndex < 0) firstIndex = i;
            lastIndex = i;
        }
        if (firstIndex < 0) continue;
        AudioClipRange range;
        range.startMs = timings.get(firstIndex)->getStart();
        const auto& end = timings.get(lastIndex);
        if (end->hasDuration()) {
            range.endMs = end->getEnd();
        } else if (lastIndex + 1 < count && timings.get(lastIndex + 1)->getStart() > range.startMs) {
            range.endMs = timings.get(lastIndex + 1)->getStart();
        }
        // Runs whose timings overlap (a verse range timed once) are one stretch.
        if (!ranges.empty() && ranges.back().endMs && range.startMs <= *ranges.back().endMs) {
            if (!range.endMs || *range.endMs > *ranges.back().endMs) ranges.back().endMs = range.endMs;
            continue;
        }
        ranges.push_back(range);
    }
    return ranges;
}

}  // namespace app
