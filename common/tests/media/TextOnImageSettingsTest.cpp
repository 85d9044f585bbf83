/*
 * Checks how TextOnImageSettings turns percentages and pixels into each other, stores colours and
 * text areas, and keeps the colours and opacities of highlighted words. Pixel results depend on
 * the image size, so the tests set width and height before they read them. Several tests go on
 * changing one settings object, so the order of statements within a test matters. The last test
 * covers the lookups of the small enumerations used with the settings.
 */
#include "common/media/ShapeType.h"
#include "common/media/TextOnImageSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace common {
namespace {

TEST(TextOnImageSettingsTest, NewSettingsAndPixelConversions) {
    TextOnImageSettings settings;
    EXPECT_EQ(settings.getYInPixels(), 0);
    // The image height is still 0, yet the text size is 1: it never falls below one pixel here,
    // unlike the y position.
    EXPECT_EQ(settings.getTextSizeInPixels(), 1);
    EXPECT_FALSE(settings.hasTextArea());
    EXPECT_FALSE(settings.hasMaxLines());
    EXPECT_FALSE(settings.hasHighlightedWords());
    EXPECT_FALSE(settings.isBackgroundImageAdjusted());
    EXPECT_TRUE(settings.isReferenceDisplayed());
    EXPECT_EQ(settings.getShadowEffect(), ShadowEffect::GLOW);
    EXPECT_EQ(settings.getTextColor(), u"#FFFFFF");
    EXPECT_TRUE(settings.getTextFontFamily().isNull());
    EXPECT_EQ(settings.getImageFileLocation(), FileLocation::ASSETS);

    // With a height of 1000 the untouched defaults give a text size of 70 and a y of 100, so they
    // are 7 and 10 percent of the height. The width of 500 plays no part in either.
    settings.setImageHeight(1000);
    settings.setImageWidth(500);
    EXPECT_EQ(settings.getTextSizeInPixels(), 70);
    EXPECT_EQ(settings.getYInPixels(), 100);
    // 33.3 percent of 500 is 166.5, cut to 166 and not rounded to 167.
    EXPECT_EQ(settings.xPercentToPixels(33.3f), 166);
    settings.setY(MeasurementUnit::PIXELS, 12.9f);
    EXPECT_EQ(settings.getYInPixels(), 12);
    // Half a pixel is cut to 0 and then raised to the minimum of 1.
    settings.setTextSize(MeasurementUnit::PIXELS, 0.5f);
    EXPECT_EQ(settings.getTextSizeInPixels(), 1);
    EXPECT_FLOAT_EQ(settings.yPixelsToPercent(250), 25.0f);
    settings.setTextAreaHeight(12.5f);
    EXPECT_EQ(settings.getTextAreaHeightInPixels(), 125);

    settings.setLineSpacing(MeasurementUnit::PERCENT, 50);
    // Half of 33 is 16.5. The negative case shows the cut toward zero, as rounding down would give
    // -17.
    EXPECT_EQ(settings.getLineSpacingInPixels(33), 16);
    EXPECT_EQ(settings.getLineSpacingInPixels(-33), -16);
    settings.setLineSpacing(MeasurementUnit::PIXELS, 12);
    // A spacing in pixels ignores the argument that the percentage is taken of.
    EXPECT_EQ(settings.getLineSpacingInPixels(1000), 12);

    // Conversions are cut toward zero and saturate instead of overflowing.
    settings.setImageHeight(0);
    // The way back to percent divides by the height, so a height of 0 gives infinity, and 0 pixels
    // give NaN. Callers must allow for both.
    EXPECT_TRUE(std::isinf(settings.yPixelsToPercent(5)));
    EXPECT_TRUE(std::isnan(settings.yPixelsToPercent(0)));
    settings.setImageHeight(2000000000);
    // A billion percent of this height is 2e16, far beyond 32 bits. Casting such a float or a NaN
    // straight to an integer is undefined in C++, so the limits and the 0 have to be chosen before
    // the cast.
    EXPECT_EQ(settings.yPercentToPixels(1e9f), INT32_MAX);
    EXPECT_EQ(settings.yPercentToPixels(-1e9f), INT32_MIN);
    EXPECT_EQ(settings.yPercentToPixels(NAN), 0);
}

TEST(TextOnImageSettingsTest, ColoursTextAreasAndTheDefaultRectangle) {
    // The top byte, the opacity of an ARGB colour, is dropped, and small values are padded to six
    // digits.
    EXPECT_EQ(TextOnImageSettings::getColorHtmlFromInt(static_cast<std::int32_t>(0xFF10A0FFu)), u"#10A0FF");
    EXPECT_EQ(TextOnImageSettings::getColorHtmlFromInt(255), u"#0000FF");
    TextOnImageSettings settings;
    settings.setBackgroundColor(0x00ABCDEF);
    EXPECT_EQ(settings.getBackgroundColor(), u"#ABCDEF");
    settings.setTextColor(String(u"red"));
    EXPECT_EQ(settings.getTextColor(), u"red");

    struct Case {
        float left;
        bool isDefault;
    };
    // The rectangle is compared to about three decimals: 0.1004 and 0.0996 both count as 0.100,
    // while 0.1006 would be 0.101.
    for (Case c : {Case{0.1004f, true}, Case{0.0996f, true}, Case{0.1006f, false}}) {
        const ImageRect rect(c.left, 0.1f, 0.8f, 0.8f);
        EXPECT_EQ(TextOnImageSettings::isDefaultTextAreaRect(&rect), c.isDefault) << c.left;
    }
    EXPECT_FALSE(TextOnImageSettings::isDefaultTextAreaRect(nullptr));
    EXPECT_EQ(TextOnImageSettings::createDefaultTextAreaRect().getAsString(), u"0.100 0.100 0.800 0.800");

    const ImageRect area(0.25f, 0.5f, 0.5f, 0.25f);
    // A pixel unit is set first to show that setTextArea replaces it: the fractions of the area
    // are stored as percentages, so 0.5 becomes 50 with the unit PERCENT.
    settings.setY(MeasurementUnit::PIXELS, 3);
    settings.setTextArea(&area);
    EXPECT_EQ(settings.getX(), 25.0f);
    EXPECT_EQ(settings.getY(), 50.0f);
    EXPECT_EQ(settings.getYUnit(), MeasurementUnit::PERCENT);
    EXPECT_EQ(settings.getTextWidth(), 50.0f);
    EXPECT_EQ(settings.getTextAreaHeight(), 25.0f);
    EXPECT_TRUE(settings.hasTextArea());
    // A null area leaves the earlier values in place; it does not clear them.
    settings.setTextArea(nullptr);
    EXPECT_EQ(settings.getX(), 25.0f);
    // Clearing resets the height of the area, and hasTextArea turns false, while x and the text
    // width keep their values.
    settings.clearTextArea();
    EXPECT_EQ(settings.getTextAreaHeight(), 0.0f);
    EXPECT_FALSE(settings.hasTextArea());
    EXPECT_EQ(settings.getX(), 25.0f);
    EXPECT_EQ(settings.getTextWidth(), 50.0f);
}

TEST(TextOnImageSettingsTest, HighlightedWordsFollowTheColourMapAndCopiesAreIndependent) {
    TextOnImageSettings settings;
    // An opacity for a word without a colour is ignored, not remembered: the word still reads 100
    // here and after it gets its colour below.
    settings.setHighlightedWordOpacity(5, 40);
    EXPECT_FALSE(settings.hasHighlightedWords());
    EXPECT_EQ(settings.getHighlightedWordOpacity(5), 100);

    settings.setHighlightedWordColor(5);
    EXPECT_EQ(settings.getHighlightedWordColor(5), u"#FFC107");
    EXPECT_EQ(settings.getHighlightedWordOpacity(5), 100);
    settings.setHighlightedWordOpacity(5, 60);
    settings.setHighlightedWordColor(2, String(u"#000000"), 70);
    settings.setHighlightedWordColor(5, String(u"#111111")); // keeps its opacity, and its place
    EXPECT_EQ(settings.getHighlightedWordOpacity(5), 60);
    ASSERT_EQ(settings.getHighlightedWordColors().size(), 2u);
    // Words stay in the order in which they were added, so 5 comes before 2.
    EXPECT_EQ(settings.getHighlightedWordColors()[0].first, 5);
    EXPECT_EQ(settings.getHighlightedWordColors()[0].second, u"#111111");

    TextOnImageSettings copy;
    copy.copyFrom(settings);
    copy.setHighlightedWordColor(9);
    EXPECT_TRUE(settings.getHighlightedWordColor(9).isNull());
    EXPECT_EQ(copy.getHighlightedWordOpacity(2), 70);

    // An empty colour removes the word together with its opacity, which leaves the single opacity
    // of word 2.
    settings.setHighlightedWordColor(5, String(u""));
    EXPECT_TRUE(settings.getHighlightedWordColor(5).isNull());
    EXPECT_EQ(settings.getHighlightedWordOpacities().size(), 1u);
    settings.clearHighlightedWordColors();
    EXPECT_FALSE(settings.hasHighlightedWords());
    EXPECT_TRUE(settings.getHighlightedWordOpacities().empty());
    EXPECT_TRUE(copy.hasHighlightedWords());

    settings.setImageBlur(1);
    EXPECT_TRUE(settings.isBackgroundImageAdjusted());
    // A blank name counts as no image, but the location given with it is stored all the same.
    settings.setImageFilename(FileLocation::STORAGE, String(u" "));
    EXPECT_FALSE(settings.hasImageFilename());
    EXPECT_EQ(settings.getImageFileLocation(), FileLocation::STORAGE);
}

TEST(TextOnImageSettingsTest, EnumerationTexts) {
    EXPECT_EQ(ShapeType::fromString(String(u"rounded-square")), ShapeType::ROUNDED_SQUARE);
    EXPECT_FALSE(ShapeType::fromString(String(u"Rounded-Square")).has_value());
    EXPECT_FALSE(ShapeType::fromString(String()).has_value());
    // valueOf wants the constant's name and throws for anything else, where fromString returns an
    // empty optional.
    EXPECT_THROW(ShapeType::valueOf("rounded-square"), InvalidArgumentException);
    // Ordinals count from 0, so TOP is the fourth and last constant, and 4 gives no value.
    EXPECT_EQ(VerticalAlignment::fromOrdinal(3), VerticalAlignment::TOP);
    EXPECT_FALSE(VerticalAlignment::fromOrdinal(4).has_value());
    EXPECT_EQ(TextAlignment::values().front(), TextAlignment::CENTER);
    EXPECT_EQ(MeasurementUnit::PIXELS.getText(), u"pixels");
    EXPECT_EQ(ShadowEffect::valueOf("SHADOW").getText(), u"shadow");
}

} // namespace
} // namespace common
