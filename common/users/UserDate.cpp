/*
 * Converts between instants and local wall-clock text or day numbers in the default time zone.
 * Going to local time, offsetAt gives the offset to add; coming back, offsetForLocal gives the one
 * to subtract, since around a clock change the two can differ. Local times are held as
 * milliseconds counted as if the wall clock were UTC. The static functions make a fresh UserDate
 * for each call.
 */
#include "common/users/UserDate.h"

#include "common/dates/PlainDateTime.h"

#include <unicode/basictz.h>
#include <unicode/timezone.h>

#include <chrono>

namespace common {

namespace {

constexpr std::int64_t kMillisPerDay = 86'400'000;

// Rounds down where plain division rounds towards zero. One millisecond before the epoch must fall
// on day -1, not day 0: -1 / 86400000 is 0 with a remainder, so the quotient drops to -1.
std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --quotient;
    return quotient;
}

// Pads with zeros on the left. The width must be at most 4, the size of the buffer, and the value
// not negative; digits beyond the width are lost.
void appendDigits(String& out, int value, int width) {
    char16_t digits[4];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    }
    out.append(std::u16string_view(digits, static_cast<std::size_t>(width)));
}

String formatLocal(std::int64_t localMillis, bool withTime) {
    using namespace std::chrono;
    const std::int64_t dayNumber = floorDiv(localMillis, kMillisPerDay);
    // Never negative thanks to floorDiv: for -1 it is 86399999, shown as 23:59:59.
    const std::int64_t millisOfDay = localMillis - dayNumber * kMillisPerDay;
    const year_month_day ymd{sys_days{days{dayNumber}}};
    String out(u"");
    out.reserve(19);
    const int year = static_cast<int>(ymd.year());
    if (year < 0 || year > 9999) {
        out.appendNumber(year); // outside four digits: still a readable number
    } else {
        appendDigits(out, year, 4);
    }
    out.append(u'-');
    appendDigits(out, static_cast<int>(static_cast<unsigned>(ymd.month())), 2);
    out.append(u'-');
    appendDigits(out, static_cast<int>(static_cast<unsigned>(ymd.day())), 2);
    if (!withTime) return out;
    // Milliseconds are cut off, not rounded. For 3725 seconds the parts below are 1, 62 % 60 = 2
    // and 5, so 01:02:05.
    const int secondsOfDay = static_cast<int>(millisOfDay / 1000);
    out.append(u' ');
    appendDigits(out, secondsOfDay / 3600, 2);
    out.append(u':');
    appendDigits(out, secondsOfDay / 60 % 60, 2);
    out.append(u':');
    appendDigits(out, secondsOfDay % 60, 2);
    return out;
}

} // namespace

// The zone is fixed here; a later change of the default zone does not reach this instance.
UserDate::UserDate() : mZone(icu::TimeZone::createDefault()) {}

UserDate::~UserDate() = default;

std::int64_t UserDate::offsetAt(Date date) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The false says that the date is UTC, not local time. If the lookup fails the offset is 0, so
    // the text shows UTC.
    mZone->getOffset(static_cast<UDate>(date.time_since_epoch().count()), false, raw, dst, status);
    return U_SUCCESS(status) ? std::int64_t{raw} + dst : 0;
}

std::int64_t UserDate::offsetForLocal(std::int64_t localMillis) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    if (const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(mZone.get())) {
        // FORMER picks the offset before a clock change for times that are skipped or come twice.
        // If clocks go from +1 to +2 at 02:00, the skipped 02:30 is read with +1 and shows again
        // as 03:30; a repeated time means its first pass.
        basic->getOffsetFromLocal(static_cast<UDate>(localMillis), UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_FORMER, raw,
                                  dst, status);
        if (U_SUCCESS(status)) return std::int64_t{raw} + dst;
    }
    // A zone without transition data: the offset found at the standard-time guess.
    const std::int64_t guess = localMillis - mZone->getRawOffset();
    return offsetAt(Date{std::chrono::milliseconds{guess}});
}

String UserDate::formatDateTime(Date date) const {
    return formatLocal(date.time_since_epoch().count() + offsetAt(date), true);
}

String UserDate::formatDay(Date date) const {
    return formatLocal(date.time_since_epoch().count() + offsetAt(date), false);
}

std::optional<Date> UserDate::parseDateTime(const String& text) const {
    if (text.isNull()) return std::nullopt;
    return parseDateTime(text.view());
}

std::optional<Date> UserDate::parseDateTime(std::u16string_view view) const {
    const auto wall = PlainDateTime::read(view);
    if (!wall) return std::nullopt;
    const std::int64_t localMillis = wall->time_since_epoch().count() * 1000LL;
    return Date{std::chrono::milliseconds{localMillis - offsetForLocal(localMillis)}};
}

std::int64_t UserDate::localDayNumber(Date date) const {
    return floorDiv(date.time_since_epoch().count() + offsetAt(date), kMillisPerDay);
}

Date UserDate::startOfDay(Date date) const {
    const std::int64_t localMidnight = localDayNumber(date) * kMillisPerDay;
    // The offset is looked up anew for midnight, as the clock may have changed between then and
    // the given time.
    return Date{std::chrono::milliseconds{localMidnight - offsetForLocal(localMidnight)}};
}

// Counts midnights passed, not spans of 24 hours: 23:59 to 00:01 is one day, and so is a day
// shortened by a clock change. A reversed order gives 0.
std::int64_t UserDate::calendarDaysSince(Date from, Date to) const {
    const std::int64_t days = localDayNumber(to) - localDayNumber(from);
    return days < 0 ? 0 : days;
}

// For many dates, one kept instance saves the zone lookup that each of these static calls repeats.
String UserDate::format(Date date) { return UserDate().formatDateTime(date); }

String UserDate::day(Date date) { return UserDate().formatDay(date); }

std::optional<Date> UserDate::parse(const String& text) { return UserDate().parseDateTime(text); }

std::int64_t UserDate::daysSince(Date from, Date to) { return UserDate().calendarDaysSince(from, to); }

} // namespace common
