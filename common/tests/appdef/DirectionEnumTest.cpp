/*
 * Pins the constants of four enums and the contrast between their text lookups. AppLayoutDirection
 * and ProgressBarType give no value for a text that is not an exact match, while TextDirection
 * turns whatever it is given into a direction. Name tables go through the shared enum checks, and
 * the lookups are then tried with texts that differ by case, spaces or emptiness.
 */
#include "common/appdef/AppLayoutDirection.h"
#include "common/appdef/EncryptMode.h"
#include "common/appdef/ProgressBarType.h"
#include "common/tests/appdef/TextEnumChecks.h"
#include "common/writingsystem/TextDirection.h"

#include <gtest/gtest.h>

using common::String;

TEST(DirectionEnumTest, ConstantTables) {
    enumtest::expectConstants<common::AppLayoutDirection>({{"LEFT_TO_RIGHT", u"ltr"},
                                                           {"RIGHT_TO_LEFT", u"rtl"},
                                                           {"FROM_INTERFACE_LANGUAGE", u"interface-language"},
                                                           {"FROM_TEXT", u"text"}});
    // These texts are upper case, while AppLayoutDirection uses "ltr" and "rtl" for constants of
    // the same names, so the texts of the two enums are not interchangeable.
    enumtest::expectConstants<common::TextDirection>({{"LEFT_TO_RIGHT", u"LTR"}, {"RIGHT_TO_LEFT", u"RTL"}});
    enumtest::expectConstants<common::ProgressBarType>(
        {{"NONE", u"none"}, {"DETERMINATE", u"determinate"}, {"INDETERMINATE", u"indeterminate"}});
    // The rows hold a name alone, so no text is pinned for this enum.
    enumtest::expectConstants<common::EncryptMode>({{"NONE"}, {"SIMPLE"}, {"COMPRESS"}});
}

TEST(DirectionEnumTest, ExactLookupsAreCaseSensitive) {
    EXPECT_FALSE(common::AppLayoutDirection::fromString(String(u"LTR")).has_value());
    EXPECT_FALSE(common::AppLayoutDirection::fromString(String()).has_value());
    EXPECT_FALSE(common::AppLayoutDirection::fromString(String(u" ltr")).has_value());
    EXPECT_FALSE(common::ProgressBarType::fromString(String(u"Determinate")).has_value());
    EXPECT_FALSE(common::ProgressBarType::fromString(String(u"")).has_value());
    // "text" belongs to FROM_TEXT as its text, so looking it up as a name fails.
    enumtest::expectValueOfFails<common::AppLayoutDirection>("text");
    enumtest::expectValueOfFails<common::EncryptMode>("simple");
}

TEST(DirectionEnumTest, TextDirectionFallsBackToLeftToRight) {
    using common::TextDirection;
    struct Case {
        String text;
        TextDirection expected;
    };
    // Case is ignored but spaces are not: "rTl" gives RIGHT_TO_LEFT, while " rtl" matches nothing
    // and falls back to LEFT_TO_RIGHT, as do the empty and default-constructed strings.
    const Case cases[] = {
        {u"RTL", TextDirection::RIGHT_TO_LEFT}, {u"rtl", TextDirection::RIGHT_TO_LEFT},
        {u"rTl", TextDirection::RIGHT_TO_LEFT}, {u"LTR", TextDirection::LEFT_TO_RIGHT},
        {u"ltr", TextDirection::LEFT_TO_RIGHT}, {u"", TextDirection::LEFT_TO_RIGHT},
        {String(), TextDirection::LEFT_TO_RIGHT}, {u" rtl", TextDirection::LEFT_TO_RIGHT},
        {u"right", TextDirection::LEFT_TO_RIGHT},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextDirection::fromString(c.text), c.expected) << c.text;
    }
    EXPECT_TRUE(TextDirection::RIGHT_TO_LEFT.isRTL());
    EXPECT_FALSE(TextDirection::RIGHT_TO_LEFT.isLTR());
    EXPECT_TRUE(TextDirection::LEFT_TO_RIGHT.isLTR());
    EXPECT_FALSE(TextDirection::LEFT_TO_RIGHT.isRTL());
}
