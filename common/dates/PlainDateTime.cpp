/*
 * Reads a date and time from fixed positions, testing the shape first, then the ranges, then the
 * calendar day. No time zone is applied.
 */
#include "common/dates/PlainDateTime.h"

namespace common {

namespace {

/// The number of the digits at [begin, begin + width), or -1 when one is not an ASCII digit.
int readDigits(std::u16string_view text, std::size_t begin, std::size_t width) {
    int value = 0;
    for (std::size_t i = begin; i < begin + width; ++i) {
        const char16_t c = text[i];
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

std::optional<std::chrono::sys_seconds> PlainDateTime::read(std::u16string_view text) {
    using namespace std::chrono;
    // The length test must come first, as it keeps every index used below inside the text.
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':' ||
        text[16] != u':') {
        return std::nullopt;
    }
    const int yearValue = readDigits(text, 0, 4);
    const int monthValue = readDigits(text, 5, 2);
    const int dayValue = readDigits(text, 8, 2);
    const int hour = readDigits(text, 11, 2);
    const int minute = readDigits(text, 14, 2);
    const int second = readDigits(text, 17, 2);
    // The -1 for a non-digit fails these lower bounds too. Months and days that are too high are
    // left to the calendar test below.
    if (yearValue < 0 || monthValue < 1 || dayValue < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        return std::nullopt;
    }
    const year_month_day ymd{year{yearValue}, month{static_cast<unsigned>(monthValue)},
                             day{static_cast<unsigned>(dayValue)}};
    // Refuses days the month lacks: 2023-02-29 fails, 2024-02-29 passes.
    if (!ymd.ok()) return std::nullopt;
    // For example, "1970-01-02 00:00:10" gives 86,410 seconds.
    return sys_days{ymd} + hours{hour} + minutes{minute} + seconds{second};
}

} // namespace common
