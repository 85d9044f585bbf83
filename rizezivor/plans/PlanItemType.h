#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The kind of a plan item: a reading, a titled block of notes, or a heading between items.
class PlanItemType : public common::TextEnum<PlanItemType> {
    KAV_TEXT_ENUM(PlanItemType)
    static constexpr common::EnumEntry kEntries[] = {
        {"REFERENCE", u"reference"},
        {"NOTES", u"notes"},
        {"HEADING", u"heading"},
    };
    static const PlanItemType REFERENCE;
    static const PlanItemType NOTES;
    static const PlanItemType HEADING;
};

inline constexpr PlanItemType PlanItemType::REFERENCE{0};
inline constexpr PlanItemType PlanItemType::NOTES{1};
inline constexpr PlanItemType PlanItemType::HEADING{2};

} // namespace rizezivor
