#include "rizezivor/history/HistoryDateText.h"

#include "common/dates/PlainDateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace rizezivor {

namespace {

using namespace std::chrono;

constexpr int FirstPlainYear = 1900;
constexpr int LastPlainYear = 9999;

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
    const auto wall = common::PlainDateTime::read(text);
    if (!wall) return std::nullopt;
    const int yearValue = static_cast<int>(year_month_day{floor<days>(*wall)}.year());
    if (yearValue < FirstPlainYear || yearValue > LastPlainYear) return std::nullopt;
    const auto moment = momentOfLocalTime(*wall);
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
