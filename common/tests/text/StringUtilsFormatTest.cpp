/*
 * Checks how StringUtils turns numbers, file sizes and durations into text, how it reads seconds,
 * and how it compares version numbers. Many of these results depend on ICU's default locale, which
 * is state shared by the whole process, so a fixture sets it to en_US before a test and puts the
 * former one back afterwards. Tests of other locales switch it again in their own body and rely on
 * the same clean-up. The expected texts show where rounding, clamping and local digits apply.
 */
#include "common/text/StringUtils.h"

#include "common/text/Exceptions.h"
#include "common/text/Regex.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <cmath>
#include <cstdint>
#include <limits>

using common::InvalidArgumentException;
using common::NullPointerException;
using common::Regex;
using common::String;
using common::StringUtils;

namespace {

// Pins the default locale, on which most of the formatting depends, and restores it afterwards.
class StringUtilsFormatTest : public ::testing::Test {
protected:
    // The former locale has to be saved before the switch; in the reverse order TearDown would
    // restore en_US and later tests in the process would inherit it.
    void SetUp() override {
        mSavedLocale = icu::Locale::getDefault();
        setDefaultLocale("en_US");
    }
    // GoogleTest calls this even if an assertion in the test body failed, so a test that changed
    // the locale need not reset it.
    void TearDown() override { setDefaultLocale(mSavedLocale.getName()); }

    // ASSERT_TRUE needs a function returning void, and its failure leaves only this helper. During
    // SetUp such a failure makes GoogleTest skip the test body; when called from a test body, the
    // remaining statements there still run.
    static void setDefaultLocale(const char* name) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(name), status);
        ASSERT_TRUE(U_SUCCESS(status)) << name;
    }

private:
    icu::Locale mSavedLocale;
};

// The expected value is the exact result -1, 0 or 1, not just its sign, because the test compares
// it for equality and negates it for the swapped call.
struct VersionCase {
    String first;
    String second;
    int expected;
};

constexpr std::int64_t kKilobyte = 1024;
// The product is 1024 to the fifth power, or 2 to the 50th. It relies on the 64-bit type of
// kKilobyte, as int arithmetic would overflow at the fourth factor.
constexpr std::int64_t kPetabyte = kKilobyte * kKilobyte * kKilobyte * kKilobyte * kKilobyte;

} // namespace

// The width is a minimum: longer texts are never cut, and a width of zero or less adds nothing.
// The number is turned into text first, so -5 is two characters long and gets one zero in front of
// its sign.
TEST_F(StringUtilsFormatTest, Padding) {
    EXPECT_EQ(StringUtils::padWithInitialZeros(7, 3), u"007");
    EXPECT_EQ(StringUtils::padWithInitialZeros(1234, 3), u"1234");
    EXPECT_EQ(StringUtils::padWithInitialZeros(-5, 3), u"0-5");  // the sign is not treated specially
    EXPECT_EQ(StringUtils::padWithInitialZeros(u"xy", 4), u"00xy");
    EXPECT_EQ(StringUtils::padWithInitialZeros(u"xy", -1), u"xy");
    EXPECT_EQ(StringUtils::padWithTrailingSpaces(u"ab", 4), u"ab  ");
    EXPECT_EQ(StringUtils::padWithTrailingSpaces(u"abcd", 2), u"abcd");
    EXPECT_EQ(StringUtils::spaces(4), u"    ");
    EXPECT_EQ(StringUtils::spaces(0), u"");
    EXPECT_EQ(StringUtils::spaces(-3), u"");
    EXPECT_THROW(StringUtils::padWithInitialZeros(String(), 3), NullPointerException);
    EXPECT_THROW(StringUtils::padWithTrailingSpaces(String(), 3), NullPointerException);
}

// Groups are counted from the left and the sign of the size is ignored, so -2 works like 2. The
// smallest int has no positive counterpart in int, which makes it the edge case for taking the
// magnitude. A size of 0 throws for "ab", but texts of fewer than two characters come back before
// the size matters.
TEST_F(StringUtilsFormatTest, SpaceOutCharacters) {
    EXPECT_EQ(StringUtils::spaceOutCharacters(u"abcdefg", 3), u"abc def g");
    EXPECT_EQ(StringUtils::spaceOutCharacters(u"uvwxyz", 2), u"uv wx yz");
    EXPECT_EQ(StringUtils::spaceOutCharacters(u"abcde", -2), u"ab cd e");
    EXPECT_EQ(StringUtils::spaceOutCharacters(u"abc", std::numeric_limits<int>::min()), u"abc");
    EXPECT_EQ(StringUtils::spaceOutCharacters(u"x", 0), u"x");
    EXPECT_EQ(StringUtils::spaceOutCharacters(u"", 0), u"");
    EXPECT_THROW(StringUtils::spaceOutCharacters(u"ab", 0), InvalidArgumentException);
    EXPECT_THROW(StringUtils::spaceOutCharacters(String(), 2), NullPointerException);
}

