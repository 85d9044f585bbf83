/*
 * Tests the element list of a page, which maps ids to vertical offsets, and the record of where a
 * reader has scrolled to. A small page of three verses and one other element serves the lookup
 * tests. Two helpers turn an offset into a position and back, which exercises both types together;
 * the remaining tests take a bare position and check its text form and its one-sided comparison.
 */
#include "rizezivor/misc/ElementPositions.h"
#include "rizezivor/misc/ScrollPosition.h"

#include "common/text/StringUtils.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rizezivor {
namespace {

using common::String;
using common::StringUtils;

class ElementPositionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The offsets rise in list order, which fromOffset relies on because it stops at the first
        // match. "s1" does not start with a digit, so it stands for an element that is not a
        // verse.
        mPage.add(u"1", 0);
        mPage.add(u"s1", 40);
        mPage.add(u"2", 100);
        mPage.add(u"3", 180);
    }

    // The two rules by which the app turns a scroll offset into a position and back; they give
    // the fields their meaning and use the lookups under test.
    static ScrollPosition fromOffset(const ElementPositions& page, int y) {
        ScrollPosition position;
        if (y < 1) return position;
        position.setIsAtTop(false);
        for (int i = 0; i < page.size(); ++i) {
            const auto& element = page.get(i);
            // A verse is taken only if its offset is greater than y - 10. For 130 the limit is
            // 120, so "2" at 100 is passed over and "3" at 180 is chosen.
            if (element->getPos() <= y - 10 || !StringUtils::startsWithDigit(element->getId())) continue;
            position.setFirstVisibleElementId(element->getId());
            if (i > 0) {
                const auto& prev = page.get(i - 1);
                position.setPrevElementId(prev->getId());
                // The percent is the distance from the scroll offset down to the verse, measured
                // against the gap between the two elements: (180 - 130) * 100 / 80 gives 62,
                // rounded down. The test on the span keeps two elements at one offset from causing
                // a division by zero.
                int span = element->getPos() - prev->getPos();
                position.setPrevShowingPercent(span < 1 ? 0 : (element->getPos() - y) * 100 / span);
            }
            break;
        }
        return position;
    }

    static int toOffset(const ElementPositions& page, const ScrollPosition& position) {
        if (position.isAtTop()) return 0;
        int first = page.getPositionOfElement(position.getFirstVisiblElementId());
        int prev = page.getPositionOfElement(position.getPrevElementId());
        // An id that is not on the page, or a null one, has position -1, and the result is then -1
        // instead of an offset.
        if (first < 0 || prev < 0) return -1;
        return std::max(0, first - (first - prev) * position.getPrevShowingPercent() / 100);
    }

    ElementPositions mPage;
};

TEST_F(ElementPositionsTest, PreviousPositionIsTheLastNotAfter) {
    const std::pair<int, int> cases[] = {{120, 100}, {100, 100}, {-5, 0}, {0, 0}, {39, 0}, {1000, 180}};
    for (auto [pos, expected] : cases) EXPECT_EQ(mPage.getPreviousPos(pos), expected) << pos;
    EXPECT_EQ(ElementPositions().getPreviousPos(50), 0);
}

TEST_F(ElementPositionsTest, NearestElementIsStrictlyAfterAndOptionallyAVerse) {
    EXPECT_EQ(mPage.getNearestElementId(0, ElementPositions::ALL_ELEMENTS), u"s1");
    EXPECT_EQ(mPage.getNearestElementId(0, ElementPositions::VERSES_ONLY), u"2");
    EXPECT_EQ(mPage.getNearestElementId(-1, ElementPositions::VERSES_ONLY), u"1");
    EXPECT_TRUE(mPage.getNearestElementId(180, ElementPositions::ALL_ELEMENTS).isNull());
    EXPECT_TRUE(ElementPositions().getNearestElementId(0, ElementPositions::ALL_ELEMENTS).isNull());
}

