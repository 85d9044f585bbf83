/*
 * Converts between an instant held as seconds since 1970 and local calendar fields, shifted
 * instants, formatted text and the library's millisecond date, with ICU supplying the calendar
 * rules. Seconds are multiplied by 1000 on the way into ICU and divided by 1000 on the way out.
 * Reading fields and adding days start from the same helper, which builds a calendar in the
 * default locale and zone, while building an instant from fields uses a Gregorian calendar of its
 * own. ICU failures are not thrown; they turn into empty, zero or approximate results.
 */
#include "ApplicationCommon/Extensions/DateExtensions.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace app {

namespace {

constexpr double kMillisPerSecond = 1000.0;

// Null means that ICU could not create the calendar or set its time, so callers must test the
// result before using it.
std::unique_ptr<icu::Calendar> localCalendar(double seconds) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(status));
    if (U_FAILURE(status) || !calendar) return nullptr;
    calendar->setTime(seconds * kMillisPerSecond, status);
    if (U_FAILURE(status)) return nullptr;
    return calendar;
}

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// The month must already be 1 to 12, because it indexes the table. 2000 is a leap year through the
// 400 rule, while 1900 is not, so its February has 28 days.
int daysInMonth(int month, int year) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

} // namespace

Date Date::now() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return Date(std::chrono::duration<double>(since).count());
}

DateComponents Date::getDateComponents() const {
    DateComponents parts;
    auto calendar = localCalendar(mSeconds);
    // Without a calendar the fields all stay 0; a month of 0 cannot come from a real date.
    if (!calendar) return parts;
    UErrorCode status = U_ZERO_ERROR;
    parts.year = calendar->get(UCAL_YEAR, status);
    // ICU counts months from 0, so January's 0 becomes 1.
    parts.month = calendar->get(UCAL_MONTH, status) + 1;
    parts.day = calendar->get(UCAL_DATE, status);
    parts.hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    parts.minute = calendar->get(UCAL_MINUTE, status);
    return parts;
}

// The month is tested before the day, since daysInMonth may only be called with a valid month. 29
// February passes for 2024 and gives none for 2023, where the limit is 28.
std::optional<Date> Date::calculateDate(int day, int month, int year, int hour, int minute) {
    // The fields as a "yyyy/MM/dd HH:mm" text would read them: four-digit years, real days.
    if (!inRange(year, 1, 9999) || !inRange(month, 1, 12) || !inRange(day, 1, daysInMonth(month, year)) ||
        !inRange(hour, 0, 23) || !inRange(minute, 0, 59)) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(icu::TimeZone::createDefault(), icu::Locale("en_US_POSIX"), status);
    if (U_FAILURE(status)) return std::nullopt;
    // A clock time skipped by a daylight-saving change moves on by the change; a repeated one
    // takes its first occurrence.
    calendar.setSkippedWallTimeOption(UCAL_WALLTIME_LAST);
    calendar.setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    // A new calendar holds the current time. Clearing it drops the current milliseconds, which the
    // set call below does not touch and which would otherwise leak into the result.
    calendar.clear();
    calendar.set(year, month - 1, day, hour, minute, 0);
    UDate millis = calendar.getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return Date(millis / kMillisPerSecond);
}

Date Date::incrementDate(int days) const {
    auto calendar = localCalendar(mSeconds);
    // Without a calendar a day counts as a fixed 86400 seconds, so the local clock time may shift
    // across a daylight-saving change.
    if (!calendar) return Date(mSeconds + days * 86400.0);
    UErrorCode status = U_ZERO_ERROR;
    calendar->add(UCAL_DATE, days, status);
    UDate millis = calendar->getTime(status);
    if (U_FAILURE(status)) return Date(mSeconds + days * 86400.0);
    // The calendar keeps whole milliseconds; carry the caller's fraction over.
    double fraction = mSeconds * kMillisPerSecond - std::floor(mSeconds * kMillisPerSecond);
    return Date((millis + fraction) / kMillisPerSecond);
}

Date Date::adding(int minutes) const {
    return Date(mSeconds + minutes * 60.0);
}

common::String Date::getFormattedDate(const common::String& pattern, const common::String& locale,
                                      const common::String& timeZone) const {
    if (pattern.isNull()) return common::String(u"");
    icu::Locale icuLocale = locale.isNull() || locale.isEmpty() ? icu::Locale("en_US")
                                                                 : icu::Locale(locale.toUtf8().c_str());
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(false, pattern.data(), pattern.length()), icuLocale, status);
    if (U_FAILURE(status)) return common::String(u"");
    std::u16string zoneId = timeZone.isNull() ? std::u16string(u"UTC") : timeZone.str();
    // The format takes ownership of the zone, so it is not deleted here. ICU answers an unknown id
    // with a zone that behaves like GMT.
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(zoneId.data(), static_cast<int32_t>(zoneId.size()))));
    icu::UnicodeString text;
    format.format(mSeconds * kMillisPerSecond, text);
    return common::String(std::u16string(reinterpret_cast<const char16_t*>(text.getBuffer()),
                                         static_cast<std::size_t>(text.length())));
}

common::Date Date::libraryDate() const {
    // Cut toward zero, as a conversion of the product to a whole number does.
    double millis = std::trunc(mSeconds * kMillisPerSecond);
    // Out-of-range instants clamp instead of overflowing; not-a-number counts as 1970.
    constexpr double kLimit = 9.2e18;
    // This has to come before the clamp, whose comparisons are false for not-a-number and would
    // let it through to the cast.
    if (std::isnan(millis)) millis = 0;
    // The limit lies just under the largest 64-bit value, about 9.223e18; casting a double beyond
    // that range is undefined.
    millis = std::clamp(millis, -kLimit, kLimit);
    return common::Date(std::chrono::milliseconds(static_cast<std::int64_t>(millis)));
}

// Takes the tick count as milliseconds, so 1500 becomes 1.5 seconds.
Date platformDate(common::Date date) {
    return Date(static_cast<double>(date.time_since_epoch().count()) / kMillisPerSecond);
}

} // namespace app
