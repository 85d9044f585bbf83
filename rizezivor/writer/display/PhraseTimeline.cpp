#include "rizezivor/writer/display/PhraseTimeline.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

bool PhraseTimeline::Mark::hasPhraseIndex() const { return StringUtils::isNotBlank(phraseIndex); }

PhraseTimeline PhraseTimeline::fromTimings(const Timings& timings) {
    std::vector<Mark> marks;
    marks.reserve(timings.size());
    for (const auto& timing : timings) {
        Mark mark;
        mark.verse = timing->getVerse();
        mark.label = timing->getVerse();
        marks.push_back(std::move(mark));
    }
    return PhraseTimeline(std::move(marks));
}

std::int32_t PhraseTimeline::getTimingIndex(const String& verse, const String& phraseIndex, std::int32_t start) const {
    const std::size_t from = start < 0 ? 0 : static_cast<std::size_t>(start);
    for (std::size_t i = from; i < mMarks.size(); ++i) {
        if (mMarks[i].verse.view() == verse.view() && mMarks[i].phraseIndex.view() == phraseIndex.view()) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

const PhraseTimeline::Mark* PhraseTimeline::getNextTiming(std::int32_t position) const {
    if (position < 0) return nullptr;
    const std::size_t next = static_cast<std::size_t>(position) + 1;
    return next < mMarks.size() ? &mMarks[next] : nullptr;
}

String PhraseTimeline::getLabel(std::int32_t position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= mMarks.size()) return String(u"");
    return mMarks[static_cast<std::size_t>(position)].label;
}

} // namespace rizezivor
