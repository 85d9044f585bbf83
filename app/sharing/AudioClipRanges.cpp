#include "sharing/AudioClipRanges.h"

#include "rizezivor/library/Reference.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/library/VerseRange.h"

#include <algorithm>
#include <limits>
#include <string>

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

/// The text between separators, empty pieces dropped; spaces and tabs trimmed when asked.
std::vector<std::string> clipPieces(const std::string& text, char separator, bool trimmed) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t to = text.find(separator, from);
        if (to == std::string::npos) to = text.size();
        std::string piece = text.substr(from, to - from);
        if (trimmed) {
            const auto first = piece.find_first_not_of(" \t");
            piece = first == std::string::npos ? std::string() : piece.substr(first, piece.find_last_not_of(" \t") - first + 1);
        }
        if (!piece.empty()) pieces.push_back(std::move(piece));
        from = to + 1;
    }
    return pieces;
}

std::shared_ptr<rizezivor::Timings> clipTimingsOf(const rizezivor::Timings& timings, const std::string& verse) {
    auto found = timings.getTimingsForVerse(common::String::fromUtf8(verse));
    return found && found->size() > 0 ? found : nullptr;
}

/// Where a timing ends for a clip: its own end, or for the chapter's last one without a
/// length the audio's end (none: the file's end).
std::optional<std::int32_t> clipEndOf(const rizezivor::Timing& timing, const rizezivor::Timings& timings,
                                      std::int64_t durationMs) {
    if (timing.hasDuration()) return timing.getEnd();
    const auto& last = timings.getLastTiming();
    if (last.get() == &timing) {
        if (durationMs > timing.getStart() && durationMs <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(durationMs);
        }
        return std::nullopt;
    }
    return timing.getEnd();
}

}  // namespace

std::vector<AudioClipRange> AudioClipRanges::forVerseRange(const rizezivor::Timings& timings, const common::String& verseRange,
                                                           std::int64_t durationMs) {
    std::vector<AudioClipRange> ranges;
    if (timings.size() == 0 || verseRange.isNull()) return ranges;
    for (const std::string& part : clipPieces(verseRange.toUtf8(), ',', false)) {
        const auto verses = clipPieces(part, '-', true);
        if (verses.empty() || verses.size() > 2) continue;
        const auto starts = clipTimingsOf(timings, verses.front());
        const auto ends = clipTimingsOf(timings, verses.back());
        if (!starts || !ends) continue;
        const auto& first = starts->get(0);
        const auto& last = ends->get(ends->size() - 1);
        if (!first || !last) continue;
        AudioClipRange range{first->getStart(), clipEndOf(*last, timings, durationMs)};
        if (range.startMs < 0 || (range.endMs && *range.endMs <= range.startMs)) continue;
        ranges.push_back(range);
    }
    return ranges;
}

common::String AudioClipRanges::verseRangeFor(const rizezivor::Reference& reference, const rizezivor::Timings& timings) {
    if (!reference.isMultipleChapters()) return reference.getVerseRange();
    const std::int32_t from = reference.hasFromVerse() ? std::max(reference.getFromVerse(), 1) : 1;
    const auto& last = timings.getLastTiming();
    if (!last || !last->hasVerse()) return common::String::fromUtf8(std::to_string(from));
    const rizezivor::VerseRange lastRange = last->getVerseRange();
    const std::int32_t to = lastRange.isRange() ? lastRange.getToAsInt() : lastRange.getFromAsInt();
    return common::String::fromUtf8(to > from ? std::to_string(from) + "-" + std::to_string(to) : std::to_string(from));
}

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
