#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The setup flow a plan's setup questions are built for: starting the plan (dates, then
/// reminders), changing its dates, or changing its reminders.
class PlanSetupType : public common::TextEnum<PlanSetupType> {
    KAV_TEXT_ENUM(PlanSetupType)
    static constexpr common::EnumEntry kEntries[] = {
        {"START", u"start"},
        {"DATES", u"dates"},
        {"REMINDERS", u"reminders"},
    };
    static const PlanSetupType START;
    static const PlanSetupType DATES;
    static const PlanSetupType REMINDERS;
};

inline constexpr PlanSetupType PlanSetupType::START{0};
inline constexpr PlanSetupType PlanSetupType::DATES{1};
inline constexpr PlanSetupType PlanSetupType::REMINDERS{2};

} // namespace rizezivor
