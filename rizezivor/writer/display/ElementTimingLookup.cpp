/*
 * Finds the timing for a text label by one pass over the timings, and gives fixed answers to the
 * finer questions of level, phrase and word.
 */
#include "rizezivor/writer/display/ElementTimingLookup.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

namespace rizezivor {

std::shared_ptr<Timing> ElementTimingLookup::getTimingFromLabel(const Timings* timings, const common::String& label) {
    if (!timings) return nullptr;
    const common::String firstPhrase = Timing::buildLabel(label, u"a");
    std::shared_ptr<Timing> phraseMatch;
    for (int i = 0; i < timings->size(); ++i) {
        const auto& timing = timings->get(i);
        if (!timing) continue;
        // An exact label wins wherever it stands in the list, so the search ends here.
        if (timing->getVerse() == label) return timing;
        // Only remembered, because an exact match may still follow; the earliest first-phrase
        // match is kept.
        if (!phraseMatch && timing->getVerse() == firstPhrase) phraseMatch = timing;
    }
    return phraseMatch;
}

// The level depends on nothing but whether a timing was found.
TimingLevel ElementTimingLookup::getLevel(const Timing* timing) {
    return timing ? TimingLevel::VERSE_LEVEL : TimingLevel::NONE;
}

common::String ElementTimingLookup::getExtraPhraseEndChars(const Timing*) { return u""; }

bool ElementTimingLookup::hasPhraseLevelTimings(const Timings*) { return false; }

bool ElementTimingLookup::hasHeadingLevelTimings(const Timings*) { return false; }

bool ElementTimingLookup::hasWordLevelTimings(const Timings*, const common::String&, const common::String&) {
    return false;
}

} // namespace rizezivor
