/*
 * Pins how a verse text is split into a start and an end, each a number with an optional segment
 * letter, and how the resulting ranges relate to each other and to single verse numbers. Tables
 * drive the parsing and the relations, with one row per text or pair. Segment letters matter when
 * two ranges are compared but not when a plain verse number is looked up. The setter test then
 * changes a parsed range and checks that later comparisons use the new numbers.
 */
#include "rizezivor/library/VerseRange.h"

#include "common/text/String.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

// One text and the parts expected from it. For a single verse the end repeats the start, but it
// has no segment of its own, so 3a gives the end 3a with a null end segment.
struct ParseCase {
    const char16_t* text;
    const char16_t* from;  // nullptr: nothing parsed
    int fromInt;
    const char16_t* fromSegment;
    const char16_t* separator;  // nullptr: single verse
    const char16_t* to;
    int toInt;
    const char16_t* toSegment;
    const char16_t* asString;
};

TEST(VerseRangeTest, ParsingTable) {
    // 10b-12a splits into 10 with b and 12 with a. Just one segment letter is kept, so 3xy becomes
    // 3x, and a space ends the parse, so 5 - 7 is the single verse 5. A number too large for an
    // int keeps its text but has the value 0.
    const ParseCase cases[] = {
        {u"3", u"3", 3, u"", nullptr, u"3", 3, nullptr, u"3"},
        {u"3a", u"3a", 3, u"a", nullptr, u"3a", 3, nullptr, u"3a"},
        {u"10b-12a", u"10b", 10, u"b", u"-", u"12a", 12, u"a", u"10b-12a"},
        {u"5,7", u"5", 5, u"", u",", u"7", 7, u"", u"5-7"},
        {u"5\u200F-7", u"5", 5, u"", u"-", u"7", 7, u"", u"5-7"},
        {u"5\u20137", u"5", 5, u"", u"-", u"7", 7, u"", u"5-7"},
        {u"\u0661\u0662", u"12", 12, u"", nullptr, u"12", 12, nullptr, u"12"},
        {u"3xy", u"3x", 3, u"x", nullptr, u"3x", 3, nullptr, u"3x"},
        {u"v12", u"12", 12, u"", nullptr, u"12", 12, nullptr, u"12"},
        {u"5 - 7", u"5", 5, u"", nullptr, u"5", 5, nullptr, u"5"},
        {u"  4-6  ", u"4", 4, u"", u"-", u"6", 6, u"", u"4-6"},
        {u"3-", u"3", 3, u"", nullptr, u"3", 3, nullptr, u"3"},
        {u"3\u00e9-4", u"3\u00e9", 3, u"\u00e9", u"-", u"4", 4, u"", u"3\u00e9-4"},
        {u"99999999999", u"99999999999", 0, u"", nullptr, u"99999999999", 0, nullptr, u"99999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.text).toUtf8());
        VerseRange range{String(c.text)};
        EXPECT_EQ(range.getFrom(), String(c.from));
        EXPECT_EQ(range.getFromAsInt(), c.fromInt);
        EXPECT_EQ(range.getFromSegment(), String(c.fromSegment));
        EXPECT_EQ(range.getSeparator(), c.separator ? String(c.separator) : String());
        EXPECT_EQ(range.isRange(), c.separator != nullptr);
        EXPECT_EQ(range.getTo(), String(c.to));
        EXPECT_EQ(range.getToAsInt(), c.toInt);
        EXPECT_EQ(range.getToSegment(), c.toSegment ? String(c.toSegment) : String());
        // Has effect for single verses alone; for a range the expression is false whatever the end
        // segment is.
        EXPECT_FALSE(range.isRange() ? false : range.hasToSegment());
        EXPECT_EQ(range.getAsString(), String(c.asString));
    }
}

TEST(VerseRangeTest, TextWithoutDigitsLeavesTheRangeEmpty) {
    for (const String& text : {String(u"abc"), String(u""), String(), String(u"   ")}) {
        VerseRange range(text);
        EXPECT_TRUE(range.getFrom().isNull());
        // Zero is also what a number too large for an int gives, so a null getFrom is what tells
        // that nothing was parsed.
        EXPECT_EQ(range.getFromAsInt(), 0);
        EXPECT_EQ(range.getToAsInt(), 0);
        EXPECT_FALSE(range.isRange());
        EXPECT_FALSE(range.hasFromSegment());
        EXPECT_TRUE(range.getAsString().isNull());
    }
}

TEST(VerseRangeTest, IsVerseRangeNeedsAHyphen) {
    EXPECT_TRUE(VerseRange::isVerseRange(u"3-5"));
    // This check looks for the plain hyphen, while the parser also accepts a comma or an en dash:
    // 5,7 parses as a range although a text of that form is refused here.
    EXPECT_FALSE(VerseRange::isVerseRange(u"3,5"));
    EXPECT_FALSE(VerseRange::isVerseRange(u"3\u20135"));
    EXPECT_FALSE(VerseRange::isVerseRange(String()));
}

struct RelationCase {
    const char16_t* range;
    const char16_t* other;
    bool inside;
    bool overlapping;
};

// One table pins inside and overlap side by side.
TEST(VerseRangeTest, InsideAndOverlapTable) {
    // Inside has a direction: 4 is inside 3-5, but 3-5 is not inside 4. Sharing one end verse is
    // enough to overlap, as 3-5 and 5-8 do at 5. A segment makes a verse distinct, so 3 and 3a
    // neither contain nor overlap each other, and 3a lies outside 1-3, whose end is plain 3.
    const RelationCase cases[] = {
        {u"4", u"3-5", true, true},
        {u"3-5", u"4", false, true},
        {u"2a-3", u"1-3", true, true},
        {u"3b-4", u"3a-5", true, true},
        {u"3-4", u"3a-5", false, true},
        {u"3a", u"1-3", false, false},
        {u"3", u"3a", false, false},
        {u"3a", u"3", false, false},
        {u"3", u"3", true, true},
        {u"3-5", u"5-8", false, true},
        {u"3-5", u"1-3", false, true},
        {u"3-5", u"6-8", false, false},
        {u"5", u"1-3", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.range).toUtf8() + " vs " + String(c.other).toUtf8());
        VerseRange range{String(c.range)};
        VerseRange other{String(c.other)};
        EXPECT_EQ(range.isInsideOfRange(other), c.inside);
        EXPECT_EQ(range.isOverlappingWithRange(other), c.overlapping);
    }
}

