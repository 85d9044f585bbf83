/*
 * Checks the date functions against moments written in UTC but judged by the calendar of the
 * pinned zone, so expected results often fall on another day than the UTC text suggests.
 * Table-driven tests cover day comparison, differences, month lengths and rounding with fixed
 * inputs. Tests that depend on the real clock take readings around the call or derive their
 * moments from local midnight. Some tests pin a second zone and locale to show that neither a
 * different default calendar nor other digits change the results.
 */
#include "common/dates/DateUtils.h"

#include "common/dates/YearMonthDay.h"
#include "common/tests/dates/DateTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

using common::Date;
using common::DateUtils;
using common::TimeUnit;
using testing_dates::utc;

namespace {

class DateUtilsTest : public testing_dates::PinnedIcuDefaults {};

// The calendar may compute its fields on demand, so get can fail and reports that through status.
// The check is non-fatal because a fatal one cannot be used in a function that returns a value.
int field(const icu::Calendar& calendar, UCalendarDateFields name) {
    UErrorCode status = U_ZERO_ERROR;
    int value = calendar.get(name, status);
    EXPECT_TRUE(U_SUCCESS(status));
    return value;
}

/// The point in time of local midnight starting the current day, in the pinned zone.
Date startOfToday() {
    // today() holds no time of day, so its calendar stands at the first moment of the local date.
    // getTime returns milliseconds since the epoch as a double, hence the cast before building the
    // Date.
    auto calendar = common::YearMonthDay::today().toCalendar();
    UErrorCode status = U_ZERO_ERROR;
    return Date(std::chrono::milliseconds(static_cast<int64_t>(calendar->getTime(status))));
}

} // namespace

TEST_F(DateUtilsTest, CalendarIsLenientGregorianInTheDeviceZone) {
    // 22:30 UTC in summer is 00:30 of the next day in Berlin.
    auto calendar = DateUtils::dateToCalendar(utc(2024, 7, 1, 22, 30));
    EXPECT_TRUE(calendar->isLenient());
    EXPECT_EQ(field(*calendar, UCAL_YEAR), 2024);
    EXPECT_EQ(field(*calendar, UCAL_MONTH), UCAL_JULY);
    EXPECT_EQ(field(*calendar, UCAL_DAY_OF_MONTH), 2);
    EXPECT_EQ(field(*calendar, UCAL_HOUR_OF_DAY), 0);
    EXPECT_EQ(field(*calendar, UCAL_MINUTE), 30);
}

TEST_F(DateUtilsTest, CalendarStaysGregorianWhenTheLocaleUsesAnotherCalendar) {
    pin("Asia/Bangkok", "th_TH"); // Buddhist calendar by default: 2024 would read 2567
    auto calendar = DateUtils::dateToCalendar(utc(2024, 6, 1, 12));
    EXPECT_EQ(field(*calendar, UCAL_YEAR), 2024);
    // If 2024 were taken as a Buddhist year it would mean 1481, which is not a leap year, and
    // February would have 28 days instead of 29.
    EXPECT_EQ(DateUtils::getDaysInMonth(2, 2024), 29);
}

TEST_F(DateUtilsTest, SameDayFollowsTheDeviceZoneNotUtc) {
    struct Case {
        Date first, second;
        bool same;
    };
    // Berlin is at UTC+1 on 10 March and at UTC+2 on 1 July, so the day changes at 23:00 UTC in
    // the first case and at 22:00 UTC in the third. The last case fails if the day of the year is
    // compared without the year.
    const Case cases[] = {
        {utc(2024, 3, 10, 22, 59), utc(2024, 3, 10, 23, 0), false}, // 23:59 and 00:00 in Berlin
        {utc(2024, 3, 10, 23, 0), utc(2024, 3, 11, 22, 59), true},  // both 11 March in Berlin
        {utc(2024, 7, 1, 21, 59), utc(2024, 7, 1, 22, 0), false},   // summer: midnight is 22:00 UTC
        {utc(2023, 7, 1, 12), utc(2024, 7, 1, 12), false},          // same day, other year
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateUtils::isSameDay(c.first, c.second), c.same)
            << c.first.time_since_epoch().count() << " " << c.second.time_since_epoch().count();
    }
}

