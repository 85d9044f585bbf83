/*
 * Checks the configuration's value records and the shared configuration object. The text area and
 * watermark tests run tables of inputs through freshly built records and compare the clamped
 * fractions or computed pixels, and the alignment test converts between values and texts. The last
 * test reads the single IMRConfig instance, so it passes only while earlier tests in the same
 * process leave the fields it reads at their defaults.
 */
#include "imprint/config/IMRConfig.h"
#include "imprint/config/IMRTextArea.h"
#include "imprint/config/IMRWatermark.h"

#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using imprint::IMRTextArea;
using imprint::IMRWatermark;
using imprint::IMRWatermarkAlignment;

TEST(ConfigRecordsTest, TextAreaNeverStartsOutsideNorReachesPastTheEdges) {
    struct Case {
        float left, top, width, height;
        float wantLeft, wantTop, wantWidth, wantHeight;
    };
    // Positions and sizes are fractions of the whole, with the far edge at 1. Left 0.8 with width
    // 0.5 would end at 1.3, so the width becomes 0.2. In the third row the width -0.2 ends at 0.3
    // and is kept, while the height -0.6 ends at -0.1 and becomes 0.5, the room from 0.5 to the
    // edge.
    const Case cases[] = {
        {1.2f, -0.1f, 0.5f, 0.5f, 0, 0, 0.5f, 0.5f},      // starts outside: moved to 0
        {0.8f, 0.6f, 0.5f, 0.3f, 0.8f, 0.6f, 0.2f, 0.3f}, // reaches past the right edge only
        {0.5f, 0.5f, -0.2f, -0.6f, 0.5f, 0.5f, -0.2f, 0.5f}, // a negative end within 0..1 stays
        {1, 1, 0, 0, 1, 1, 0, 0},                          // on the far edge, empty
    };
    for (const Case& c : cases) {
        const IMRTextArea area(c.left, c.top, c.width, c.height);
        EXPECT_FLOAT_EQ(area.left(), c.wantLeft) << c.left;
        EXPECT_FLOAT_EQ(area.top(), c.wantTop) << c.top;
        // A tolerance, because a shortened size carries float rounding: 1 - 0.8f is not exactly
        // 0.2f.
        EXPECT_NEAR(area.width(), c.wantWidth, 1e-6) << c.left << " " << c.width;
        EXPECT_NEAR(area.height(), c.wantHeight, 1e-6) << c.top << " " << c.height;
    }
}

TEST(ConfigRecordsTest, WatermarkKeepsItsProportionsAndLandsOnItsAlignment) {
    // Twice as wide as high, so each expected height is half the width; the buffer holds four
    // bytes a pixel.
    auto mark = std::make_shared<platform::Image>(100, 50, std::vector<std::uint8_t>(100 * 50 * 4, 255));
    struct Case {
        IMRWatermarkAlignment alignment;
        std::int64_t width, height, wantX, wantY;
    };
    // With a 5 percent margin and 20 percent width, a 1000 by 1000 picture gets a 200 by 100 mark
    // and margins of 50. Right is 1000 - 200 - 50 = 750, bottom 1000 - 100 - 50 = 850, and centre
    // 500 - 100 = 400.
    const Case cases[] = {
        {IMRWatermarkAlignment::TOP_LEFT, 1000, 1000, 50, 50},
        {IMRWatermarkAlignment::TOP_CENTRE, 1000, 1000, 400, 50},
        {IMRWatermarkAlignment::TOP_RIGHT, 1000, 1000, 750, 50},
        {IMRWatermarkAlignment::BOTTOM_RIGHT, 1000, 1000, 750, 850},
        {IMRWatermarkAlignment::BOTTOM_CENTRE, 1000, 1000, 400, 850},
        // Height from the width, margins from each side: 50 across, 100 down.
        {IMRWatermarkAlignment::BOTTOM_LEFT, 1000, 2000, 50, 1800},
        // Odd sizes truncate each division separately.
        {IMRWatermarkAlignment::TOP_CENTRE, 1001, 999, 500 - 100, 49},
    };
    for (const Case& c : cases) {
        const IMRWatermark watermark(mark, c.alignment, 5, 20);
        EXPECT_EQ(watermark.getWatermarkWidth(c.width), c.width * 20 / 100);
        EXPECT_EQ(watermark.getWatermarkHeight(c.width), c.width * 20 / 100 / 2);
        EXPECT_EQ(watermark.getXY(c.width, c.height), std::make_pair(c.wantX, c.wantY))
            << imprint::watermarkAlignmentText(c.alignment).toUtf8() << " on " << c.width << "x" << c.height;
    }
    // A null image has no proportions to derive a height from, so the height is 0 whatever the
    // width.
    const IMRWatermark empty(nullptr, IMRWatermarkAlignment::TOP_LEFT, 5, 20);
    EXPECT_EQ(empty.getWatermarkHeight(1000), 0);
}

TEST(ConfigRecordsTest, AlignmentFromTextIsExact) {
    // Visits the values from 0 up to BOTTOM_RIGHT; an enumerator placed after it would go
    // untested.
    for (int i = 0; i <= static_cast<int>(IMRWatermarkAlignment::BOTTOM_RIGHT); ++i) {
        const auto alignment = static_cast<IMRWatermarkAlignment>(i);
        EXPECT_EQ(imprint::watermarkAlignmentFromText(imprint::watermarkAlignmentText(alignment)), alignment);
    }
    EXPECT_EQ(imprint::watermarkAlignmentFromText(u"top-centre"), IMRWatermarkAlignment::TOP_CENTRE);
    // Case, spelling, a trailing space and the separator each matter, and empty text gives no
    // alignment.
    for (const char16_t* text : {u"Top-centre", u"top-center", u"", u"top-centre ", u"top_left"}) {
        EXPECT_FALSE(imprint::watermarkAlignmentFromText(text)) << common::String(text).toUtf8();
    }
}

TEST(ConfigRecordsTest, FreshConfigurationHasTheDefaultsAndLetsItsHostsGo) {
    imprint::IMRConfig& config = imprint::IMRConfig::instance();
    EXPECT_EQ(&config, &imprint::IMRConfig::instance());
    ASSERT_EQ(config.fonts.size(), 1u);
    EXPECT_EQ(config.fonts[0].title(), u"Helvetica");
    EXPECT_EQ(config.fonts[0].fontFamily(), u"Helvetica");
    EXPECT_FALSE(config.fonts[0].fileName());
    EXPECT_EQ(config.locale, imprint::IMRLocalization::us_en());
    EXPECT_EQ(config.theme, imprint::IMRTheme::defaultTheme());
    EXPECT_EQ(config.originalOrientationMask, imprint::OrientationAll);
    EXPECT_FALSE(config.active);
    EXPECT_TRUE(config.images.empty());
    EXPECT_EQ(config.imageCache.count(), 0u);
    EXPECT_EQ(config.storyboardName(), u"IMR");
    EXPECT_EQ(config.viewControllerName(), u"IMRNavController");
    EXPECT_EQ(imprint::IMRLocalization::us_en().editText(), common::String(u"Edit Text"));
    EXPECT_EQ(imprint::IMRLocalization::lorem().ok(), common::String(u"KO"));
    // The four-button form leaves the other texts empty but present; the bare form absent.
    EXPECT_EQ(imprint::IMRLocalization(u"a", u"b", u"c", u"d").editText(), common::String(u""));
    EXPECT_FALSE(imprint::IMRLocalization().editText());
}

}  // namespace
