#pragma once

#include <cstdint>
#include <memory>

#include <unicode/calendar.h>

namespace common {

/// A calendar date as three integers, stored without any range test. Month and day 0 mean
/// that there is no such date; a year of 0 or less means that the date has no year.
class YearMonthDay {
public:
    YearMonthDay(int32_t year, int32_t month, int32_t day) : mYear(year), mMonth(month), mDay(day) {}
    YearMonthDay(const YearMonthDay& other) = default;
    YearMonthDay& operator=(const YearMonthDay& other) = default;

    /// The calendar's year, month (plus 1) and day of month.
    static YearMonthDay fromCalendar(const icu::Calendar& calendar);
    /// The current date in the device's time zone.
    static YearMonthDay today();
    /// A new calendar for the device's time zone set to this date at 00:00:00.000. Out-of-range
    /// months and days roll over leniently (month 13 is January of the next year).
    std::unique_ptr<icu::Calendar> toCalendar() const;

    int32_t getYear() const { return mYear; }
    void setYear(int32_t year) { mYear = year; }
    bool hasYear() const { return mYear > 0; }
    int32_t getMonth() const { return mMonth; }
    void setMonth(int32_t month) { mMonth = month; }
    int32_t getDay() const { return mDay; }
    void setDay(int32_t day) { mDay = day; }

    /// A new date that many days later, by calendar arithmetic; this date is unchanged.
    YearMonthDay addDays(int32_t count) const;
    /// A new date that many days earlier; this date is unchanged.
    YearMonthDay minusDays(int32_t count) const;

    friend bool operator==(const YearMonthDay& a, const YearMonthDay& b) = default;

private:
    YearMonthDay plusDays(int64_t count) const;

    int32_t mYear;
    int32_t mMonth;
    int32_t mDay;
};

} // namespace common