TEST_F(ElementPositionsTest, LookupByIdIgnoresCaseAndTheLastListingWins) {
    EXPECT_EQ(mPage.getPositionOfElement(u"2"), 100);
    EXPECT_EQ(mPage.getPositionOfElement(u"S1"), 40);
    EXPECT_TRUE(mPage.hasElementId(u"S1"));
    EXPECT_EQ(mPage.getPositionOfElement(u"9"), -1);
    EXPECT_FALSE(mPage.hasElementId(u"9"));
    EXPECT_EQ(mPage.getPositionOfElement(String::null()), -1);
    mPage.add(u"2", 260);
    EXPECT_EQ(mPage.getPositionOfElement(u"2"), 260);
}

TEST_F(ElementPositionsTest, ScrollPositionRoundTripsThroughTheElements) {
    ScrollPosition position = fromOffset(mPage, 130);
    EXPECT_FALSE(position.isAtTop());
    EXPECT_EQ(position.getFirstVisiblElementId(), u"3");
    EXPECT_EQ(position.getPrevElementId(), u"2");
    EXPECT_EQ(position.getPrevShowingPercent(), 62);
    EXPECT_EQ(position.description(), u"3, 2, 62%");
    // The way back is off by one because the percent was cut to a whole number: 180 - 80 * 62 /
    // 100 is 180 - 49 = 131, not 130.
    EXPECT_EQ(toOffset(mPage, position), 131);

    ScrollPosition top = fromOffset(mPage, 0);
    EXPECT_TRUE(top.isAtTop());
    EXPECT_TRUE(top.getFirstVisiblElementId().isNull());
    EXPECT_EQ(top.description(), u"0%");
    EXPECT_EQ(toOffset(mPage, top), 0);
}

TEST(ScrollPositionTest, ConstructorsAndTextForm) {
    ScrollPosition fresh;
    EXPECT_TRUE(fresh.isAtTop());
    EXPECT_FALSE(fresh.isAtBottom());
    EXPECT_TRUE(fresh.getPrevElementId().isNull());
    EXPECT_EQ(fresh.getScrollYPosition(), 0);

    ScrollPosition at(u"12");
    EXPECT_FALSE(at.isAtTop());
    EXPECT_FALSE(at.isAtBottom());
    EXPECT_EQ(at.getPrevElementId(), u"");
    // An empty id still takes its place between the commas, while null ids are left out, as the
    // "0%" of a top position shows.
    EXPECT_EQ(at.description(), u"12, , 0%");
    at.setPrevElementId(u"11");
    at.setPrevShowingPercent(40);
    EXPECT_EQ(at.description(), u"12, 11, 40%");

    at.setViewerHeight(800);
    at.setVerticalScrollRange(5000);
    at.setScrollYPosition(300);
    at.setPrevScrollYPosition(250);
    at.setIsAtBottom(true);
    EXPECT_EQ(at.getViewerHeight(), 800);
    EXPECT_EQ(at.getVerticalScrollRange(), 5000);
    EXPECT_EQ(at.getScrollYPosition(), 300);
    EXPECT_EQ(at.getPrevScrollYPosition(), 250);
    EXPECT_TRUE(at.isAtBottom());
}

TEST(ScrollPositionTest, EqualsComparesOnlyTheIdsThisSideHas) {
    ScrollPosition withoutIds;
    ScrollPosition withIds(u"12");
    withIds.setPrevElementId(u"11");
    // Null ids on the left side are not compared, so the answer depends on which side asks. The
    // at-top flags differ here too and do not count.
    EXPECT_TRUE(withoutIds.equals(withIds));
    EXPECT_FALSE(withIds.equals(withoutIds));

    ScrollPosition sameIds(u"12");
    sameIds.setPrevElementId(u"11");
    EXPECT_TRUE(withIds.equals(sameIds));
    sameIds.setPrevShowingPercent(5);
    EXPECT_FALSE(withIds.equals(sameIds));
    // The percent is compared even when the left side has no ids: 0 against 5.
    EXPECT_FALSE(withoutIds.equals(sameIds));

    ScrollPosition otherCase(u"12");
    otherCase.setPrevElementId(u"S1");
    ScrollPosition lower(u"12");
    lower.setPrevElementId(u"s1");
    // Case matters in this comparison, unlike in the id lookups of ElementPositions.
    EXPECT_FALSE(otherCase.equals(lower));
}

} // namespace
} // namespace rizezivor
