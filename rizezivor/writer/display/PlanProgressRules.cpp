#include "rizezivor/writer/display/PlanProgressRules.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/library/VerseRange.h"

namespace rizezivor {

PlanProgressRules::Form PlanProgressRules::formAt(const common::PlacementPosition& position,
                                                  const Reference& itemReference, std::int32_t chapterNumber,
                                                  const common::String& currentVerse) {
    const bool atBottom = position == common::PlacementPosition::BOTTOM;
    if (!atBottom && position != common::PlacementPosition::AFTER) return Form::NONE;
    if (!itemReference.containsChapter(chapterNumber)) return Form::NONE;
    if (itemReference.hasChapterRange() && chapterNumber < itemReference.getToChapter()) {
        return atBottom ? Form::READING : Form::NONE;
    }
    if (atBottom && !itemReference.hasToVerse()) return Form::COMPLETED;
    if (!itemReference.hasToVerse() || common::StringUtils::isBlank(currentVerse)) return Form::NONE;
    // A verse bridge (5-6) that holds the reading's last verse completes it, so a reading
    // that ends inside a bridge is not lost.
    return VerseRange(currentVerse).containsVerseNumber(itemReference.getToVerse()) ? Form::COMPLETED : Form::NONE;
}

} // namespace rizezivor
