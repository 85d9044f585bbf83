/*
 * Checks how texts and numbers become Color values and how two colours are averaged. The text
 * cases keep apart three outcomes that are easy to mix up: an empty text takes the default colour,
 * a text without readable digits gives white, and a readable text of unknown length gives black.
 */
#include "ApplicationCommon/Colors.h"

#include <gtest/gtest.h>

using app::Color;
using common::String;

namespace {

TEST(ColorsTest, ColourTextsByLength) {
    struct Case {
        String text;
        Color expected;
    };
    const Color white = Color::fromBytes(255, 255, 255);
    const Color black = Color::fromBytes(0, 0, 0);
    // Digits are read up to the first unreadable character, but the form comes from the full
    // character count. So #12G reads 0x12 and spreads it over three digits 0, 1, 2, giving 0, 17,
    // 34.
    const Case cases[] = {
        {u"#FFF", white},
        {u"FFF", white},
        {u"#F00", Color::fromBytes(255, 0, 0)},
        {u"#abc", Color::fromBytes(0xAA, 0xBB, 0xCC)},
        {u"#336699", Color::fromBytes(51, 102, 153)},
        {u"#80FF0000", Color::fromBytes(255, 0, 0, 128)},  // alpha first
        {u"#FFFF0000", Color::fromBytes(255, 0, 0)},
        {u"#", white},                                    // nothing readable
        {u"#GGG", white},
        {u"#FFFF", black},                                // readable, wrong length
        {u"#FFFFFFF", black},
        {u"#12G", Color::fromBytes(0, 0x11, 0x22)},       // "12" read, length 3 decides the form
        {u"#12g\u0301", Color::fromBytes(0, 0x11, 0x22)}, // "g" with a mark is one character
    };
    for (const auto& c : cases) EXPECT_EQ(app::UIColorFromRGB(c.text), c.expected) << c.text;
    // " 0xF" is four characters long, so the form is the unknown one: black.
    EXPECT_EQ(app::UIColorFromRGB(String(u"# 0xF")), black);
    // "0x1" is three characters: the prefix is skipped and 1 is read.
    EXPECT_EQ(app::UIColorFromRGB(String(u"0x1")), Color::fromBytes(0, 0, 17));
}

TEST(ColorsTest, TheDefaultColourServesOnlyEmptyTexts) {
    const Color grey = Color::fromBytes(128, 128, 128);
    EXPECT_EQ(app::UIColorFromRGB(String(u"")), Color::fromBytes(0, 0, 0));
    EXPECT_EQ(app::UIColorFromRGB(String()), Color::fromBytes(0, 0, 0));
    EXPECT_EQ(app::UIColorFromRGB(String(u""), grey), grey);
    EXPECT_EQ(app::UIColorFromRGB(String(), grey), grey);
    // A text that is not empty ignores the grey default, even #GGG, where no digit can be read.
    EXPECT_EQ(app::UIColorFromRGB(String(u"#F00"), grey), Color::fromBytes(255, 0, 0));
    EXPECT_EQ(app::UIColorFromRGB(String(u"#GGG"), grey), Color::fromBytes(255, 255, 255));
}

TEST(ColorsTest, NumbersAreOpaqueRgb) {
    EXPECT_EQ(app::UIColorFromRGB(0x336699u), Color::fromBytes(51, 102, 153));
    EXPECT_EQ(app::UIColorFromRGB(0xFF336699u), Color::fromBytes(51, 102, 153)) << "high byte ignored";
}

TEST(ColorsTest, MidColourAveragesEveryChannelWithAlpha) {
    // Alpha is averaged like the colour channels: 255 and 0 give 0.5. Blue is (100 + 50) / 2 = 75
    // out of 255.
    Color mid = app::getMidColor(Color::fromBytes(255, 0, 100, 255), Color::fromBytes(0, 255, 50, 0));
    EXPECT_DOUBLE_EQ(mid.red, 0.5);
    EXPECT_DOUBLE_EQ(mid.green, 0.5);
    EXPECT_DOUBLE_EQ(mid.blue, 75 / 255.0);
    EXPECT_DOUBLE_EQ(mid.alpha, 0.5);
}

} // namespace
