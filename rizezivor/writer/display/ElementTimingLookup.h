#pragma once

#include "common/text/String.h"
#include "rizezivor/library/TimingLevel.h"

#include <memory>

namespace rizezivor {

class Timing;
class Timings;

/// The timing questions of the element writer, answered from the timing model. A timing's
/// label is its verse text; the model keeps no level, no extra phrase-end characters and
/// no word indexes, so every timing found is a verse-level timing and the phrase, heading
/// and word tests are false.
class ElementTimingLookup {
public:
    /// The timing labelled with the label, else the one labelled with the label's first
    /// phrase ("a"); null when none (or no timings).
    static std::shared_ptr<Timing> getTimingFromLabel(const Timings* timings, const common::String& label);
    static TimingLevel getLevel(const Timing* timing);
    static common::String getExtraPhraseEndChars(const Timing* timing);
    static bool hasPhraseLevelTimings(const Timings* timings);
    static bool hasHeadingLevelTimings(const Timings* timings);
    static bool hasWordLevelTimings(const Timings* timings, const common::String& verse,
                                    const common::String& phrase);
};

} // namespace rizezivor
