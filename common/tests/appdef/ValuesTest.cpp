/*
 * Checks how a Values store turns text into booleans, integers and floats and back again. Most
 * reading tests put raw text under one shared key and read it through a typed getter, with a
 * default that shows whether the text was parsed or refused. The writing tests go the other way: a
 * typed put, then the stored text or the value read back. Blank, missing and malformed input is
 * covered per type, because the getters treat it differently.
 */
#include "common/appdef/Values.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

using common::String;

namespace {

// Tests that put several values in turn under this key rely on each put replacing the one before.
const String kKey(u"key");

// Stores raw text, so the getters also meet texts such as "TRUE" or " 5" that a typed put would
// not write. Each call builds a new store, so no case sees the text of another.
common::Values holding(const char16_t* text) {
    common::Values values;
    values.putString(kKey, String(text));
    return values;
}

} // namespace

TEST(ValuesTest, BooleanIsTrueOnlyForExactTrueAndDefaultsWhenBlank) {
    struct Case {
        const char16_t* stored;
        bool defaultValue;
        bool expected;
    };
    // A blank text counts as missing and gives the default, but any other text that is not exactly
    // "true" gives false, even when the default is true: "TRUE" with default true reads as false.
    const Case cases[] = {
        {u"true", false, true},   {u"false", true, false}, {u"TRUE", true, false},
        {u"1", true, false},      {u" true", true, false}, {u"   ", true, true},
        {u"", false, false},      {u"", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(holding(c.stored).getBoolean(kKey, c.defaultValue), c.expected)
            << String(c.stored) << " default " << c.defaultValue;
    }
    common::Values values;
    EXPECT_TRUE(values.getBoolean(kKey, true)); // missing
    values.putBoolean(kKey, true);
    EXPECT_EQ(values.getString(kKey, String()), u"true");
    EXPECT_TRUE(values.getBoolean(kKey, false));
}

TEST(ValuesTest, IntegerReadsDecimalTextAndFallsBackOnAnythingElse) {
    struct Case {
        const char16_t* stored;
        std::int32_t expected;
    };
    // The text is not trimmed, so " 5" gives the default although getFloat accepts " 2.5 ".
    // 2147483648 is one above the largest 32-bit value and falls back instead of wrapping.
    const Case cases[] = {
        {u"42", 42},
        {u"-3", -3},
        {u"+7", 7},
        {u"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {u"2147483647", std::numeric_limits<std::int32_t>::max()},
        {u"\u0661\u0662", 12}, // Arabic-Indic digits
        // Digits are read per code unit, as StringUtils::parseToInt does: a digit outside the
        // basic plane (a surrogate pair) is not one.
        {u"\U0001D7CF", -1},
        // Not an integer: the default, never an error.
        {u"2147483648", -1},
        {u"12abc", -1},
        {u"seven", -1},
        {u"1.5", -1},
        {u" 5", -1},
        {u"-", -1},
        {u"   ", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(holding(c.stored).getInteger(kKey, -1), c.expected) << String(c.stored);
    }
    common::Values values;
    EXPECT_EQ(values.getInteger(kKey, 9), 9); // missing
    values.putInteger(kKey, -3);
    EXPECT_EQ(values.getString(kKey, String()), u"-3");
    EXPECT_EQ(values.getInteger(kKey, 0), -3);
}

TEST(ValuesTest, FloatReadsNumbersAndFallsBackOnAnythingElse) {
    struct Case {
        const char16_t* stored;
        float expected;
    };
    // Outer spaces and a single trailing f are accepted. A hexadecimal number needs its binary
    // exponent: 0x1.8p1 is 1.5 times 2, so 3, while 0x1.8 gives the default. A value too small for
    // a float becomes 0, not the default.
    const Case cases[] = {
        {u"1.5", 1.5f},   {u" 2.5 ", 2.5f}, {u"1e3", 1000.0f},   {u"2.5f", 2.5f},
        {u"-.5", -0.5f},  {u"3.", 3.0f},    {u"0x1.8p1", 3.0f},  {u"1e-50", 0.0f},
        {u"word", 9.0f},  {u"2,5", 9.0f},   {u"1e", 9.0f},       {u".", 9.0f},
        {u"inf", 9.0f},   {u"", 9.0f},      {u"0x1.8", 9.0f},    {u"1.5ff", 9.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(holding(c.stored).getFloat(kKey, 9.0f), c.expected) << String(c.stored);
    }
    // Too large a number is still a number: it reads as infinity instead of falling back.
    EXPECT_EQ(holding(u"1e40").getFloat(kKey, 0), std::numeric_limits<float>::infinity());
    EXPECT_EQ(holding(u"-Infinity").getFloat(kKey, 0), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(holding(u"NaN").getFloat(kKey, 0)));
    EXPECT_EQ(common::Values().getFloat(kKey, 4.0f), 4.0f); // missing
}

TEST(ValuesTest, PutFloatWritesShortestTextWithFractionAndExponentForm) {
    struct Case {
        float value;
        const char16_t* expected;
    };
    // Plain decimals cover 0.001 up to just below ten million; outside that range the exponent
    // form is used, so 9999999 gives "9999999.0" and 1.0e7 gives "1.0E7". At least one digit
    // follows the point in either form.
    const Case cases[] = {
        {1.0f, u"1.0"},
        {1.5f, u"1.5"},
        {-2.25f, u"-2.25"},
        {100.0f, u"100.0"},
        {0.1f, u"0.1"},
        {123456.7f, u"123456.7"},
        {0.001f, u"0.001"},
        {0.0001f, u"1.0E-4"},
        {1.2345e-5f, u"1.2345E-5"},
        {9999999.0f, u"9999999.0"},
        {1.0e7f, u"1.0E7"},
        {1.25e10f, u"1.25E10"},
        {std::numeric_limits<float>::max(), u"3.4028235E38"},
        {std::numeric_limits<float>::denorm_min(), u"1.0E-45"}, // shortest text that reads back
        {0.0f, u"0.0"},
        {-0.0f, u"-0.0"},
        {std::numeric_limits<float>::infinity(), u"Infinity"},
        {-std::numeric_limits<float>::infinity(), u"-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), u"NaN"},
    };
    common::Values values;
    for (const auto& c : cases) {
        values.putFloat(kKey, c.value);
        EXPECT_EQ(values.getString(kKey, String()), String(c.expected)) << c.value;
    }
}

TEST(ValuesTest, PutFloatReadsBackToTheSameFloat) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    common::Values values;
    for (int i = 0; i < 20000; ++i) {
        float value = std::bit_cast<float>(bits(random));
        // Every NaN is written as the same text, so its bit pattern could not be expected to
        // survive.
        if (std::isnan(value)) continue;
        values.putFloat(kKey, value);
        // Comparing bits instead of values also tells -0.0 from 0.0, which compare equal as
        // floats.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(values.getFloat(kKey, 0)), std::bit_cast<std::uint32_t>(value))
            << values.getString(kKey, String());
    }
}

TEST(ValuesTest, StringKeepsEmptyTextApartFromMissing) {
    common::Values values;
    // An empty text is a stored value for getString, so the default is used only for an absent
    // key.
    values.putString(kKey, String(u""));
    EXPECT_EQ(values.getString(kKey, String(u"default")), u"");
    EXPECT_EQ(values.getString(String(u"other"), String(u"default")), u"default");
    EXPECT_TRUE(values.contains(kKey));
    values.clear();
    EXPECT_TRUE(values.isEmpty());
}
