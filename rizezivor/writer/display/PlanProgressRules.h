#pragma once

#include "common/media/PlacementPosition.h"
#include "common/text/String.h"

#include <cstdint>

namespace rizezivor {

class Reference;

/// Where and in which form the progress block of a reading-plan item goes on a chapter page.
class PlanProgressRules {
public:
    enum class Form {
        NONE,      // nothing here
        READING,   // "You are reading ..." with the continue button
        COMPLETED, // "You have completed ..." (with the next reading or the plan's end)
    };

    /// The form at the insertion point for the plan item's reading `itemReference`, on the page
    /// of `chapterNumber` of the item's book, after the verse text `currentVerse` (such as 5 or
    /// 5-6). Only AFTER and BOTTOM can hold the block. A reading over several chapters shows
    /// the reading form at the bottom of each chapter before its last; a reading of whole
    /// chapters completes at the bottom of its last chapter; otherwise the block follows the
    /// verse (or verse bridge) that holds the reading's last verse.
    static Form formAt(const common::PlacementPosition& position, const Reference& itemReference,
                       std::int32_t chapterNumber, const common::String& currentVerse);
};

} // namespace rizezivor
