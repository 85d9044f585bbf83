/*
 * Does date arithmetic by passing through a calendar: the three numbers are set on it, days are
 * added, and the fields are read back. Since that calendar is lenient, the trip also normalizes
 * out-of-range values. The value with month and day 0 isn't spared: 2024 with zeros becomes 30
 * November 2023, so test for it before doing arithmetic.
 */
#include "common/dates/YearMonthDay.h"

#include "common/dates/DateUtils.h"
#include "common/text/Exceptions.h"

#include <algorithm>
#include <limits>
#include <string>

namespace common {

namespace {

void checkDateStatus(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) throw Exception(std::string(what) + ": " + u_errorName(status));
}

} // namespace

YearMonthDay YearMonthDay::fromCalendar(const icu::Calendar& calendar) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t year = calendar.get(UCAL_YEAR, status);
    // ICU counts months from 0, so January is read as 0 and stored as 1.
    int32_t month = calendar.get(UCAL_MONTH, status) + 1;
    int32_t day = calendar.get(UCAL_DAY_OF_MONTH, status);
    checkDateStatus(status, "Cannot read a date from the calendar");
    return YearMonthDay(year, month, day);
}

YearMonthDay YearMonthDay::today() {
    return fromCalendar(*DateUtils::dateToCalendar(DateUtils::getCurrentDate()));
}

std::unique_ptr<icu::Calendar> YearMonthDay::toCalendar() const {
    auto calendar = DateUtils::dateToCalendar(DateUtils::getCurrentDate());
    // The new calendar holds the current time, and the set call below leaves the milliseconds
    // alone; without clearing, two calendars for one date could differ.
    calendar->clear();
    // The calendar counts months from 0; the smallest month is kept rather than overflowing.
    int32_t month = mMonth == std::numeric_limits<int32_t>::min() ? mMonth : mMonth - 1;
    calendar->set(mYear, month, mDay, 0, 0, 0);
    return calendar;
}

YearMonthDay YearMonthDay::addDays(int32_t count) const { return plusDays(count); }

// Widening before the negation matters: the smallest 32-bit count has no positive 32-bit
// counterpart.
YearMonthDay YearMonthDay::minusDays(int32_t count) const { return plusDays(-static_cast<int64_t>(count)); }

YearMonthDay YearMonthDay::plusDays(int64_t count) const {
    auto calendar = toCalendar();
    UErrorCode status = U_ZERO_ERROR;
    // The calendar adds 32-bit amounts; only -2^31 negated needs a second step.
    while (count != 0 && U_SUCCESS(status)) {
        // A count of 2,147,483,648 goes in as 2,147,483,647 and then 1.
        int64_t step = std::clamp<int64_t>(count, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max());
        calendar->add(UCAL_DAY_OF_MONTH, static_cast<int32_t>(step), status);
        count -= step;
    }
    checkDateStatus(status, "Cannot add days to a date");
    return fromCalendar(*calendar);
}

} // namespace common
