/*
 * Converts between millisecond time points and ICU calendars, and compares, rounds and measures
 * those points. The day tests and calendar reads go through a calendar or formatter made for the
 * call, in the device's time zone, so the same two points can share a day in one zone and not in
 * another. The difference and the rounding are plain integer arithmetic on the millisecond counts
 * and involve no zone.
 */
#include "common/dates/DateUtils.h"

#include "common/text/Exceptions.h"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <limits>
#include <string>

namespace common {

namespace {

// UDate is also milliseconds since 1970, held as a double, so the count needs no scaling.
UDate toUDate(Date date) { return static_cast<UDate>(date.time_since_epoch().count()); }

// ICU warnings count as success here. ICU functions do nothing once the status holds a failure, so
// one check after several calls is enough.
void checkStatus(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) throw Exception(std::string(what) + ": " + u_errorName(status));
}

/// The calendar date of the point in the device's time zone, as "yyyy-MM-dd" in ASCII digits.
icu::UnicodeString formatDay(Date date) {
    UErrorCode status = U_ZERO_ERROR;
    // The fixed US locale keeps the digits ASCII and the calendar Gregorian whatever the device's
    // language.
    icu::SimpleDateFormat format(icu::UnicodeString(u"yyyy-MM-dd"), icu::Locale::getUS(), status);
    checkStatus(status, "Cannot create the date format");
    icu::UnicodeString text;
    format.format(toUDate(date), text);
    return text;
}

int64_t saturatingMultiply(int64_t value, int64_t factor) {
    int64_t result = 0;
    // The sign of the value alone picks the limit, which holds only because the callers pass
    // positive factors.
    if (__builtin_mul_overflow(value, factor, &result)) {
        return (value < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return result;
}

/// A new lenient Gregorian calendar in the device's time zone and locale, set to now.
std::unique_ptr<icu::Calendar> newCalendar() {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(icu::Locale::getDefault(), status);
    checkStatus(status, "Cannot create a calendar");
    calendar->setLenient(true);
    return calendar;
}

} // namespace

std::unique_ptr<icu::Calendar> DateUtils::dateToCalendar(Date date) {
    auto calendar = newCalendar();
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(toUDate(date), status);
    checkStatus(status, "Cannot set the calendar's time");
    return calendar;
}

Date DateUtils::getCurrentDate() {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

Date DateUtils::getCurrentDateToNearestSecond() { return roundToNearestSecond(getCurrentDate()); }

Date DateUtils::roundToNearestSecond(Date date) {
    int64_t millis = date.time_since_epoch().count();
    // Adding 500 before the truncating division moves the upper half of a second to the next one:
    // 1,499 becomes 1,000 and 1,500 becomes 2,000.
    return Date(std::chrono::milliseconds((millis + 500) / 1000 * 1000));
}

bool DateUtils::isSameDay(Date first, Date second) { return formatDay(first) == formatDay(second); }

bool DateUtils::isToday(Date date) { return isSameDay(date, getCurrentDate()); }

bool DateUtils::isYesterday(Date date) { return isYesterday(date, getCurrentDate()); }

bool DateUtils::isYesterday(Date date, Date now) {
    auto dayBefore = dateToCalendar(now);
    UErrorCode status = U_ZERO_ERROR;
    // Unlike a roll, add carries into the larger fields: from 1 January 2024 it reaches 31
    // December 2023. Subtracting 24 hours instead could miss the day when the clocks change.
    dayBefore->add(UCAL_DAY_OF_YEAR, -1, status);
    auto given = dateToCalendar(date);
    // The day of the year repeats each year, so the year must match too. A failure in any of these
    // calls gives false instead of an exception.
    bool same = dayBefore->get(UCAL_YEAR, status) == given->get(UCAL_YEAR, status) &&
                dayBefore->get(UCAL_DAY_OF_YEAR, status) == given->get(UCAL_DAY_OF_YEAR, status);
    return U_SUCCESS(status) && same;
}

int64_t DateUtils::getDateDifference(Date first, Date second, TimeUnit unit) {
    int64_t millis = 0;
    // On overflow the wrapped difference means nothing, so the order of the two points decides
    // which limit stands in for it.
    if (__builtin_sub_overflow(second.time_since_epoch().count(), first.time_since_epoch().count(), &millis)) {
        millis = second > first ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    switch (unit) {
    case TimeUnit::NANOSECONDS: return saturatingMultiply(millis, 1'000'000);
    case TimeUnit::MICROSECONDS: return saturatingMultiply(millis, 1'000);
    case TimeUnit::MILLISECONDS: return millis;
    // Integer division drops the fraction on both sides of zero: 1,500 ms gives 1 second and
    // -1,500 ms gives -1. Days are therefore full 24-hour spans, not calendar dates crossed.
    case TimeUnit::SECONDS: return millis / 1'000;
    case TimeUnit::MINUTES: return millis / 60'000;
    case TimeUnit::HOURS: return millis / 3'600'000;
    case TimeUnit::DAYS: return millis / 86'400'000;
    }
    return millis;
}

int32_t DateUtils::getDaysInMonth(int32_t month, int32_t year) {
    auto calendar = newCalendar();
    // The calendar counts months from 0; the smallest month is kept rather than overflowing.
    calendar->set(year, month == std::numeric_limits<int32_t>::min() ? month : month - 1, 1);
    // Day 1 was set because a lenient calendar holding day 31 in February would move on to March
    // and report that month's length. Month 2 of 2024 gives 29.
    UErrorCode status = U_ZERO_ERROR;
    int32_t days = calendar->getActualMaximum(UCAL_DAY_OF_MONTH, status);
    checkStatus(status, "Cannot compute the length of a month");
    return days;
}

int32_t DateUtils::getCurrentYear() {
    UErrorCode status = U_ZERO_ERROR;
    int32_t year = newCalendar()->get(UCAL_YEAR, status);
    checkStatus(status, "Cannot read the current year");
    return year;
}

} // namespace common
