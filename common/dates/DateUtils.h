#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include <unicode/calendar.h>

namespace common {

/// A point in time: milliseconds since 1970-01-01 00:00 UTC.
using Date = std::chrono::sys_time<std::chrono::milliseconds>;

/// The units in which a difference between two points in time is given.
enum class TimeUnit { NANOSECONDS, MICROSECONDS, MILLISECONDS, SECONDS, MINUTES, HOURS, DAYS };

/// Static functions over points in time and calendars. Calendars are lenient Gregorian
/// calendars in the device's time zone and locale (ICU's defaults). Every call makes its
/// own calendar or formatter, so the functions may run on any thread.
class DateUtils {
public:
    /// A new calendar for the device's time zone, set to the point in time.
    static std::unique_ptr<icu::Calendar> dateToCalendar(Date date);

    static Date getCurrentDate();
    /// The current point in time brought to the nearest whole second.
    static Date getCurrentDateToNearestSecond();
    /// The point in time brought to the nearest whole second, half a second rounding up.
    static Date roundToNearestSecond(Date date);

    /// True when both points fall on the same calendar date in the device's time zone.
    static bool isSameDay(Date first, Date second);
    static bool isToday(Date date);
    static bool isYesterday(Date date);
    /// True when the point falls on the calendar day before that of `now`, in the device's time zone.
    static bool isYesterday(Date date, Date now);

    /// (second - first) in the unit; coarser units drop the fraction (toward zero), finer
    /// ones saturate at the 64-bit range.
    static int64_t getDateDifference(Date first, Date second, TimeUnit unit);

    /// The number of days of the month (1 to 12; others roll over into the next or previous
    /// year) in the Gregorian year.
    static int32_t getDaysInMonth(int32_t month, int32_t year);
    static int32_t getCurrentYear();
};

} // namespace common
