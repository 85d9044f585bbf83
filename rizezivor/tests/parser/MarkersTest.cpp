#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/parser/sfm/SfmParser.h"

#include "common/lang/Exceptions.h"
#include "common/text/String.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using common::StyleType;

TEST(SfmMarkerTypeTest, ThirtySixKindsNamedByTheirText) {
    EXPECT_EQ(SfmMarkerType::count(), 36);
    EXPECT_EQ(SfmMarkerType::VIDEO.ordinal(), 35);
    EXPECT_EQ(SfmMarkerType::SECTION_HEADING.getText(), u"SECTION_HEADING");
    EXPECT_EQ(SfmMarkerType::valueOf(String(u"POETRY")), SfmMarkerType::POETRY);
    EXPECT_THROW(SfmMarkerType::valueOf(String(u"poetry")), common::InvalidArgumentException);
    EXPECT_FALSE(SfmMarkerType::fromOrdinal(36).has_value());
}

TEST(MarkersTest, NumberedNamesFindTheirHashDefinitionAndCacheIt) {
    Markers markers;
    auto poetry = markers.add(u"q#", StyleType::PARAGRAPH_STYLE, {SfmMarkerType::POETRY});
    markers.add(u"tc#-#", StyleType::CHARACTER_STYLE, {SfmMarkerType::TABLE, SfmMarkerType::INLINE});
    EXPECT_EQ(markers.get(u"q2"), nullptr);
    EXPECT_EQ(markers.getFromName(u"q2"), poetry);
    EXPECT_EQ(markers.get(u"q2"), poetry) << "found through the # form, then stored under the name";
    EXPECT_NE(markers.getFromName(u"tc1-2"), nullptr);
    EXPECT_EQ(markers.getFromName(u"tc12"), nullptr);
    EXPECT_EQ(markers.getFromName(u"x"), nullptr);
    EXPECT_EQ(markers.get(u"tc12"), nullptr) << "a failed lookup stores nothing";
    EXPECT_TRUE(markers.isMarkerType(u"q3", SfmMarkerType::POETRY));
    EXPECT_FALSE(markers.isMarkerType(u"unknown", SfmMarkerType::POETRY));
    EXPECT_TRUE(markers.getMarkerTypes(u"unknown").isEmpty());
}

TEST(MarkersTest, InlineFromKindsElseFromStyle) {
    Marker character(u"bd", StyleType::CHARACTER_STYLE);
    EXPECT_TRUE(character.isInline());
    Marker footnote(u"f", StyleType::NONE);
    footnote.setMarkerTypes({SfmMarkerType::FOOTNOTE, SfmMarkerType::INLINE});
    EXPECT_TRUE(footnote.isInline());
    Marker withKinds(u"x", StyleType::CHARACTER_STYLE);
    withKinds.setMarkerTypes({SfmMarkerType::CROSS_REF});
    EXPECT_FALSE(withKinds.isInline());
    EXPECT_FALSE(Marker::isInline(nullptr));
    EXPECT_TRUE(Marker::getMarkerTypes(static_cast<const Marker*>(nullptr)).isEmpty());
    EXPECT_TRUE(Markers::markerTakesIndex(u"page"));
    EXPECT_FALSE(Markers::markerTakesIndex(u"V"));
}

} // namespace
} // namespace rizezivor
