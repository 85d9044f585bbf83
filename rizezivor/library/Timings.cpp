/*
 * Searches the list by page or verse number with linear scans, from the front or, for the last
 * verse, from the back. Numbers are parsed from the verse text on each call, so nothing cached can
 * go stale.
 */
#include "rizezivor/library/Timings.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

std::shared_ptr<Timing> Timings::getFirstTimingForPageNumber(std::int32_t pageNumber) const {
    for (const auto& timing : *this) {
        if (timing->getStoryBookPageNumber() == pageNumber) return timing;
    }
    return nullptr;
}

std::int32_t Timings::getFirstVerseNumber() const {
    for (const auto& timing : *this) {
        if (timing->hasVerse()) return common::StringUtils::getFirstDigitsAsInt(timing->getVerse());
    }
    return 0;
}

std::int32_t Timings::getLastVerseNumber() const {
    for (auto it = items().rbegin(); it != items().rend(); ++it) {
        // A closing range counts by its start: 3-5 gives 3.
        if ((*it)->hasVerse()) return common::StringUtils::getFirstDigitsAsInt((*it)->getVerse());
    }
    return 0;
}

} // namespace rizezivor
