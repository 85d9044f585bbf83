/*
 * Converts between points in time and the fixed-place date text by hand, without locale or time
 * zone functions. Both parse overloads share one template that works on UTF-16 units or UTF-8
 * bytes, built on two bounds-checked helpers, so a short or foreign text ends as no date instead
 * of a read past the end.
 */
#include "app/DB/DBDateFormat.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace app {

namespace {

using namespace std::chrono;

/// The value of `count` ASCII digits at `position`; -1 when any of them is not a digit. The
/// text is UTF-16 code units or UTF-8 bytes: the form is ASCII, and no unit of another
/// character is a digit or a separator in either.
template <typename Text>
int dbDateDigits(Text text, int position, int count) {
    if (position < 0 || static_cast<std::size_t>(position + count) > text.size()) return -1;
    int value = 0;
    for (int i = position; i < position + count; ++i) {
        const auto c = text[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// False past the end, so optional characters can be probed without checking the length first.
template <typename Text>
bool dbDateCharIs(Text text, int position, char expected) {
    return static_cast<std::size_t>(position) < text.size() &&
           text[static_cast<std::size_t>(position)] == static_cast<typename Text::value_type>(expected);
}

template <typename Text>
std::optional<common::Date> parseDbDate(Text text) {
    // yyyy-MM-dd?HH:mm:ss: 19 characters at fixed places.
    const int yearValue = dbDateDigits(text, 0, 4);
    const int monthValue = dbDateDigits(text, 5, 2);
    const int dayValue = dbDateDigits(text, 8, 2);
    const int hour = dbDateDigits(text, 11, 2);
    const int minute = dbDateDigits(text, 14, 2);
    const int second = dbDateDigits(text, 17, 2);
    // A text that is too short fails here too: "2024-03-05" has no position 11, so its hour is -1.
    if (yearValue < 0 || monthValue < 0 || dayValue < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
    if (!dbDateCharIs(text, 4, '-') || !dbDateCharIs(text, 7, '-') || !dbDateCharIs(text, 13, ':') ||
        !dbDateCharIs(text, 16, ':')) {
        return std::nullopt;
    }
    if (!dbDateCharIs(text, 10, 'T') && !dbDateCharIs(text, 10, ' ')) return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const year_month_day ymd{year{yearValue}, month{static_cast<unsigned>(monthValue)},
                             day{static_cast<unsigned>(dayValue)}};
    // Rejects days the calendar lacks, such as 2023-02-29.
    if (!ymd.ok()) return std::nullopt;

    int position = 19;
    int millis = 0;
    if (dbDateCharIs(text, position, '.')) {
        ++position;
        int digits = 0;
        // Digits after the third are skipped, not rounded: ".1239" gives 123. A tenth digit stays
        // unread and fails the length check below.
        while (digits < 9 && dbDateDigits(text, position, 1) >= 0) {
            if (digits < 3) millis = millis * 10 + dbDateDigits(text, position, 1);
            ++digits;
            ++position;
        }
        if (digits == 0) return std::nullopt;
        // Scales short fractions: ".5" is read as 5, then becomes 50 and 500 milliseconds.
        for (int missing = digits; missing < 3; ++missing) millis *= 10;
    }
    if (dbDateCharIs(text, position, 'Z')) ++position;
    if (static_cast<std::size_t>(position) != text.size()) return std::nullopt;
    return common::Date{sys_days{ymd} + hours{hour} + minutes{minute} + seconds{second} + milliseconds{millis}};
}

}  // namespace

common::String DBDateFormat::format(common::Date date) {
    // Rounding down, not towards zero, keeps the time of day from being negative before 1970: one
    // millisecond before the epoch gives 1969-12-31T23:59:59.999.
    const auto day = floor<days>(date);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> time{date - day};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%03d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return common::String::fromAscii(buffer);
}

std::optional<common::Date> DBDateFormat::parse(const common::String& text) { return parseDbDate(text.view()); }

std::optional<common::Date> DBDateFormat::parse(std::string_view utf8) { return parseDbDate(utf8); }

common::Date DBDateFormat::toWholeSecond(common::Date date) {
    // Floor again matters before 1970: -1500 ms becomes -2000 ms, where a plain cast to seconds
    // would give -1000.
    return time_point_cast<milliseconds>(floor<seconds>(date));
}

}  // namespace app
