/*
 * Checks how a single feature turns its stored text into a boolean, integer or float and back. The
 * text is the only state: the typed setters write it and the typed getters parse it again on
 * demand. Integers and floats follow different parsing rules, so they have separate tables, and a
 * run over random bit patterns ties the float writer to the float reader.
 */
#include "common/features/Feature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>
#include <random>

using common::Feature;
using common::String;

namespace {

// Builds a feature whose name plays no part in the test; nullptr gives it a null value.
Feature holding(const char16_t* value) {
    return Feature(String(u"name"), String(value));
}

} // namespace

TEST(FeatureTest, KeepsNameAndValueAsGivenNullIncluded) {
    Feature feature(String(u"Search"), String());
    EXPECT_EQ(feature.getName(), u"Search");
    EXPECT_TRUE(feature.getValue().isNull());
    feature.setBooleanValue(true);
    EXPECT_EQ(feature.getValue(), u"true");
    feature.setBooleanValue(false);
    EXPECT_EQ(feature.getValue(), u"false");
}

// A sign is accepted, but surrounding space, a fraction or a word gives 0. So does a number out of
// range: 2147483648 is one more than the largest 32-bit value and must neither wrap nor be
// clamped, while -2147483648 still fits.
TEST(FeatureTest, IntegerValueIsStrictDecimalOrZero) {
    struct Case {
        const char16_t* value;
        std::int32_t expected;
    };
    const Case cases[] = {
        {u"800", 800},  {u"-3", -3},     {u"+7", 7},        {u" 12", 0},        {u"12 ", 0},
        {u"word", 0},   {u"1.5", 0},     {u"", 0},          {nullptr, 0},       {u"2147483648", 0},
        {u"-2147483648", std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(holding(c.value).getIntegerValue(), c.expected) << String(c.value);
    }
    Feature feature = holding(nullptr);
    feature.setIntegerValue(-3);
    EXPECT_EQ(feature.getValue(), u"-3");
    feature.setIntegerValue(800);
    EXPECT_EQ(feature.getValue(), u"800");
}

// Unlike the integer reading, this one trims, so " 1.5 " is 1.5 where " 12" read as an integer is
// 0. The decimal sign is the point in every case; "1,5" is not a number.
TEST(FeatureTest, FloatValueIgnoresOuterSpaceAndGivesZeroForNonNumbers) {
    struct Case {
        const char16_t* value;
        float expected;
    };
    const Case cases[] = {
        {u"1.0", 1.0f}, {u" 1.5 ", 1.5f}, {u"-0.25", -0.25f}, {u"2", 2.0f},
        {u"fast", 0.0f}, {u"1,5", 0.0f},  {u"", 0.0f},        {u"   ", 0.0f}, {nullptr, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(holding(c.value).getFloatValue(), c.expected) << String(c.value);
    }
}

// Plain notation runs from 0.001 up to just below ten million: 9999999 is written 9999999.0, but
// 1.0e7 becomes 1.0E7 and 1.0e-4 becomes 1.0E-4. At least one digit follows the point, so 100 is
// 100.0.
TEST(FeatureTest, FloatTextIsShortestWithFractionAndExponentOutsidePlainRange) {
    struct Case {
        float value;
        const char16_t* text;
    };
    // The row for -0.0 works because texts are compared; as floats, 0.0 and -0.0 are equal.
    const Case cases[] = {
        {1.0f, u"1.0"},           {0.1f, u"0.1"},         {-0.5f, u"-0.5"},       {1.2f, u"1.2"},
        {100.0f, u"100.0"},       {0.001f, u"0.001"},     {0.0f, u"0.0"},         {-0.0f, u"-0.0"},
        {9999999.0f, u"9999999.0"}, {1.0e7f, u"1.0E7"},   {1.5e10f, u"1.5E10"},   {1.0e-4f, u"1.0E-4"},
        {123456.7f, u"123456.7"}, {0.0012f, u"0.0012"},
    };
    for (const auto& c : cases) {
        Feature feature = holding(nullptr);
        feature.setFloatValue(c.value);
        EXPECT_EQ(feature.getValue(), c.text) << c.value;
    }
}

TEST(FeatureTest, FloatTextReadsBackToTheSameFloat) {
    // A fixed seed makes a failing pattern come up again on the next run.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<std::uint32_t> bits;
    Feature feature = holding(nullptr);
    for (int i = 0; i < 2000; ++i) {
        float value;
        std::uint32_t pattern = bits(random);
        // Copying the bytes reaches very small, very large and negative floats alike, which
        // drawing from a numeric range would rarely do.
        std::memcpy(&value, &pattern, sizeof value);
        // Infinities have no place in the plain or exponent forms above, and a NaN never equals
        // itself, so the comparison below could not hold for it.
        if (!std::isfinite(value)) continue;
        feature.setFloatValue(value);
        ASSERT_EQ(feature.getFloatValue(), value) << feature.getValue();
    }
}
