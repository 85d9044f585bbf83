// Lookups of a timing list by verse, phrase letters, position and story-book page.
#include "rizezivor/library/Timings.h"

#include "common/text/StringUtils.h"

#include <algorithm>

namespace rizezivor {

using common::String;

std::shared_ptr<Timings> Timings::getTimingsForVerse(const String& verse) const {
    auto matching = std::make_shared<Timings>();
    // A range timing holds the verse when it falls in the range; any other must be the same text.
    for (const auto& timing : *this) {
        if (timing->isVerseNumberInVerseRange(verse)) matching->add(timing);
    }
    return matching;
}

std::shared_ptr<Timing> Timings::getFirstTimingForVerse(const String& verse) const {
    for (const auto& timing : *this) {
        if (timing->isVerseNumberInVerseRange(verse)) return timing;
    }
    return nullptr;
}

std::shared_ptr<Timing> Timings::getLastTimingForVerse(const String& verse) const {
    for (auto it = items().rbegin(); it != items().rend(); ++it) {
        if ((*it)->isVerseNumberInVerseRange(verse)) return *it;
    }
    return nullptr;
}

bool Timings::hasWordLevelTimings(const String& verse, const String& phraseIndex) const {
    return std::any_of(begin(), end(), [&](const auto& t) {
        return t->getVerse() == verse && t->getPhraseIndex() == phraseIndex && t->hasWordIndex();
    });
}

std::int32_t Timings::getTimingIndex(const String& verse, std::int32_t from) const {
    for (std::int32_t i = std::max(from, 0); i < size(); ++i) {
        if (get(i)->getVerse() == verse) return i;
    }
    return -1;
}

std::int32_t Timings::getTimingIndex(const String& verse, const String& phraseIndex, std::int32_t from) const {
    for (std::int32_t i = std::max(from, 0); i < size(); ++i) {
        const Timing& timing = *get(i);
        if (timing.getVerse() == verse && timing.getPhraseIndex() == phraseIndex) return i;
    }
    return -1;
}

std::shared_ptr<Timing> Timings::getNextTiming(std::int32_t position) const {
    if (position < 0 || position >= size() - 1) return nullptr;
    return get(position + 1);
}

std::int64_t Timings::getDurationForStoryBookPage(std::int32_t pageNumber) const {
    std::shared_ptr<Timing> first;
    std::shared_ptr<Timing> last;
    for (const auto& timing : *this) {
        if (timing->getStoryBookPageNumber() != pageNumber) continue;
        if (!first) first = timing;
        last = timing;
    }
    return first ? static_cast<std::int64_t>(last->getEnd()) - first->getStart() : 0;
}

std::int32_t Timings::getNumberOfPhraseLevelTimingsForLabel(const String& label) const {
    std::int32_t count = 0;
    for (const auto& timing : *this) {
        if (getNormalisedLabel(*timing) == label) {
            ++count;
        } else if (count > 0) {
            break;
        }
    }
    return count;
}

} // namespace rizezivor
