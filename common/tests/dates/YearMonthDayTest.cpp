/*
 * Checks a plain date value and its way to and from an ICU calendar. The value stores whatever it
 * is given; out-of-range months and days are carried over when it becomes a calendar at local
 * midnight. Because that midnight depends on the zone, the tests for day arithmetic and conversion
 * include dates where clocks change and a zone where one midnight is missing.
 */
#include "common/dates/YearMonthDay.h"

#include "common/dates/DateUtils.h"
#include "common/tests/dates/DateTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

using common::DateUtils;
using common::YearMonthDay;
using testing_dates::utc;

namespace {

class YearMonthDayTest : public testing_dates::PinnedIcuDefaults {};

// The calendar may still have to compute the field, so the status is checked before the value is
// relied on.
int calendarField(const icu::Calendar& calendar, UCalendarDateFields name) {
    UErrorCode status = U_ZERO_ERROR;
    int value = calendar.get(name, status);
    EXPECT_TRUE(U_SUCCESS(status));
    return value;
}

} // namespace

TEST_F(YearMonthDayTest, StoresValuesWithoutRangeTests) {
    YearMonthDay date(0, 13, -4);
    EXPECT_EQ(date.getYear(), 0);
    EXPECT_EQ(date.getMonth(), 13);
    EXPECT_EQ(date.getDay(), -4);
    // A year of 0 or below means that the date has no year, so hasYear does not look at whether
    // month and day are valid.
    EXPECT_FALSE(date.hasYear());
    EXPECT_FALSE(YearMonthDay(-1, 1, 1).hasYear());
    EXPECT_TRUE(YearMonthDay(1, 1, 1).hasYear());
    YearMonthDay copy(date);
    copy.setYear(2024);
    copy.setMonth(2);
    copy.setDay(29);
    EXPECT_EQ(copy, YearMonthDay(2024, 2, 29));
    EXPECT_EQ(date, YearMonthDay(0, 13, -4)); // the copy is independent
}

TEST_F(YearMonthDayTest, AddAndSubtractDaysRollOverMonthsAndYears) {
    struct Case {
        YearMonthDay start;
        int count;
        YearMonthDay added, subtracted;
    };
    // Days are calendar days, not spans of 24 hours. 27 October has 25 hours in Berlin, so
    // midnight plus 24 hours would still be 23:00 on the same date. Going back 366 days from 1
    // January 2024 passes the 365 days of 2023 and one more, giving 31 December 2022. A negative
    // count reverses the direction of both methods.
    const Case cases[] = {
        {{2024, 12, 31}, 1, {2025, 1, 1}, {2024, 12, 30}},
        {{2024, 3, 1}, 1, {2024, 3, 2}, {2024, 2, 29}},
        {{2023, 3, 1}, 1, {2023, 3, 2}, {2023, 2, 28}},
        {{2024, 1, 1}, 366, {2025, 1, 1}, {2022, 12, 31}},
        {{2024, 3, 30}, 1, {2024, 3, 31}, {2024, 3, 29}}, // clocks go forward on 31 March
        {{2024, 10, 27}, 1, {2024, 10, 28}, {2024, 10, 26}}, // and back on 27 October
        {{2024, 5, 15}, 0, {2024, 5, 15}, {2024, 5, 15}},
        {{2024, 5, 15}, -15, {2024, 4, 30}, {2024, 5, 30}},
    };
    for (const auto& c : cases) {
        const YearMonthDay before = c.start;
        EXPECT_EQ(c.start.addDays(c.count), c.added) << testing::PrintToString(c.start) << " + " << c.count;
        EXPECT_EQ(c.start.minusDays(c.count), c.subtracted) << testing::PrintToString(c.start) << " - " << c.count;
        // Both methods return a new date and must leave the one they are called on unchanged.
        EXPECT_EQ(c.start, before);
    }
}

