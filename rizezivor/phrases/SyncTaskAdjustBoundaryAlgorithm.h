/*
 * Names the six boundary algorithms, each tying an ordinal to a settings text. The ordinal also
 * selects the row of defaults in SyncTask.cpp, while SyncTaskWriter.cpp compares the constants and
 * sends the text without its digits.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// How the alignment tool moves the boundaries between phrases. The texts without their
/// digits are the tool's own algorithm names (percent50 is "percent" at a fixed 50).
class SyncTaskAdjustBoundaryAlgorithm : public common::TextEnum<SyncTaskAdjustBoundaryAlgorithm> {
    KAV_TEXT_ENUM(SyncTaskAdjustBoundaryAlgorithm)
    static constexpr common::EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"PERCENT", u"percent"},
        {"PERCENT_50", u"percent50"},
        {"AFTER_CURRENT", u"aftercurrent"},
        {"BEFORE_NEXT", u"beforenext"},
        {"RATE", u"rate"},
    };
    // Declared here and defined below the class, since the type is still incomplete at this point
    // and can't yet hold constexpr objects of itself.
    static const SyncTaskAdjustBoundaryAlgorithm NONE;
    static const SyncTaskAdjustBoundaryAlgorithm PERCENT;
    static const SyncTaskAdjustBoundaryAlgorithm PERCENT_50;
    static const SyncTaskAdjustBoundaryAlgorithm AFTER_CURRENT;
    static const SyncTaskAdjustBoundaryAlgorithm BEFORE_NEXT;
    static const SyncTaskAdjustBoundaryAlgorithm RATE;
};

// The number must be the entry's position in kEntries: 2 is PERCENT_50, the third entry.
inline constexpr SyncTaskAdjustBoundaryAlgorithm SyncTaskAdjustBoundaryAlgorithm::NONE{0};
inline constexpr SyncTaskAdjustBoundaryAlgorithm SyncTaskAdjustBoundaryAlgorithm::PERCENT{1};
inline constexpr SyncTaskAdjustBoundaryAlgorithm SyncTaskAdjustBoundaryAlgorithm::PERCENT_50{2};
inline constexpr SyncTaskAdjustBoundaryAlgorithm SyncTaskAdjustBoundaryAlgorithm::AFTER_CURRENT{3};
inline constexpr SyncTaskAdjustBoundaryAlgorithm SyncTaskAdjustBoundaryAlgorithm::BEFORE_NEXT{4};
inline constexpr SyncTaskAdjustBoundaryAlgorithm SyncTaskAdjustBoundaryAlgorithm::RATE{5};

} // namespace rizezivor
