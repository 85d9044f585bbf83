/*
 * Pins the marker kinds as an ordered enumeration: each kind has a fixed ordinal and a text, and
 * both lead back to the same kind. An unknown ordinal gives an empty optional, whereas an unknown
 * text throws. The set type is then checked for membership, removal and equality.
 */
#include "rizezivor/parser/sfm/SfmMarkerType.h"

#include "common/text/Exceptions.h"
#include "common/text/String.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

TEST(SfmMarkerTypeTest, ThirtySixKindsNamedByTheirText) {
    EXPECT_EQ(SfmMarkerType::count(), 36);
    EXPECT_EQ(SfmMarkerType::VIDEO.ordinal(), 35);
    EXPECT_EQ(SfmMarkerType::SECTION_HEADING.getText(), u"SECTION_HEADING");
    EXPECT_EQ(SfmMarkerType::valueOf(String(u"POETRY")), SfmMarkerType::POETRY);
    EXPECT_THROW(SfmMarkerType::valueOf(String(u"poetry")), common::InvalidArgumentException);
    // With 36 kinds the last ordinal is 35, so 36 is the first one out of range.
    EXPECT_FALSE(SfmMarkerType::fromOrdinal(36).has_value());
}

TEST(SfmMarkerTypeTest, OrderTextsAndFailures) {
    const auto& values = SfmMarkerType::values();
    ASSERT_EQ(values.size(), 36u);
    EXPECT_EQ(values.front(), SfmMarkerType::BLANK_LINE);
    EXPECT_EQ(values.back(), SfmMarkerType::VIDEO);
    // The later kinds do not follow alphabetical order; their ordinals are what sets store.
    EXPECT_EQ(values[28], SfmMarkerType::SPECIAL_TEXT);
    EXPECT_EQ(values[29], SfmMarkerType::SECTION_HEADING);
    EXPECT_EQ(values[31], SfmMarkerType::VERSE_NUMBER);
    EXPECT_EQ(values[32], SfmMarkerType::HORIZONTAL_LINE);
    // Two kinds sharing a text or an ordinal would fail here, since the lookup could return only
    // one of them.
    for (const auto& type : values) {
        EXPECT_EQ(SfmMarkerType::valueOf(type.getText()), type);
        EXPECT_EQ(SfmMarkerType::fromOrdinal(type.ordinal()), type);
    }
    EXPECT_EQ(SfmMarkerType::fromOrdinal(35), SfmMarkerType::VIDEO);
    EXPECT_FALSE(SfmMarkerType::fromOrdinal(-1).has_value());
    // The exception is caught by hand because its message matters too: it is the rejected text
    // itself, unchanged.
    try {
        SfmMarkerType::valueOf(String(u"paragraph"));
        FAIL() << "a differently cased text is not a kind";
    } catch (const common::InvalidArgumentException& e) {
        EXPECT_STREQ(e.what(), "paragraph");
    }
    EXPECT_THROW(SfmMarkerType::valueOf(String(u"")), common::InvalidArgumentException);
}

TEST(SfmMarkerTypeTest, SetsHoldSeveralKindsWithConstantMembership) {
    SfmMarkerTypeSet set{SfmMarkerType::FOOTNOTE, SfmMarkerType::INLINE};
    EXPECT_EQ(set.size(), 2);
    EXPECT_TRUE(set.contains(SfmMarkerType::INLINE));
    EXPECT_FALSE(set.contains(SfmMarkerType::CROSS_REF));
    set.remove(SfmMarkerType::INLINE);
    // Equality depends on what the set holds now, not on what was once added.
    EXPECT_EQ(set, SfmMarkerTypeSet{SfmMarkerType::FOOTNOTE});
    EXPECT_TRUE(SfmMarkerTypeSet().isEmpty());
}

} // namespace
} // namespace rizezivor
