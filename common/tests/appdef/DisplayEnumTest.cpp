/*
 * Pins the constants of four display enums, then checks that a constant's name and its text stay
 * separate keys. A name passed to the text lookup gives no value, and a text passed to the name
 * lookup fails. The last test covers the two layout predicates.
 */
#include "common/appdef/ContentType.h"
#include "common/appdef/IconTextLayout.h"
#include "common/appdef/NotificationStyle.h"
#include "common/appdef/PageTransformType.h"
#include "common/tests/appdef/TextEnumChecks.h"

#include <gtest/gtest.h>

using common::String;

TEST(DisplayEnumTest, ConstantTables) {
    enumtest::expectConstants<common::NotificationStyle>(
        {{"DEFAULT", u"default"}, {"PICTURE", u"picture"}, {"PROGRESS", u"progress"}, {"CUSTOM", u"custom"}});
    enumtest::expectConstants<common::IconTextLayout>({{"STACKED", u"stacked"}, {"INLINE", u"inline"}});
    enumtest::expectConstants<common::PageTransformType>({{"SLIDE", u"slide"},
                                                          {"DEPTH", u"depth"},
                                                          {"FLOW", u"flow"},
                                                          {"SLIDE_OVER", u"slide-over"},
                                                          {"ZOOM", u"zoom"},
                                                          {"FADE", u"fade"}});
    // VIDIO is the stored constant name; its text is "video".
    enumtest::expectConstants<common::ContentType>(
        {{"NONE", u"none"}, {"TEXT", u"text"}, {"IMAGE", u"image"}, {"AUDIO", u"audio"}, {"VIDIO", u"video"}});
}

TEST(DisplayEnumTest, NamesAndTextsAreNotInterchangeable) {
    // The name is SLIDE_OVER with an underscore; the hyphen appears in the text alone.
    enumtest::expectValueOfFails<common::PageTransformType>("slide-over");
    // The name lookup knows this constant as VIDIO, so both the usual spelling and the text
    // "video" fail.
    enumtest::expectValueOfFails<common::ContentType>("VIDEO");
    enumtest::expectValueOfFails<common::ContentType>("video");
    EXPECT_FALSE(common::ContentType::fromString(String(u"NONE")).has_value());
    // The text lookup has the opposite spelling: "video" is the text, so the lower-cased name
    // finds nothing.
    EXPECT_FALSE(common::ContentType::fromString(String(u"vidio")).has_value());
    // The trailing space is enough to miss, as texts are not trimmed.
    EXPECT_FALSE(common::IconTextLayout::fromString(String(u"inline ")).has_value());
    EXPECT_FALSE(common::NotificationStyle::fromString(String()).has_value());
}

// Each constant is asked both questions, so a predicate that answered true for both layouts would
// fail.
TEST(DisplayEnumTest, IconTextLayoutTests) {
    EXPECT_TRUE(common::IconTextLayout::STACKED.isStacked());
    EXPECT_FALSE(common::IconTextLayout::STACKED.isInline());
    EXPECT_TRUE(common::IconTextLayout::INLINE.isInline());
    EXPECT_FALSE(common::IconTextLayout::INLINE.isStacked());
}