TEST_F(YearMonthDayTest, DayArithmeticWhereMidnightDoesNotExist) {
    // Santiago moved its clocks from 24:00 to 01:00 on 7/8 September 2024.
    pin("America/Santiago", "es_CL");
    EXPECT_EQ(YearMonthDay(2024, 9, 7).addDays(1), YearMonthDay(2024, 9, 8));
    EXPECT_EQ(YearMonthDay(2024, 9, 8).addDays(1), YearMonthDay(2024, 9, 9));
    EXPECT_EQ(YearMonthDay(2024, 9, 9).minusDays(1), YearMonthDay(2024, 9, 8));
    // 8 September has no 00:00 in this zone, so its calendar has to stand at a later moment of the
    // same day. If it slipped back to 23:00, the round trip would give 7 September.
    EXPECT_EQ(YearMonthDay::fromCalendar(*YearMonthDay(2024, 9, 8).toCalendar()), YearMonthDay(2024, 9, 8));
}

TEST_F(YearMonthDayTest, ToCalendarIsLocalMidnightAndLenient) {
    auto calendar = YearMonthDay(2024, 7, 1).toCalendar();
    UErrorCode status = U_ZERO_ERROR;
    // UDate is a count of milliseconds since the epoch held as a double, the same unit as the Date
    // count, so the two can be compared directly.
    const UDate expected = static_cast<UDate>(utc(2024, 6, 30, 22).time_since_epoch().count()); // Berlin +2
    EXPECT_EQ(calendar->getTime(status), expected);
    EXPECT_EQ(calendarField(*calendar, UCAL_MILLISECOND), 0);

    struct Case {
        YearMonthDay given, expected;
    };
    // Day 0 is the last day of the month before and month 0 is December of the year before. 30
    // February 2024 is one day past the 29th, so it becomes 1 March.
    const Case cases[] = {
        {{2024, 13, 1}, {2025, 1, 1}},
        {{2024, 2, 30}, {2024, 3, 1}},
        {{2023, 2, 29}, {2023, 3, 1}},
        {{2024, 1, 0}, {2023, 12, 31}},
        {{2024, 0, 15}, {2023, 12, 15}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(YearMonthDay::fromCalendar(*c.given.toCalendar()), c.expected) << testing::PrintToString(c.given);
    }
}

TEST_F(YearMonthDayTest, FromCalendarCountsMonthsFromOneInTheDeviceZone) {
    // 23:30 UTC on 31 December is already New Year's Day in Berlin.
    EXPECT_EQ(YearMonthDay::fromCalendar(*DateUtils::dateToCalendar(utc(2024, 12, 31, 23, 30))),
              YearMonthDay(2025, 1, 1));
    // 12:00 UTC is 19:00 in Bangkok, so the date stays 1 June and the year is the part under test:
    // 2567 would appear if the locale's calendar were used.
    pin("Asia/Bangkok", "th_TH"); // a Buddhist-calendar locale still gives Gregorian years
    EXPECT_EQ(YearMonthDay::fromCalendar(*DateUtils::dateToCalendar(utc(2024, 6, 1, 12))), YearMonthDay(2024, 6, 1));
    // Today's date goes through a calendar and back to a moment, which must still count as today
    // in the pinned zone.
    auto todayAtMidnight = YearMonthDay::today().toCalendar();
    UErrorCode status = U_ZERO_ERROR;
    const auto millis = static_cast<int64_t>(todayAtMidnight->getTime(status));
    EXPECT_TRUE(DateUtils::isToday(common::Date(std::chrono::milliseconds(millis))));
}

TEST_F(YearMonthDayTest, ExtremeCountsDoNotOverflow) {
    // Far outside any useful range the calendar's answer is not meaningful, but negating the
    // smallest count or adding the largest must not overflow (the sanitizers check this).
    const YearMonthDay start(2024, 1, 1);
    // The smallest int has no positive counterpart in int, so minusDays cannot simply negate its
    // count in that type. The results are discarded because running the calls is the test.
    for (int count : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        (void)start.addDays(count);
        (void)start.minusDays(count);
    }
    // Around 273 years is still a meaningful range, so here subtracting a negative count has to
    // equal adding the positive one.
    EXPECT_EQ(start.minusDays(-100'000), start.addDays(100'000));
}
