/*
 * Checks a time of day as an hour and minute without a date: reading it from text, comparing,
 * stepping by minutes around midnight and taking the current time. Most tests use fixed values and
 * need no ICU defaults. The test of the current time pins a zone and compares with a separate
 * calculation from the UTC clock.
 */
#include "common/dates/TimeOfDay.h"

#include "common/tests/dates/DateTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <ostream>

using common::String;
using common::TimeOfDay;

namespace {

class TimeOfDayTest : public testing_dates::PinnedIcuDefaults {};

TimeOfDay utcNowPlus(std::chrono::minutes offset) {
    using namespace std::chrono;
    // The offset is added before the day is split off, so the result wraps by itself: 20:00 UTC
    // plus 5:30 gives 01:30 of the next day.
    auto now = floor<minutes>(system_clock::now()) + offset;
    auto sinceMidnight = now - floor<days>(now);
    return TimeOfDay(static_cast<int>(duration_cast<hours>(sinceMidnight).count()),
                     static_cast<int>((duration_cast<minutes>(sinceMidnight) % 60).count()));
}

} // namespace

TEST(TimeOfDayTextTest, FirstTwoDigitPairIsReadAndCapped) {
    struct Case {
        String text;
        TimeOfDay expected;
    };
    // Hour and minute are capped separately, so 24:60 becomes 23:59 and does not roll over. In
    // "123:456" the match is "23:45". Where nothing usable is found the result is 0:00, and a
    // first match in other digits is not passed over for a later one.
    const Case cases[] = {
        {u"07:30", {7, 30}},
        {u"Remind me at 21:05 every day", {21, 5}},
        {u"7:30", {0, 0}}, // one-digit hour
        {u"24:60", {23, 59}},
        {u"99:99", {23, 59}},
        {u"123:456", {23, 45}}, // the first match may start inside a longer number
        {u"10:15 or 11:20", {10, 15}},
        {u"", {0, 0}},
        {u" \t\n", {0, 0}},
        {String(), {0, 0}},
        {u"noon", {0, 0}},
        // Digits of other scripts match the pattern but are not read as numbers.
        {u"\u0660\u0667:\u0663\u0660", {0, 0}},
        {u"\u0661\u0662:\u0663\u0660 then 07:30", {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeOfDay(c.text), c.expected) << c.text;
    }
}

TEST(TimeOfDayArithmeticTest, CompareAndMinutesUntilAroundTheClock) {
    struct Case {
        TimeOfDay from, to;
        int compare;
        int minutesUntil;
    };
    // compareTo looks at the position within one day, while minutesUntil always counts forward.
    // From 23:30 to 0:15 the comparison gives 1, yet only 45 minutes pass; from 8:01 to 8:00 it
    // takes 1439, a day less one minute.
    const Case cases[] = {
        {{23, 30}, {0, 15}, 1, 45},
        {{8, 0}, {8, 0}, 0, 0},
        {{8, 1}, {8, 0}, 1, 1439},
        {{8, 0}, {8, 1}, -1, 1},
        {{7, 59}, {8, 0}, -1, 1},
        {{0, 0}, {23, 59}, -1, 1439},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.from.compareTo(c.to), c.compare) << testing::PrintToString(c.from);
        EXPECT_EQ(c.from.isBefore(c.to), c.compare < 0);
        EXPECT_EQ(c.from.isAfter(c.to), c.compare > 0);
        EXPECT_EQ(c.from.minutesUntil(c.to), c.minutesUntil)
            << testing::PrintToString(c.from) << " to " << testing::PrintToString(c.to);
    }
}

TEST(TimeOfDayArithmeticTest, AddMinutesWrapsBothWays) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        TimeOfDay start;
        int count;
        TimeOfDay expected;
    };
    // The total is reduced modulo 1440, with negative remainders lifted into range. 0:30 minus
    // 1500 minutes is -1470, which leaves -30 and so 23:30. 25:70 is 1570 minutes, which leaves
    // 130, or 2:10. The largest int leaves 127, or 2:07, and the smallest leaves -128, which
    // becomes 1312, or 21:52.
    const Case cases[] = {
        {{23, 59}, 1, {0, 0}},
        {{0, 0}, -1, {23, 59}},
        {{0, 30}, -1500, {23, 30}},
        {{10, 0}, 1440 * 3 + 5, {10, 5}},
        {{10, 0}, 0, {10, 0}},
        {{25, 70}, 0, {2, 10}}, // values stored by the setters are brought into range
        {{0, 0}, kMax, {kMax % 1440 / 60, kMax % 60}},
        {{0, 0}, kMin, {(1440 + kMin % 1440) / 60, (1440 + kMin % 1440) % 60}},
    };
    for (const auto& c : cases) {
        // addMinutes changes the object itself, so a copy keeps the start value for the failure
        // message.
        TimeOfDay time = c.start;
        time.addMinutes(c.count);
        EXPECT_EQ(time, c.expected) << testing::PrintToString(c.start) << " + " << c.count;
    }
}

TEST(TimeOfDayArithmeticTest, SettersStoreAnyValue) {
    TimeOfDay time(5, 6);
    time.setHour(30);
    time.setMinute(-1);
    EXPECT_EQ(time.getHour(), 30);
    EXPECT_EQ(time.getMinute(), -1);
}

TEST_F(TimeOfDayTest, NowIsTheDeviceZoneClock) {
    // The half-hour offset also tests the minutes, which a zone with whole hours would leave equal
    // to UTC.
    pin("Asia/Kolkata", "en_IN"); // UTC+5:30 all year
    const auto offset = std::chrono::minutes(5 * 60 + 30);
    const TimeOfDay before = utcNowPlus(offset);
    // The default constructor reads the clock. Readings before and after it allow for a minute
    // that changes in between.
    const TimeOfDay now;
    const TimeOfDay after = utcNowPlus(offset);
    EXPECT_TRUE(now == before || now == after) << testing::PrintToString(now);
}
