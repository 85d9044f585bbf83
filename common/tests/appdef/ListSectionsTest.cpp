/*
 * Checks the mapping between list rows and titled sections in both directions, using three
 * sections that start at rows 0, 5 and 9, and an empty list for the fallbacks.
 */
#include "common/appdef/ListSections.h"

#include <gtest/gtest.h>

using common::String;

namespace {

common::ListSections threeSections() {
    common::ListSections sections;
    sections.add(0, String(u"A"));
    sections.add(5, String(u"B"));
    sections.add(9, String(u"C"));
    return sections;
}

} // namespace

TEST(ListSectionsTest, SectionIndexOfARowComparesStrictly) {
    const auto sections = threeSections();
    // The result is the last section that starts before the row, not at it: row 5 still gives 0
    // and row 6 gives 1. Rows 0 and -1 have no section before them and also give 0.
    const std::pair<int, int> rowToIndex[] = {{0, 0}, {5, 0}, {6, 1}, {9, 1}, {10, 2}, {500, 2}, {-1, 0}};
    for (auto [row, index] : rowToIndex) {
        EXPECT_EQ(sections.getSectionIndexForPosition(row), index) << "row " << row;
    }
    EXPECT_EQ(common::ListSections().getSectionIndexForPosition(3), 0);
}

TEST(ListSectionsTest, PositionForSectionClampsToTheLastSection) {
    const auto sections = threeSections();
    EXPECT_EQ(sections.getPositionForSection(1), 5);
    // Index 7 is past the end, so the start of the last section, 9, comes back.
    EXPECT_EQ(sections.getPositionForSection(7), 9);
    EXPECT_EQ(common::ListSections().getPositionForSection(7), 0);
}

TEST(ListSectionsTest, TitlesLookUpExactlyAndListInOrder) {
    const auto sections = threeSections();
    EXPECT_EQ(sections.getPositionForTitle(String(u"B")), 5);
    // Titles match by exact case, and -1 reports a title that is not there.
    EXPECT_EQ(sections.getPositionForTitle(String(u"b")), -1);
    EXPECT_EQ(sections.getPositionForTitle(String(u"Z")), -1);
    EXPECT_EQ(sections.getTitlesArray(), (common::StringList{String(u"A"), String(u"B"), String(u"C")}));
}