TEST_F(DateUtilsTest, SameDayIgnoresLocaleDigitsAndCalendar) {
    // Whether Cairo is taken at UTC+2 or UTC+3, 01:00 and 20:00 UTC both fall on 5 May there. The
    // locale asks for Arabic digits and the Islamic calendar, which would upset a comparison that
    // relied on formatted text in a fixed form.
    pin("Africa/Cairo", "ar_EG@numbers=arab;calendar=islamic");
    EXPECT_TRUE(DateUtils::isSameDay(utc(2024, 5, 5, 1), utc(2024, 5, 5, 20)));
    EXPECT_FALSE(DateUtils::isSameDay(utc(2024, 5, 5, 1), utc(2024, 5, 6, 1)));
}

TEST_F(DateUtilsTest, YesterdayRelativeToAGivenNow) {
    struct Case {
        const char* what;
        Date date, now;
        bool yesterday;
    };
    // Berlin is UTC+1 in winter, UTC+2 in summer.
    const Case cases[] = {
        {"late last night", utc(2024, 5, 14, 21, 50), utc(2024, 5, 15, 8), true},
        {"last midnight", utc(2024, 5, 13, 22, 0), utc(2024, 5, 15, 8), true},
        {"early today", utc(2024, 5, 14, 22, 5), utc(2024, 5, 15, 8), false},
        {"two days ago, same time", utc(2024, 5, 13, 8), utc(2024, 5, 15, 8), false},
        {"new year: last day of the year before", utc(2024, 12, 31, 12), utc(2025, 1, 1, 9), true},
        {"new year: last day of the year before, late", utc(2024, 12, 31, 22, 59), utc(2025, 1, 1, 9), true},
        {"same day of year, previous year", utc(2023, 3, 3, 12), utc(2024, 3, 3, 12), false},
        {"day before a spring-forward day", utc(2024, 3, 30, 22, 30), utc(2024, 3, 31, 12), true},
        {"later than now", utc(2024, 5, 16, 8), utc(2024, 5, 15, 8), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateUtils::isYesterday(c.date, c.now), c.yesterday) << c.what;
    }
}

TEST_F(DateUtilsTest, TodayAndYesterdayAgainstTheClock) {
    const Date midnight = startOfToday();
    EXPECT_TRUE(DateUtils::isToday(DateUtils::getCurrentDate()));
    EXPECT_TRUE(DateUtils::isToday(midnight));
    EXPECT_FALSE(DateUtils::isToday(midnight - std::chrono::minutes(1)));
    EXPECT_TRUE(DateUtils::isYesterday(midnight - std::chrono::minutes(1)));
    // A local day lasts about 23 to 25 hours around a clock change, so 20 hours before midnight is
    // still yesterday, and 49 hours before midnight, used below, is certainly earlier than that.
    EXPECT_TRUE(DateUtils::isYesterday(midnight - std::chrono::hours(20)));
    EXPECT_FALSE(DateUtils::isYesterday(DateUtils::getCurrentDate()));
    EXPECT_FALSE(DateUtils::isYesterday(midnight - std::chrono::hours(49)));
}

