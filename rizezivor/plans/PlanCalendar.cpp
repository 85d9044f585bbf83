/*
 * Lays a plan's days out as calendar days and finds them again. The work starts in layDays, which
 * walks an ICU calendar date by date and appends through addDay, so the indexes follow the order
 * of appending. The calendar shares the plan's own day objects, so completion marked there shows
 * here at once. The lookups scan from the front and return the first match.
 */
#include "rizezivor/plans/PlanCalendar.h"

#include "rizezivor/plans/PlanDay.h"

#include <array>

#include <unicode/calendar.h>

namespace rizezivor {

namespace {

/// The weekdays (1 Sunday to 7 Saturday) whose digit the text holds; every weekday when it holds
/// none, since a calendar without any chosen weekday could never place a day.
std::array<bool, 8> chosenPlanWeekdays(const common::String& daysOfWeek) {
    // Eight slots let the digit serve as the index; slot 0 stands for no weekday.
    std::array<bool, 8> chosen{};
    bool any = false;
    for (int i = 0; i < daysOfWeek.length(); ++i) {
        const char16_t c = daysOfWeek.charAt(i);
        // The text "246" sets slots 2, 4 and 6 (Monday, Wednesday, Friday); other characters are
        // skipped and repeated digits change nothing.
        if (c >= u'1' && c <= u'7') {
            chosen[static_cast<std::size_t>(c - u'0')] = true;
            any = true;
        }
    }
    if (!any) chosen.fill(true);
    return chosen;
}

common::Date calendarMoment(const icu::Calendar& calendar, UErrorCode& status) {
    // ICU gives the time as a double of milliseconds. After a failure the value means nothing, so
    // the caller checks the status before using it.
    return common::Date(std::chrono::milliseconds(static_cast<std::int64_t>(calendar.getTime(status))));
}

} // namespace

std::unique_ptr<PlanCalendar> PlanCalendar::layDays(const common::ObjectList<PlanDay>& days, bool datesApply,
                                                    const std::optional<common::Date>& startDate,
                                                    const common::String& daysOfWeek) {
    auto calendar = std::make_unique<PlanCalendar>();
    if (datesApply && startDate) {
        const auto chosen = chosenPlanWeekdays(daysOfWeek);
        auto cursor = common::DateUtils::dateToCalendar(*startDate);
        UErrorCode status = U_ZERO_ERROR;
        int n = 0;
        // Only a chosen weekday advances n, so the walk ends right after the last plan day. Three
        // days from a Friday with "246" give Friday, two rest days, Monday, a rest day and
        // Wednesday: six calendar days.
        while (n < days.size() && U_SUCCESS(status)) {
            const int weekday = cursor->get(UCAL_DAY_OF_WEEK, status);
            const common::Date date = calendarMoment(*cursor, status);
            if (U_FAILURE(status)) break;
            if (weekday >= 1 && weekday <= 7 && chosen[static_cast<std::size_t>(weekday)]) {
                calendar->addDay(days.get(n++), date);
            } else {
                calendar->addDay(nullptr, date);
            }
            // The day of the month grows by one: the time of day stays across daylight-saving changes.
            cursor->add(UCAL_DATE, 1, status);
        }
        if (U_SUCCESS(status)) return calendar;
        // A calendar the platform cannot move lays the days without dates rather than some.
        calendar = std::make_unique<PlanCalendar>();
    }
    for (const auto& day : days) calendar->addDay(day, std::nullopt);
    return calendar;
}

std::shared_ptr<PlanCalendarDay> PlanCalendar::addDay(std::shared_ptr<PlanDay> planDay,
                                                      const std::optional<common::Date>& date) {
    auto day = std::make_shared<PlanCalendarDay>();
    // The index is stored, not derived later, so it is taken before the day joins the list: the
    // first day gets 0 + 1.
    day->setIndex(mCalendarDays.size() + 1);
    day->setPlanDay(std::move(planDay));
    day->setDate(date);
    mCalendarDays.add(day);
    return day;
}

std::shared_ptr<PlanCalendarDay> PlanCalendar::getFromIndex(std::int32_t index) const {
    for (const auto& day : mCalendarDays) {
        if (day->getIndex() == index) return day;
    }
    return nullptr;
}

std::shared_ptr<PlanCalendarDay> PlanCalendar::getFromPlanDay(const PlanDay* planDay) const {
    // Rest days hold a null plan day, so without this check a null argument would match the first
    // of them.
    if (!planDay) return nullptr;
    for (const auto& day : mCalendarDays) {
        if (day->getPlanDay().get() == planDay) return day;
    }
    return nullptr;
}

std::shared_ptr<PlanCalendarDay> PlanCalendar::getFromDate(common::Date date) const {
    for (const auto& day : mCalendarDays) {
        if (day->hasDate() && common::DateUtils::isSameDay(*day->getDate(), date)) return day;
    }
    return nullptr;
}

std::shared_ptr<PlanCalendarDay> PlanCalendar::getNextUncompletedPlanDay() const {
    for (const auto& day : mCalendarDays) {
        // A plan day without items counts as completed and is passed over too.
        if (day->hasPlanDay() && !day->getPlanDay()->isCompleted()) return day;
    }
    return nullptr;
}

} // namespace rizezivor
