#pragma once

#include "common/dates/DateUtils.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/plans/PlanCalendarDay.h"

#include <memory>
#include <optional>

namespace rizezivor {

class PlanDay;

/// A plan's days laid onto dates: calendar day k (from 1) has index k. With dates, plan days
/// fall on consecutive dates from the start date but only on the chosen weekdays, and the dates
/// between become rest days; without dates, calendar day k holds plan day k. The calendar knows
/// nothing of today.
class PlanCalendar {
public:
    PlanCalendar() = default;

    /// Lays the days in order. Dates apply only with a start date: without one the days are laid
    /// without dates. The days-of-week text chooses weekday w (1 Sunday to 7 Saturday) when it
    /// holds the digit w; a text that chooses none counts as every weekday, so that every day
    /// finds a date.
    static std::unique_ptr<PlanCalendar> layDays(const common::ObjectList<PlanDay>& days, bool datesApply,
                                                 const std::optional<common::Date>& startDate,
                                                 const common::String& daysOfWeek);

    common::ObjectList<PlanCalendarDay>& getCalendarDays() noexcept { return mCalendarDays; }
    const common::ObjectList<PlanCalendarDay>& getCalendarDays() const noexcept { return mCalendarDays; }

    /// Appends a calendar day with the next index, holding the plan day (none: a rest day) and date.
    std::shared_ptr<PlanCalendarDay> addDay(std::shared_ptr<PlanDay> planDay, const std::optional<common::Date>& date);

    /// The first calendar day with the index; null when none has it.
    std::shared_ptr<PlanCalendarDay> getFromIndex(std::int32_t index) const;
    /// The first calendar day holding that same plan day object; null for null or no match.
    std::shared_ptr<PlanCalendarDay> getFromPlanDay(const PlanDay* planDay) const;
    /// The first calendar day on the same calendar date in the device's time zone; days without
    /// a date never match.
    std::shared_ptr<PlanCalendarDay> getFromDate(common::Date date) const;
    /// The first calendar day holding a plan day that is not completed; rest days are passed over.
    std::shared_ptr<PlanCalendarDay> getNextUncompletedPlanDay() const;

private:
    common::ObjectList<PlanCalendarDay> mCalendarDays;
};

} // namespace rizezivor
