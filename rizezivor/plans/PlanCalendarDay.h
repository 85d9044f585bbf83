#pragma once

#include "common/dates/DateUtils.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace rizezivor {

class PlanDay;

/// One day of a plan's calendar: its position (from 1), the date it falls on when dates apply,
/// and the plan day laid on it (the plan's own object); a calendar day without one is a rest day.
class PlanCalendarDay {
public:
    PlanCalendarDay() = default;

    std::int32_t getIndex() const noexcept { return mIndex; }
    void setIndex(std::int32_t index) noexcept { mIndex = index; }

    const std::optional<common::Date>& getDate() const noexcept { return mDate; }
    bool hasDate() const noexcept { return mDate.has_value(); }
    void setDate(const std::optional<common::Date>& date) noexcept { mDate = date; }

    const std::shared_ptr<PlanDay>& getPlanDay() const noexcept { return mPlanDay; }
    bool hasPlanDay() const noexcept { return mPlanDay != nullptr; }
    void setPlanDay(std::shared_ptr<PlanDay> planDay) noexcept { mPlanDay = std::move(planDay); }

private:
    std::int32_t mIndex = 0;
    std::optional<common::Date> mDate;
    std::shared_ptr<PlanDay> mPlanDay;
};

} // namespace rizezivor
