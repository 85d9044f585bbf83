#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"

#include <unicode/uversion.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace common {

/// The date text of registered users, "yyyy-MM-dd HH:mm:ss": Gregorian calendar, ASCII
/// digits, the device's time zone and no zone in the text. Reading is strict: exactly that
/// form, every field in range; anything else is no date.
///
/// An object keeps one copy of the device's time zone for many conversions (a users file, a
/// JSON list); the static functions take the zone afresh on every call.
class UserDate {
public:
    static constexpr std::u16string_view FORMAT = u"yyyy-MM-dd HH:mm:ss";

    /// Takes the device's time zone as it is now.
    UserDate();
    ~UserDate();
    UserDate(const UserDate&) = delete;
    UserDate& operator=(const UserDate&) = delete;

    String formatDateTime(Date date) const;
    /// "yyyy-MM-dd" of the day the point falls on.
    String formatDay(Date date) const;
    /// The point of a local date text; none for any other text. A local time that the clock
    /// skipped (spring forward) is read with the offset before the change, and one that came
    /// twice (fall back) as its first occurrence.
    std::optional<Date> parseDateTime(const String& text) const;
    std::optional<Date> parseDateTime(std::u16string_view text) const;
    /// Days since 1970-01-01 of the local calendar day the point falls on.
    std::int64_t localDayNumber(Date date) const;
    /// The point at which the local calendar day of the point starts.
    Date startOfDay(Date date) const;
    /// Whole calendar days from the day of `from` to the day of `to`, counted on local
    /// dates, so a day across a clock change counts as one; a `from` later than `to`
    /// counts as no day at all.
    std::int64_t calendarDaysSince(Date from, Date to) const;

    static String format(Date date);
    static String day(Date date);
    static std::optional<Date> parse(const String& text);
    static std::int64_t daysSince(Date from, Date to);

private:
    /// Offset of local time from UTC at the point, in milliseconds.
    std::int64_t offsetAt(Date date) const;
    /// Offset for a local wall-clock time given as milliseconds since the local epoch.
    std::int64_t offsetForLocal(std::int64_t localMillis) const;

    std::unique_ptr<icu::TimeZone> mZone;
};

} // namespace common