TEST(VerseRangeTest, ContainsVerseNumber) {
    VerseRange range(u"3-5");
    EXPECT_TRUE(range.containsVerseNumber(3));
    EXPECT_TRUE(range.containsVerseNumber(4));
    EXPECT_TRUE(range.containsVerseNumber(5));
    EXPECT_FALSE(range.containsVerseNumber(6));
    // The lookup ignores the segment, so a range from 3a holds verse 3 even though 3 and 3a do not
    // overlap as ranges.
    EXPECT_TRUE(VerseRange(u"3a-5").containsVerseNumber(3));
}

TEST(VerseRangeTest, SettersKeepSegmentsAndReadFirstDigits) {
    VerseRange range(u"3a-5b");
    // The digits are picked out of v7, and the segment a from the first parse stays.
    range.setFrom(u"v7");
    EXPECT_EQ(range.getFromAsInt(), 7);
    EXPECT_EQ(range.getFromSegment(), u"a");
    range.setTo(u"9");
    EXPECT_EQ(range.getTo(), u"9");
    EXPECT_EQ(range.getToAsInt(), 9);
    // The range now runs from 7 to 9, so 8 meets it and 10 does not. Against the original 3 to 5,
    // the check with 8 would fail.
    EXPECT_TRUE(VerseRange(u"8").isOverlappingWithRange(range));
    EXPECT_FALSE(VerseRange(u"10").isOverlappingWithRange(range));
}

} // namespace
} // namespace rizezivor