TEST_F(StringUtilsFormatTest, FormatDoubleRoundsFractionsHalfUpFromTheShortestForm) {
    struct Case {
        double value;
        int decimals;
        String expected;
    };
    // Rounding works on the shortest decimal text that identifies the double, and halves go away
    // from zero: -2.5 gives -3. That text also explains the row with 20 decimals, where 0.1 is
    // filled up with zeros instead of showing the digits of its binary value. A negative value
    // that rounds to zero keeps its sign, as in "-0.00".
    const Case cases[] = {
        {2.5, 2, u"2.50"},
        {0.125, 2, u"0.13"},   // printf would give 0.12
        {1.005, 2, u"1.01"},   // the double lies below 1.005; its shortest form does not
        {-0.125, 2, u"-0.13"},
        {9.995, 2, u"10.00"},
        {0.5, 0, u"1"},
        {-2.5, 0, u"-3"},
        {0.1, 20, u"0.10000000000000000000"},
        {1e-7, 3, u"0.000"},
        {123456.75, 1, u"123456.8"},
        {-0.001, 2, u"-0.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::formatDouble(c.value, c.decimals), c.expected) << c.value;
}

// Differs from formatDouble in that 1.0 becomes "1.00" instead of "1", and 1e20 is written in full
// instead of being clamped to 64 bits. Negative zero loses its sign here.
TEST_F(StringUtilsFormatTest, FixedDecimalsWriteWholeValuesWithDecimalsToo) {
    const std::pair<double, const char16_t*> twoDecimals[] = {
        {1.0, u"1.00"}, {0.2, u"0.20"}, {2.675, u"2.68"}, {0.125, u"0.13"}, {-0.0, u"0.00"}, {-3.0, u"-3.00"},
        {1e20, u"100000000000000000000.00"},
    };
    for (const auto& [value, text] : twoDecimals) EXPECT_EQ(StringUtils::formatFixedDecimals(value, 2), String(text)) << value;
    EXPECT_EQ(StringUtils::formatFixedDecimals(12.5, 0), u"13");
    EXPECT_EQ(StringUtils::formatFixedDecimals(49.4, 0), u"49");
    EXPECT_EQ(StringUtils::formatFixedDecimals(std::numeric_limits<double>::infinity(), 2), u"Infinity");
    EXPECT_THROW(StringUtils::formatFixedDecimals(1.0, -1), common::InvalidArgumentException);
}

// A whole value is written as a 64-bit integer, so 1e20 ends at the largest such number and -1e20
// at the smallest. NaN and the infinities get words instead.
TEST_F(StringUtilsFormatTest, FormatDoubleWritesWholeValuesWithoutDecimals) {
    EXPECT_EQ(StringUtils::formatDouble(3.0, 2), u"3");
    EXPECT_EQ(StringUtils::formatDouble(-0.0, 2), u"0");
    EXPECT_EQ(StringUtils::formatDouble(1234567.0, 2), u"1234567");  // no grouping
    EXPECT_EQ(StringUtils::formatDouble(1e20, 1), u"9223372036854775807");
    EXPECT_EQ(StringUtils::formatDouble(-1e20, 1), u"-9223372036854775808");
    EXPECT_EQ(StringUtils::formatDouble(std::nan(""), 2), u"NaN");
    EXPECT_EQ(StringUtils::formatDouble(INFINITY, 2), u"Infinity");
    EXPECT_EQ(StringUtils::formatDouble(-INFINITY, 2), u"-Infinity");
    EXPECT_THROW(StringUtils::formatDouble(1.5, -1), InvalidArgumentException);
}

TEST_F(StringUtilsFormatTest, FormatDoubleUsesTheLocaleOnlyForWholeValues) {
    setDefaultLocale("fa_IR");  // Persian digits
    EXPECT_EQ(StringUtils::formatDouble(30.0, 2), u"\u06F3\u06F0");
    EXPECT_EQ(StringUtils::formatDouble(2.5, 2), u"2.50");
}

TEST_F(StringUtilsFormatTest, FileSize) {
    struct Case {
        std::int64_t bytes;
        String expected;
    };
    // The unit is chosen before rounding: 1048575 bytes are 1023.999 KB, which rounds to "1,024
    // KB" and does not move on to MB. With one decimal and halves to even, 1.25 becomes 1.2 but
    // 1.75 becomes 1.8. Zero and negative sizes give "0" without a unit.
    const Case cases[] = {
        {0, u"0"},
        {-5, u"0"},
        {1, u"1 B"},
        {1023, u"1,023 B"},
        {1024, u"1 KB"},
        {1536, u"1.5 KB"},
        {1280, u"1.2 KB"},  // 1.25 rounds half to even
        {1792, u"1.8 KB"},
        {1048575, u"1,024 KB"},
        {1048576, u"1 MB"},
        {1099511627776, u"1 TB"},
        {kPetabyte - 1, u"1 PB"},  // the unit index reaches 5 here already
        {kPetabyte * 3 / 2, u"1.5 PB"},
        {std::numeric_limits<std::int64_t>::max(), u"8 EB"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::getFileSizeAsString(c.bytes), c.expected) << c.bytes;
}

// Division drops the remainder, so 2047 bytes are 1 KB, but a size from 1 to 1023 is raised to 1
// KB so that a non-empty file does not read as empty. Negative sizes count as 0.
TEST_F(StringUtilsFormatTest, FileSizeInKb) {
    struct Case {
        std::int64_t bytes;
        String expected;
    };
    const Case cases[] = {
        {0, u"0 KB"}, {-1, u"0 KB"}, {1, u"1 KB"}, {1023, u"1 KB"}, {1024, u"1 KB"},
        {2047, u"1 KB"}, {2048, u"2 KB"}, {1234 * kKilobyte + 1023, u"1,234 KB"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::getFileSizeAsStringInKb(c.bytes), c.expected) << c.bytes;
}

TEST_F(StringUtilsFormatTest, FileSizesFollowTheDefaultLocale) {
    setDefaultLocale("de_DE");
    EXPECT_EQ(StringUtils::getFileSizeAsString(1536), u"1,5 KB");
    EXPECT_EQ(StringUtils::getFileSizeAsString(1023), u"1.023 B");
    EXPECT_EQ(StringUtils::getFileSizeAsStringInKb(1234 * kKilobyte), u"1.234 KB");
}

TEST_F(StringUtilsFormatTest, MillisecondsFromSecondsString) {
    struct Case {
        String text;
        int expected;
    };
    // The value is multiplied by 1000 and rounded, so 0.0005 gives 0.5 and then 1, while -0.5 goes
    // up to 0. A comma may stand for the decimal point. Results outside int are clamped: 1e10
    // seconds would be 1e13 milliseconds. Text that is no number gives 0, just like a real zero;
    // only null throws.
    const Case cases[] = {
        {u"1,5", 1500},
        {u"0.0005", 1},
        {u"-0.0005", 0},       // halves go upward
        {u"12.3456", 12346},
        {u" 2.5\t", 2500},
        {u"2.5f", 2500},
        {u"+1.", 1000},
        {u".5", 500},
        {u"1e3", 1000000},
        {u"0x1p1", 2000},
        {u"1e10", std::numeric_limits<int>::max()},
        {u"-1e10", std::numeric_limits<int>::min()},
        {u"Infinity", std::numeric_limits<int>::max()},
        {u"NaN", 0},
        {u"", 0},
        {u" ", 0},
        {u"abc", 0},
        {u"1.5.5", 0},
        {u"1e", 0},
        {u"0x1", 0},           // a hexadecimal number needs its exponent
        {u"inf", 0},
        {u"\u0661", 0},        // ASCII digits only
        {u"1 000", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::getMillisecondsFromSecondsString(c.text), c.expected) << c.text;
    EXPECT_THROW(StringUtils::getMillisecondsFromSecondsString(String()), NullPointerException);
}

// Milliseconds are cut to whole seconds, never rounded: 59999 gives 59. The largest int is 2147483
// seconds, which is 596 hours, 31 minutes and 23 seconds. Division truncates toward zero, so -61
// seconds split into -1 minute and -1 second, each printed with its own sign.
TEST_F(StringUtilsFormatTest, Durations) {
    EXPECT_EQ(StringUtils::formatMillisecondsAsMinutesSeconds(0), u"00:00");
    EXPECT_EQ(StringUtils::formatMillisecondsAsMinutesSeconds(59999), u"00:59");
    EXPECT_EQ(StringUtils::formatMillisecondsAsMinutesSeconds(61000), u"01:01");
    EXPECT_EQ(StringUtils::formatMillisecondsAsMinutesSeconds(3700000), u"61:40");  // every minute shown
    EXPECT_EQ(StringUtils::formatMillisecondsAsMinutesSeconds(-61000), u"-1:-1");

    EXPECT_EQ(StringUtils::formatMillisecondsAsHoursMinutesSeconds(0), u"00:00:00");
    EXPECT_EQ(StringUtils::formatMillisecondsAsHoursMinutesSeconds(59999), u"00:00:59");
    EXPECT_EQ(StringUtils::formatMillisecondsAsHoursMinutesSeconds(3723000), u"01:02:03");
    EXPECT_EQ(StringUtils::formatMillisecondsAsHoursMinutesSeconds(360000000), u"100:00:00");
    EXPECT_EQ(StringUtils::formatMillisecondsAsHoursMinutesSeconds(std::numeric_limits<int>::max()), u"596:31:23");
    EXPECT_EQ(StringUtils::formatMillisecondsAsHoursMinutesSeconds(-1000), u"00:00:-1");
}

// The padding zeros follow the locale as well, so no ASCII digit is mixed into the Persian text.
TEST_F(StringUtilsFormatTest, DurationsUseTheLocaleDigits) {
    setDefaultLocale("fa_IR");
    EXPECT_EQ(StringUtils::formatMillisecondsAsMinutesSeconds(61000), u"\u06F0\u06F1:\u06F0\u06F1");
}

// Three numbers are compared one by one as integers, so 10 is greater than 9. A missing or empty
// part counts as 0, and anything after the third number, such as ".4" or "-beta", is ignored.
TEST_F(StringUtilsFormatTest, CompareVersions) {
    const VersionCase cases[] = {
        {u"1.10", u"1.9", 1},
        {u"1.9", u"1.10", -1},
        {u"2.0", u"2.0.0", 0},
        {u"1.2.3.4", u"1.2.3", 0},
        {u"1..2", u"1.0.2", 0},
        {u"", u"0", 0},
        {u"1.2.1", u"1.2.1-beta", 0},
        {u"1.2.0", u"1.2.1", -1},
        {u"V2.0", u"1.0", 1},             // a prefix before the number is skipped
        {u"version 1.2.1", u"v1.2.0", 1},
        {u"abc", u"1.0", -1},             // no number reads 0.0.0
        {u".5", u"0.4", 1},
        {u"99999999999", u"1", -1},       // too large for 32 bits counts 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::compareVersions(c.first, c.second), c.expected) << c.first << " vs " << c.second;
        // Swapping the arguments must flip the result; sorting by this function would otherwise be
        // unreliable.
        EXPECT_EQ(StringUtils::compareVersions(c.second, c.first), -c.expected) << c.second << " vs " << c.first;
    }
    EXPECT_THROW(StringUtils::compareVersions(String(), u"1"), NullPointerException);
    EXPECT_THROW(StringUtils::compareVersions(u"1", String()), NullPointerException);
}

// The pattern is searched for within the text, so the prefix "build " does no harm. If one text
// does not match a given pattern the result is 0, whereas the default pattern reads a text without
// a number as 0.0.0. A pattern must supply three groups, and one with two throws.
TEST_F(StringUtilsFormatTest, CompareVersionsWithACompiledPattern) {
    const Regex underscores = Regex::compile(u"v(\\d+)_(\\d+)_(\\d+)");
    EXPECT_EQ(StringUtils::compareVersions(u"v1_2_3", u"v1_2_4", underscores), -1);
    EXPECT_EQ(StringUtils::compareVersions(u"build v2_0_0", u"v1_9_9", underscores), 1);
    EXPECT_EQ(StringUtils::compareVersions(u"1.2.3", u"v1_2_4", underscores), 0);  // no match: equal
    EXPECT_EQ(StringUtils::compareVersions(u"1.10", u"1.9", Regex()), 1);         // default pattern
    EXPECT_THROW(StringUtils::compareVersions(u"1.2", u"1.3", Regex::compile(u"(\\d+)\\.(\\d+)")),
                 InvalidArgumentException);
}
