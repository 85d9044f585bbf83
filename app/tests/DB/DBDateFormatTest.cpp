// The dates of the reader's database: UTC text to the millisecond, read also in the forms
// other tools write, and nothing else.

#include "DB/DBDateFormat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>

namespace {

using app::DBDateFormat;
using common::String;
using namespace std::chrono;

// The parts go through sys_days, so no time zone or daylight rule enters. A date before 1970
// becomes a negative distance from the epoch: 1969-12-31 23:59:59.001 lies 999 ms before it.
common::Date utcMillis(int y, unsigned m, unsigned d, int hh, int mm, int ss, int ms) {
    return common::Date{sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss} +
                        milliseconds{ms}};
}

TEST(DBDateFormat, WritesUtcToTheMillisecond) {
    struct Case {
        common::Date date;
        const char16_t* text;
    };
    // The last row guards the sign: split by truncation, 999 ms before the epoch would give second
    // 0 and a negative fraction instead of 23:59:59 and .001.
    const Case cases[] = {
        {utcMillis(2024, 3, 5, 14, 7, 9, 123), u"2024-03-05T14:07:09.123"},
        {utcMillis(2028, 2, 29, 23, 59, 59, 999), u"2028-02-29T23:59:59.999"},
        {utcMillis(1970, 1, 1, 0, 0, 0, 0), u"1970-01-01T00:00:00.000"},
        {utcMillis(1969, 12, 31, 23, 59, 59, 1), u"1969-12-31T23:59:59.001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DBDateFormat::format(c.date), String(c.text));
        EXPECT_EQ(DBDateFormat::parse(c.text), c.date) << String(c.text);
    }
}

TEST(DBDateFormat, ReadsTheFormsOfOtherToolsAndRefusesTheRest) {
    const common::Date whole = utcMillis(2024, 3, 5, 14, 7, 9, 0);
    struct Case {
        const char16_t* text;
        std::optional<common::Date> expected;
    };
    // A fraction counts by its place, so ".5" is 500 ms and not 5, and digits past the third are
    // cut, not rounded. A day must exist in its year: 29 February is refused for 2023.
    const Case cases[] = {
        {u"2024-03-05T14:07:09", whole},
        {u"2024-03-05 14:07:09", whole},
        {u"2024-03-05T14:07:09Z", whole},
        {u"2024-03-05T14:07:09.5", whole + milliseconds{500}},
        {u"2024-03-05T14:07:09.123456789Z", whole + milliseconds{123}},
        {u"", std::nullopt},
        {u"2024-03-05", std::nullopt},
        {u"2024-02-30T00:00:00.000", std::nullopt},
        {u"2023-02-29T00:00:00.000", std::nullopt},
        {u"2024-03-05T24:00:00.000", std::nullopt},
        {u"2024-03-05T14:60:00.000", std::nullopt},
        {u"2024-03-05T14:07:09.", std::nullopt},
        {u"2024-03-05T14:07:09.123+01:00", std::nullopt},
        {u"2024-03-05T14:07:09.123 ", std::nullopt},
        {u"２０２４-03-05T14:07:09.123", std::nullopt},
        {u"2024/03/05T14:07:09.123", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DBDateFormat::parse(c.text), c.expected) << String(c.text);
        // The column's bytes read alike: a character outside ASCII is no digit there either.
        EXPECT_EQ(DBDateFormat::parse(std::string_view(String(c.text).toUtf8())), c.expected) << String(c.text);
    }
    // A default string_view has a null data pointer, so the empty case must be settled before a
    // character is read.
    EXPECT_EQ(DBDateFormat::parse(String()), std::nullopt);
    EXPECT_EQ(DBDateFormat::parse(std::string_view()), std::nullopt);
}

TEST(DBDateFormat, WholeSecondsAreCutTowardsThePast) {
    EXPECT_EQ(DBDateFormat::toWholeSecond(utcMillis(2024, 3, 5, 14, 7, 9, 999)), utcMillis(2024, 3, 5, 14, 7, 9, 0));
    // This instant is 500 ms before the epoch. Division towards zero would give
    // 1970-01-01T00:00:00, a later moment; flooring gives one full second before the epoch.
    EXPECT_EQ(DBDateFormat::toWholeSecond(utcMillis(1969, 12, 31, 23, 59, 59, 500)),
              utcMillis(1969, 12, 31, 23, 59, 59, 0));
}

}  // namespace
