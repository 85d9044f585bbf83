#include "rizezivor/history/HistoryDateText.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace rizezivor {

namespace {

using namespace std::chrono;

constexpr int FirstPlainYear = 1900;
constexpr int LastPlainYear = 9999;

/// The value of `count` ASCII digits at `position`; -1 when any of them is not a digit.
int historyDateDigits(std::u16string_view text, std::size_t position, std::size_t count) {
    int value = 0;
    for (std::size_t i = position; i < position + count; ++i) {
        if (text[i] < u'0' || text[i] > u'9') return -1;
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

/// The local time's fields at the moment; none when the C library cannot give them.
std::optional<std::tm> localFields(sys_seconds moment) {
    const std::time_t time = static_cast<std::time_t>(moment.time_since_epoch().count());
    std::tm fields{};
    if (!localtime_r(&time, &fields)) return std::nullopt;
    return fields;
}

std::optional<seconds> utcOffsetAt(sys_seconds moment) {
    const auto fields = localFields(moment);
    if (!fields) return std::nullopt;
    return seconds(fields->tm_gmtoff);
}

/// The one moment whose local time is `wall` (the fields counted as if they were UTC); none when
/// a clock change skips or repeats it. Clock changes are taken to be more than a day apart, so
/// the offsets a day before and a day after are the only ones the moment can have.
std::optional<sys_seconds> momentOfLocalTime(sys_seconds wall) {
    const auto before = utcOffsetAt(wall - days(1));
    const auto after = utcOffsetAt(wall + days(1));
    if (!before || !after) return std::nullopt;
    std::optional<sys_seconds> found;
    for (const seconds offset : {*before, *after}) {
        const sys_seconds candidate = wall - offset;
        if (utcOffsetAt(candidate) != offset) continue;
        if (found && *found != candidate) return std::nullopt;
        found = candidate;
    }
    return found;
}

} // namespace

std::optional<common::Date> HistoryDateText::read(std::u16string_view text) {
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':' ||
        text[16] != u':') {
        return std::nullopt;
    }
    const int yearValue = historyDateDigits(text, 0, 4);
    const int monthValue = historyDateDigits(text, 5, 2);
    const int dayValue = historyDateDigits(text, 8, 2);
    const int hour = historyDateDigits(text, 11, 2);
    const int minute = historyDateDigits(text, 14, 2);
    const int second = historyDateDigits(text, 17, 2);
    if (yearValue < FirstPlainYear || yearValue > LastPlainYear || monthValue < 0 || dayValue < 0 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    const year_month_day ymd{year{yearValue}, month{static_cast<unsigned>(monthValue)},
                             day{static_cast<unsigned>(dayValue)}};
    if (!ymd.ok()) return std::nullopt;
    const auto moment = momentOfLocalTime(sys_days{ymd} + hours{hour} + minutes{minute} + seconds{second});
    if (!moment) return std::nullopt;
    return time_point_cast<milliseconds>(*moment);
}

std::optional<common::String> HistoryDateText::write(common::Date date) {
    const auto fields = localFields(floor<seconds>(date));
    if (!fields) return std::nullopt;
    const int yearValue = fields->tm_year + 1900;
    if (yearValue < FirstPlainYear || yearValue > LastPlainYear) return std::nullopt;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", yearValue, fields->tm_mon + 1,
                  fields->tm_mday, fields->tm_hour, fields->tm_min, fields->tm_sec);
    return common::String::fromAscii(buffer);
}

} // namespace rizezivor
