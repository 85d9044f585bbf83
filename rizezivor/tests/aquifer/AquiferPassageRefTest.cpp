/*
 * Checks how AquiferPassageRef turns eight-digit references into USFM ranges, and how it splits
 * and joins USFM text. The first test runs a table through the formatter and, for rows marked so,
 * gives the result to Reference to confirm that book and chapter survive. The second test splits
 * single references, then takes one object through a series of setters, so its later expectations
 * depend on the calls before them.
 */
#include "common/text/StringUtils.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/aquifer/AquiferPassageRef.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

TEST(AquiferPassageRefTest, EightDigitPairsGiveRangesThatReadBack) {
    struct Case {
        const char16_t* start;
        const char16_t* end;
        const char16_t* range;
        bool readsBack; // the reference reader takes ranges within one book
    };
    const Case cases[] = {
        {u"01001001", u"01001005", u"GEN 1:1-5", true},
        {u"01001001", u"01001001", u"GEN 1:1", true},
        {u"01001001", u"01002003", u"GEN 1:1\u20142:3", true},
        {u"19023000", u"19023000", u"PSA 23", true},
        {u"01001000", u"01003000", u"GEN 1\u20143", true},
        {u"40005003", u"40005012", u"MAT 5:3-12", true},
        {u"66022021", u"66022021", u"REV 22:21", true},
        {u"67001001", u"67001002", u"TOB 1:1-2", true},
        // The end names its book when it leaves the start's.
        {u"43003016", u"44001001", u"JHN 3:16\u2014ACT 1:1", false},
        // A missing or unreadable end is the start.
        {u"01001001", u"", u"GEN 1:1", true},
        {u"01001001", u"0100100", u"GEN 1:1", true},
        {u"00001001", u"01001001", u"", false},
        {u"87001001", u"87001001", u"", false},
        {u"0100100", u"01001001", u"", false},
        {u"\u0660\u0661\u0660\u0660\u0661\u0660\u0660\u0662", u"", u"GEN 1:2", true}, // Arabic-Indic digits
    };
    for (const Case& c : cases) {
        const String range = AquiferPassageRef::formatUsfmRangeFromRawRefs(c.start, c.end);
        EXPECT_EQ(range, c.range) << String(c.start).toUtf8() << " " << String(c.end).toUtf8();
        if (!c.readsBack) continue;
        Reference read(range);
        auto start = AquiferPassageRef::decodeRawRef(c.start);
        EXPECT_EQ(read.getBookId(), start[0]) << range.toUtf8();
        // The fallback of -1 keeps a chapter that fails to parse from matching a chapter number of
        // 0.
        EXPECT_EQ(read.getChapterNumber(), common::StringUtils::parseToInt(start[1], -1)) << range.toUtf8();
    }
}

TEST(AquiferPassageRefTest, UsfmPartsAndRanges) {
    struct Split {
        const char16_t* text;
        const char16_t* book;
        const char16_t* chapter;
        const char16_t* verse;
    };
    // A leading space defeats the split, and the whole text comes back as the book. A verse range
    // such as "1-5" stays in one piece.
    const Split splits[] = {{u"GEN 1:1", u"GEN", u"1", u"1"}, {u"GEN 1", u"GEN", u"1", u""},
                            {u"GEN", u"GEN", u"", u""},       {u" GEN 1:1", u" GEN 1:1", u"", u""},
                            {u"GEN 1:1-5", u"GEN", u"1", u"1-5"}, {u"", u"", u"", u""}};
    for (const Split& s : splits) {
        auto parts = AquiferPassageRef::splitUsfmReference(s.text);
        EXPECT_EQ(parts[0], s.book) << String(s.text).toUtf8();
        EXPECT_EQ(parts[1], s.chapter) << String(s.text).toUtf8();
        EXPECT_EQ(parts[2], s.verse) << String(s.text).toUtf8();
    }

    AquiferPassageRef ref;
    EXPECT_FALSE(ref.isSingleReference());
    EXPECT_EQ(ref.getUsfmReferenceString(), u"");
    ref.setStartRefUsfm(u"JHN 3:16");
    ref.setEndRefUsfm(u"JHN 4");
    // Both ends are in JHN, so the end is written without its book, leaving just the chapter 4.
    EXPECT_EQ(ref.getUsfmReferenceString(), u"JHN 3:16\u20144");
    // A null end reads back as empty text, and the range shrinks to its start.
    ref.setEndRefUsfm(String());
    EXPECT_EQ(ref.getEndRefUsfm(), u"");
    EXPECT_EQ(ref.getUsfmReferenceString(), u"JHN 3:16");
    ref.setStartRefUsfm(u"GEN 1:1-5");
    EXPECT_EQ(ref.getStartBookCode(), u"GEN");
    EXPECT_EQ(ref.getStartChapter(), 1);
    // The verse part is "1-5", which is no plain number, so the result is 0 and not 1.
    EXPECT_EQ(ref.getStartVerse(), 0);
    ref.setStartRef(u"01001001");
    ref.setEndRef(u"01001001");
    // Equal raw references make it single; the new object above, with neither set, is not.
    EXPECT_TRUE(ref.isSingleReference());
}

} // namespace
} // namespace rizezivor
