#include "imprint/colour/HexColor.h"
#include "imprint/config/IMRTheme.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using imprint::HexColor;

TEST(HexColorTest, ReadsTheThreeFormsAndRefusesTheRest) {
    struct Case {
        const char16_t* text;
        bool colour;
        int r, g, b, a;  // in 255ths
    };
    const Case cases[] = {
        {u"7cb55d", true, 0x7c, 0xb5, 0x5d, 255},
        {u"#7cb55d", true, 0x7c, 0xb5, 0x5d, 255},
        {u"7CB55D", true, 0x7c, 0xb5, 0x5d, 255},
        {u"##FFFFFF", true, 255, 255, 255, 255},     // every "#" goes
        {u"f0a", true, 0xff, 0x00, 0xaa, 255},       // each digit doubled, opaque
        {u"80FF0000", true, 128, 255, 0, 0},         // the last pair is alpha
        {u"1122ZZ33", true, 0, 0, 0x11, 0x22},       // the scan stops at the first non-digit
        {u"0x112233", true, 0, 0x11, 0x22, 0x33},    // a "0x" prefix is read as such
        {u" 1122334", true, 0x01, 0x12, 0x23, 0x34}, // leading white space skipped, seven digits read
        {u"ZZ112233", false, 0, 0, 0, 0},            // no digit at the start
        {u"12345", false, 0, 0, 0, 0},
        {u"", false, 0, 0, 0, 0},
        {u"#", false, 0, 0, 0, 0},
        {u"1234567", false, 0, 0, 0, 0},
        {u"\u0661\u0662\u0663", false, 0, 0, 0, 0},  // Arabic-Indic digits are not hex digits
    };
    for (const Case& c : cases) {
        const auto colour = HexColor::colorWithHex(c.text);
        ASSERT_EQ(colour.has_value(), c.colour) << common::String(c.text).toUtf8();
        if (!colour) continue;
        EXPECT_DOUBLE_EQ(colour->red, c.r / 255.0) << common::String(c.text).toUtf8();
        EXPECT_DOUBLE_EQ(colour->green, c.g / 255.0) << common::String(c.text).toUtf8();
        EXPECT_DOUBLE_EQ(colour->blue, c.b / 255.0) << common::String(c.text).toUtf8();
        EXPECT_DOUBLE_EQ(colour->alpha, c.a / 255.0) << common::String(c.text).toUtf8();
    }
}

TEST(HexColorTest, WritesUpperCaseDigitsWithHalvesRoundedUp) {
    EXPECT_EQ(HexColor::toHex(platform::Color{1, 0, 0, 1}), u"FF0000");
    EXPECT_EQ(HexColor::toHex(platform::Color{1, 0, 0, 1}, true), u"FF0000FF");
    EXPECT_EQ(HexColor::toHex(platform::Color{0.5, 0.5, 0.5, 0.5}, true), u"80808080");  // 127.5 goes up
    EXPECT_EQ(HexColor::toHex(platform::Color{0, 0, 0, 1}), u"000000");
    // Every colour read back from its text is the same colour.
    for (const char16_t* text : {u"7CB55D", u"627D4D", u"000000", u"FFFFFF", u"010203"}) {
        EXPECT_EQ(HexColor::toHex(*HexColor::colorWithHex(text)), text);
    }
    // A grey level and an alpha have no hex form; three components take alpha 1.
    EXPECT_FALSE(HexColor::toHex(std::vector<double>{0.5, 1}));
    EXPECT_EQ(HexColor::toHex(std::vector<double>{0, 1, 0}, true), common::String(u"00FF00FF"));
}

TEST(HexColorTest, DefaultThemeIsReadFromItsHexTexts) {
    const auto theme = imprint::IMRTheme::defaultTheme();
    EXPECT_EQ(HexColor::toHex(*theme.tintColor()), u"7CB55D");
    EXPECT_EQ(HexColor::toHex(*theme.contrastColor()), u"627D4D");
    EXPECT_EQ(theme.navigationTint(), platform::Color::white());
    EXPECT_FALSE(imprint::IMRTheme::wackyTheme().navTitleColor());
    EXPECT_EQ(imprint::IMRTheme::wackyTheme().navigationTint(), platform::Color::white());
    EXPECT_FALSE(imprint::IMRTheme().backgroundColor());
}

}  // namespace
