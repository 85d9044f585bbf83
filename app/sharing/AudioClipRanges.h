#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace common {
class String;
}  // namespace common

namespace rizezivor {
class Reference;
class Timings;
}  // namespace rizezivor

namespace app {

/// One stretch of a chapter's audio in milliseconds; no end runs to the end of the file.
struct AudioClipRange {
    std::int32_t startMs = 0;
    std::optional<std::int32_t> endMs;
    bool operator==(const AudioClipRange&) const = default;
};

/// The stretches of a chapter's audio that hold a selection of verses, found by the verse
/// timings. Verses that follow each other make one stretch (with the pause between them);
/// a verse left out between two selected ones splits the clip into two stretches, so that the
/// clip holds the selected verses only. Platform-free.
class AudioClipRanges {
public:
    /// The verse numbers of the reference's verse ranges ("2-3,5" gives 2, 3 and 5).
    static std::set<std::int32_t> selectedVerses(const rizezivor::Reference& reference);

    /// In the order of the audio; empty when no timing holds a selected verse. A stretch ends
    /// where its last timing ends; a last timing without a length ends where the next timing
    /// starts, or, when it is the chapter's last, at the end of the file.
    static std::vector<AudioClipRange> forVerses(const rizezivor::Timings& timings,
                                                 const std::set<std::int32_t>& verses);

    /// The stretches of a verse range's text ("1-3, 5"), in the order written: each part
    /// between commas is one verse or two verses joined by "-" (spaces and tabs around them
    /// left out) and runs from the first timing of its first verse to the last timing of its
    /// second; a part of more verses, of a verse without timings or running backwards adds
    /// nothing. The chapter's last timing without a length runs to `durationMs` when that
    /// is later, else to the end of the file. The timings are not changed.
    static std::vector<AudioClipRange> forVerseRange(const rizezivor::Timings& timings, const common::String& verseRange,
                                                     std::int64_t durationMs);
    /// The verse range text a share cuts from the chapter audio: the reference's own within
    /// one chapter; over several chapters, its first verse (or the first of the chapter) to
    /// the chapter's last timed verse, since the audio is the first chapter's.
    static common::String verseRangeFor(const rizezivor::Reference& reference, const rizezivor::Timings& timings);
};

}  // namespace app
