#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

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
};

}  // namespace app
