/*
 * Checks the packed RGBA32 colour from three sides: reading it from text, comparing two colours
 * with a tolerance, and recolouring or filling whole images. The first and third tests of the
 * value run from tables, so a new case is one new row. The recolouring cases follow the same
 * matching rules as the comparison: near colours change, fully transparent pixels stay.
 */
#include "ApplicationCommon/Helpers/ColorHelpers.h"

#include <gtest/gtest.h>

namespace app {
namespace {

struct ColorCase {
    const char16_t* text;
    RGBA32 expected;
};

// The number of characters after one optional # picks the form: 3 gives one digit per channel, 6
// gives RRGGBB, 8 puts alpha first. A short digit is multiplied by 17, so f0a becomes 255, 0, 170.
// For FFZ the value read is 0xFF, which taken as three digits is 0FF: red 0, green and blue 255.
TEST(RGBA32FromRGBTest, ReadsTheThreeLengthsAndGivesBlackOtherwise) {
    const ColorCase cases[] = {
        {u"#FFF", RGBA32::white},
        {u"FFFFFF", RGBA32::white},
        {u"#f0a", RGBA32(255, 0, 170, 255)},
        {u"#123456", RGBA32(0x12, 0x34, 0x56, 255)},
        {u"#80FF0000", RGBA32(255, 0, 0, 128)},        // AARRGGBB
        {u"#FF0000FF", RGBA32(0, 0, 255, 255)},
        {u"#00FFFFFF", RGBA32(255, 255, 255, 0)},
        {u"#12345", RGBA32::black},                    // five characters
        {u"xyz", RGBA32::black},                       // no digits
        {u"", RGBA32::black},
        {nullptr, RGBA32::black},
        {u"##FFF", RGBA32::black},                     // only one "#" is removed
        {u"FFZ", RGBA32(0, 0xF * 17, 0xF * 17, 255)},  // reading stops at Z, the length still counts 3
    };
    for (const ColorCase& c : cases) {
        // A null text gets a fixed label, so that the failure message never builds a string from a
        // null pointer.
        EXPECT_EQ(RGBA32FromRGB(c.text).color, c.expected.color) << (c.text ? common::String(c.text) : u"(null)");
    }
}

TEST(RGBA32Test, PacksChannelsRedHighAlphaLow) {
    // Four different bytes, so that two swapped channels cannot go unnoticed.
    RGBA32 value(0x11, 0x22, 0x33, 0x44);
    EXPECT_EQ(value.color, 0x11223344u);
    EXPECT_EQ(value.redComponent(), 0x11);
    EXPECT_EQ(value.greenComponent(), 0x22);
    EXPECT_EQ(value.blueComponent(), 0x33);
    EXPECT_EQ(value.alphaComponent(), 0x44);
    EXPECT_EQ(RGBA32(0xAABBCCDDu).blueComponent(), 0xCC);
    EXPECT_EQ(RGBA32::magenta, RGBA32(255, 0, 255, 255));
    EXPECT_EQ(RGBA32::bitmapInfo, 0x2001u);
}

TEST(RGBA32Test, ColorMatchWithAndWithoutThreshold) {
    struct Case {
        RGBA32 pixel;
        RGBA32 wanted;
        int threshold;
        bool match;
    };
    // At a threshold of 0 or below the match must be exact, alpha included. Above 0, red, green
    // and blue may each differ by up to the threshold itself: 20 against 10 passes with 10, 21
    // does not. Alpha then counts only in that a pixel with alpha 0 is refused.
    const Case cases[] = {
        {RGBA32(10, 20, 30, 255), RGBA32(10, 20, 30, 255), 0, true},
        {RGBA32(10, 20, 30, 254), RGBA32(10, 20, 30, 255), 0, false},  // alpha alone differs
        {RGBA32(10, 20, 30, 254), RGBA32(10, 20, 30, 255), -3, false},
        {RGBA32(20, 30, 40, 255), RGBA32(10, 20, 30, 255), 10, true},  // each within 10
        {RGBA32(21, 20, 30, 255), RGBA32(10, 20, 30, 255), 10, false},
        {RGBA32(10, 20, 30, 0), RGBA32(10, 20, 30, 255), 10, false},   // fully transparent pixel
        {RGBA32(10, 20, 30, 1), RGBA32(10, 20, 30, 0), 10, true},      // the wanted alpha is not compared
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pixel.isColorMatch(c.wanted, c.threshold), c.match)
            << std::hex << c.pixel.color << " vs " << c.wanted.color << " threshold " << std::dec << c.threshold;
    }
}

TEST(ChangeColorsInImageTest, ReplacesMatchingPixelsAndKeepsTheRest) {
    PixelImage image;
    image.width = 3;
    image.height = 2;
    image.scale = 2;
    image.orientation = 3;
    // The second pixel is off by 5 in red and in green, exactly the threshold used below, so it
    // must change. The fourth is red with alpha 0 and must stay.
    image.pixels = {RGBA32::red, RGBA32(250, 5, 0, 255), RGBA32::blue,
                    RGBA32(255, 0, 0, 0), RGBA32::green, RGBA32::red};
    std::optional<PixelImage> changed = changeColorsInImage(image, RGBA32::red, RGBA32(1, 2, 3, 4), 5);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->scale, 2);
    EXPECT_EQ(changed->orientation, 3);
    ASSERT_EQ(changed->pixels.size(), 6u);
    const RGBA32 expected[] = {RGBA32(1, 2, 3, 4), RGBA32(1, 2, 3, 4), RGBA32::blue,
                               RGBA32(255, 0, 0, 0), RGBA32::green, RGBA32(1, 2, 3, 4)};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(changed->pixels[i], expected[i]) << "pixel " << i;
    EXPECT_EQ(image.pixels[0], RGBA32::red);  // the source image is untouched
}

TEST(ChangeColorsInImageTest, AnImageWithoutBitmapGivesNothingAndSaysSo) {
    PixelImage broken;
    broken.width = 2;
    broken.height = 2;
    broken.pixels = {RGBA32::red};  // fewer pixels than the size needs
    // Capturing starts before both calls, so the expected text proves one message for each
    // failure.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(changeColorsInImage(broken, RGBA32::red, RGBA32::blue, 0));
    EXPECT_FALSE(changeColorsInImage(PixelImage{}, RGBA32::red, RGBA32::blue, 0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "unable to get cgImage\nunable to get cgImage\n");
}

TEST(GetImageWithColorTest, FillsEveryPixelPremultiplied) {
    // 36 by 36 at scale 2 gives 72 by 72 pixels. Each channel is multiplied by alpha before
    // rounding: red is 1.0 * 0.5 * 255 = 127.5, stored as 128, and green is 0.5 * 0.5 * 255 =
    // 63.75, stored as 64.
    PixelImage image = getImageWithColor(Color{1.0, 0.5, 0.0, 0.5}, 36, 36, 2);
    EXPECT_EQ(image.width, 72);
    EXPECT_EQ(image.height, 72);
    ASSERT_TRUE(image.hasBitmap());
    for (RGBA32 pixel : image.pixels) ASSERT_EQ(pixel, RGBA32(128, 64, 0, 128));
}

}  // namespace
}  // namespace app