TEST_F(DateUtilsTest, DifferenceTruncatesTowardZeroInCoarserUnits) {
    struct Case {
        Date first, second;
        TimeUnit unit;
        int64_t expected;
    };
    const Date ten = utc(2024, 5, 15, 10);
    const Date earlier = utc(2024, 5, 15, 9, 59, 30);
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // The result is second minus first, so an earlier second value gives a negative number. Minus
    // 30 seconds is 0 minutes, not -1, and minus 2:59:59.999 is -2 hours. In the first saturating
    // row the distance in milliseconds still fits exactly in 64 bits and the conversion to
    // nanoseconds exceeds the range; in the last row the subtraction itself does.
    const Case cases[] = {
        {ten, earlier, TimeUnit::MINUTES, 0},
        {ten, earlier, TimeUnit::SECONDS, -30},
        {ten, earlier, TimeUnit::MILLISECONDS, -30'000},
        {ten, earlier, TimeUnit::MICROSECONDS, -30'000'000},
        {ten, earlier, TimeUnit::NANOSECONDS, -30'000'000'000},
        {earlier, ten, TimeUnit::SECONDS, 30},
        {ten, utc(2024, 5, 17, 9, 59, 59, 999), TimeUnit::DAYS, 1},
        {ten, utc(2024, 5, 17, 10), TimeUnit::DAYS, 2},
        {ten, utc(2024, 5, 15, 7, 0, 0, 1), TimeUnit::HOURS, -2},
        // Finer units saturate instead of overflowing.
        {Date(std::chrono::milliseconds(kMin / 2)), Date(std::chrono::milliseconds(kMax / 2)),
         TimeUnit::NANOSECONDS, kMax},
        {Date(std::chrono::milliseconds(kMax)), Date(std::chrono::milliseconds(kMin)), TimeUnit::MILLISECONDS,
         kMin},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateUtils::getDateDifference(c.first, c.second, c.unit), c.expected)
            << "unit " << static_cast<int>(c.unit) << " from " << c.first.time_since_epoch().count();
    }
}

TEST_F(DateUtilsTest, DaysInMonthUsesGregorianLeapYearsAndRollsOver) {
    struct Case {
        int month, year, days;
    };
    // 1900 is divisible by 100 but not by 400, so it is no leap year, while 2000 is one. Months
    // outside 1 to 12 carry into the neighbouring year: month 14 of 2023 is February 2024 and has
    // 29 days.
    const Case cases[] = {
        {2, 2024, 29}, {2, 1900, 28}, {2, 2000, 29}, {2, 2023, 28}, {4, 2023, 30}, {12, 2023, 31},
        {13, 2023, 31}, // January 2024
        {14, 2023, 29}, // February 2024
        {0, 2024, 31},  // December 2023
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateUtils::getDaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
    }
}

TEST_F(DateUtilsTest, CurrentYearIsTheGregorianYearOfTheDeviceZone) {
    // Pinning UTC makes the local year equal the year that the chrono code below derives from UTC
    // days. The Thai locale would give a year 543 higher if its own calendar were used.
    pin("Etc/UTC", "th_TH");
    using namespace std::chrono;
    // The year is read before and after the call, so a new year that begins in between still
    // leaves one matching value.
    const auto before = year_month_day(floor<days>(system_clock::now())).year();
    const int year = DateUtils::getCurrentYear();
    const auto after = year_month_day(floor<days>(system_clock::now())).year();
    EXPECT_TRUE(year == static_cast<int>(before) || year == static_cast<int>(after)) << year;
}

TEST_F(DateUtilsTest, RoundsToTheNearestSecondHalfUp) {
    struct Case {
        Date date, expected;
    };
    // Exactly 500 ms goes up and 499 ms goes down. The 23:59:59.999 row shows that the carry runs
    // through minute and hour into the next day.
    const Case cases[] = {
        {utc(2024, 5, 15, 12, 0, 0, 499), utc(2024, 5, 15, 12)},
        {utc(2024, 5, 15, 12, 0, 0, 500), utc(2024, 5, 15, 12, 0, 1)},
        {utc(2024, 5, 15, 23, 59, 59, 999), utc(2024, 5, 16)},
        {utc(2024, 5, 15, 12), utc(2024, 5, 15, 12)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateUtils::roundToNearestSecond(c.date), c.expected) << c.date.time_since_epoch().count();
    }
    const Date before = DateUtils::getCurrentDate();
    const Date rounded = DateUtils::getCurrentDateToNearestSecond();
    const Date after = DateUtils::getCurrentDate();
    EXPECT_EQ(rounded.time_since_epoch().count() % 1000, 0);
    // Rounding moves a moment by at most 500 ms either way, so the result must lie within that
    // distance of the readings taken around the call.
    EXPECT_GE(rounded, before - std::chrono::milliseconds(500));
    EXPECT_LE(rounded, after + std::chrono::milliseconds(500));
}
