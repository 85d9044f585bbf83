#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <vector>

namespace rizezivor {

class Timings;

/// The timings of one chapter as the phrase cutter reads them: per timing its verse, phrase
/// letters, word index and the label that names its text section.
class PhraseTimeline {
public:
    struct Mark {
        common::String verse{u""};
        common::String phraseIndex{u""};
        std::int32_t wordIndex = 0;
        common::String label{u""};

        bool hasPhraseIndex() const;
        bool hasWordIndex() const noexcept { return wordIndex > 0; }
    };

    PhraseTimeline() = default;
    explicit PhraseTimeline(std::vector<Mark> marks) : mMarks(std::move(marks)) {}

    /// The marks of a chapter's timings, in their order.
    static PhraseTimeline fromTimings(const Timings& timings);

    /// The first position at or after `start` (0 when negative) whose verse and phrase letters
    /// equal the given ones; -1 when none.
    std::int32_t getTimingIndex(const common::String& verse, const common::String& phraseIndex,
                                std::int32_t start) const;
    /// The mark after the position; null when the position is negative or the last one.
    const Mark* getNextTiming(std::int32_t position) const;

    /// The label of the mark at the position (its text section's id); "" outside the list.
    common::String getLabel(std::int32_t position) const;

    std::size_t size() const noexcept { return mMarks.size(); }
    bool isEmpty() const noexcept { return mMarks.empty(); }

private:
    std::vector<Mark> mMarks;
};

} // namespace rizezivor
