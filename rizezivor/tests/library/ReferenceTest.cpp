/*
 * Pins how a reference stores its book, chapter span and verse ranges, how setters change them,
 * and how references compare and answer containment questions, then checks the section list and
 * the canon's book list. Each test builds its own objects, so nothing carries over between tests
 * and their order does not matter. Two numbers recur in the expectations: -1 for a chapter or
 * verse that is absent, and 0 for a text in which no number was found. The verse ranges are the
 * shared ground: the from-verse, the to-verse and the list queries are answered from them, except
 * that a chapter span keeps its to-verse apart.
 */
#include "rizezivor/library/Canon.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/library/Section.h"
#include "rizezivor/library/Sections.h"

#include <gtest/gtest.h>

#include <memory>

namespace rizezivor {
namespace {

using common::String;

TEST(ReferenceTest, MadeFromBookChapterAndVerses) {
    // The comma splits the verse text into two ranges, 16-18 and 20. From-verse and to-verse come
    // from the first range, so getToVerse gives 18, not the last verse 20.
    Reference reference(u"JHN", 3, u"16-18,20");
    EXPECT_EQ(reference.getBookId(), u"JHN");
    EXPECT_FALSE(reference.hasBookCollectionId());
    EXPECT_EQ(reference.getChapterNumber(), 3);
    EXPECT_EQ(reference.getToChapter(), 3);
    EXPECT_FALSE(reference.hasChapterRange());
    // ASSERT stops the test here on a wrong size, because the next line indexes the second range.
    ASSERT_EQ(reference.getVerseRanges().size(), 2u);
    EXPECT_EQ(reference.getVerseRanges()[1].getFrom(), u"20");
    EXPECT_EQ(reference.getFromVerse(), 16);
    EXPECT_EQ(reference.getToVerse(), 18);
    EXPECT_TRUE(reference.hasFromVerse());

    // A negative chapter is kept; a blank verse text gives no verse range.
    Reference book(u"JHN", -1, u"");
    EXPECT_EQ(book.getChapterNumber(), -1);
    EXPECT_FALSE(book.hasVerse());
    EXPECT_FALSE(book.hasFromVerse());
    EXPECT_EQ(book.getFromVerse(), -1);
    EXPECT_EQ(book.getToVerse(), -1);
    Reference nullVerses(u"JHN", 1, String::null());
    EXPECT_FALSE(nullVerses.hasVerse());
}

TEST(ReferenceTest, SettingVersesMakesTheFirstRange) {
    Reference reference(u"MAT", 5, u"");
    // There is no range yet, so this setter has to create one.
    reference.setFromVerse(u"3");
    EXPECT_TRUE(reference.hasFromVerse());
    EXPECT_EQ(reference.getFromVerse(), 3);
    reference.setToVerse(u"9");
    EXPECT_EQ(reference.getToVerse(), 9);
    ASSERT_EQ(reference.getVerseRanges().size(), 1u);
    EXPECT_EQ(reference.getVerseRanges()[0].getAsString(), u"3-9");
    // Replacing the start keeps the end set earlier, so 3-9 becomes 4-9.
    reference.setFromVerse(u"4");
    EXPECT_EQ(reference.getVerseRanges()[0].getAsString(), u"4-9");

    // The to-verse alone makes a range without a start.
    Reference toOnly(u"MAT", 5, u"");
    toOnly.setToVerse(7);
    ASSERT_TRUE(toOnly.hasVerse());
    EXPECT_EQ(toOnly.getToVerse(), 7);
}

TEST(ReferenceTest, ToVerseOfAChapterSpanIsItsOwnNumber) {
    Reference reference(u"JHN", 3, u"16");
    // From here the reference spans chapters 3 to 4. The stored verse 16 no longer serves as the
    // end, so hasToVerse turns false until a to-verse is set.
    reference.setToChapter(4);
    ASSERT_TRUE(reference.hasChapterRange());
    EXPECT_FALSE(reference.hasToVerse());
    // Verse 2 belongs to chapter 4, so it is held outside the verse range, which must still read
    // 16 and not 16-2.
    reference.setToVerse(u"2");
    EXPECT_EQ(reference.getToVerse(), 2);
    EXPECT_TRUE(reference.hasToVerse());
    EXPECT_EQ(reference.getVerseRanges()[0].getAsString(), u"16");
    // A text without digits overwrites the verse with 0, which differs from the -1 of an absent
    // verse.
    reference.setToVerse(u"x");
    EXPECT_EQ(reference.getToVerse(), 0);
}

TEST(ReferenceTest, EqualityAndOrder) {
    // Equality is stricter than order. Order looks at book, from-chapter and first from-verse, so
    // order 0 does not imply equal: JHN.3.16 and C01|JHN.3.16 tie but differ. An absent verse ties
    // with verse 0, while an absent chapter sorts before chapter 0.
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool equal;
        int order; // a.compareTo(b)
    };
    const Case cases[] = {
        {u"JHN.3.16", u"JHN 3:16", true, 0},
        {u"JHN.3.16", u"C01|JHN.3.16", false, 0},
        {u"|JHN.3.16", u"JHN.3.16", true, 0},
        {u"JHN.3.16", u"jhn.3.16", false, -1}, // "jhn" is no book code: it sorts last
        // The end chapter counts for a span; a to chapter below the from chapter is no span.
        {u"JHN.3-4", u"JHN.3-5", false, 0},
        {u"JHN.3-4", u"JHN.3", false, 0},
        {u"GEN.3-1", u"GEN.3", true, 0},
        // Every verse range counts, segment letters included.
        {u"JHN.3.16, 18", u"JHN.3.16, 19", false, 0},
        {u"JHN.3.16, 18", u"JHN.3.16", false, 0},
        {u"JHN.3.16a", u"JHN.3.16b", false, 0},
        {u"JHN.3.16-18", u"JHN.3.16-19", false, 0},
        {u"JHN.3.16-4.2", u"JHN.3.16-4.3", false, 0},
        {u"JHN.3.16", u"JHN.3.17", false, -1},
        {u"JHN.3", u"JHN.3.0", false, 0},
        {u"JHN", u"JHN.0", false, -1},
        {u"JHN.4", u"JHN.3.16", false, 1},
        {u"GEN.50", u"EXO.1", false, -1},
        {u"REV.1", u"MAT.1", false, 1},
        {u"XYZ.1", u"REV.22", false, 1},
        {u"XYZ.1", u"ABC.1", false, 0},
        {u"", u"C01|", false, 0},
        {u"", u" ", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.a).toUtf8() + " / " + String(c.b).toUtf8());
        Reference a(c.a);
        Reference b(c.b);
        EXPECT_EQ(a.isEqual(b), c.equal);
        EXPECT_EQ(b.isEqual(a), c.equal);
        EXPECT_EQ(a == b, c.equal);
        // The exact values -1, 0 and 1 are required here, not merely the sign.
        EXPECT_EQ(a.compareTo(b), c.order);
        EXPECT_EQ(b.compareTo(a), -c.order);
        EXPECT_TRUE(a.isEqual(a));
    }
}

TEST(ReferenceTest, ChaptersAndVersesItHolds) {
    // The span covers chapters 3, 4 and 5, so the count is 5 - 3 + 1 = 3. The 2 is a verse of
    // chapter 5 and leaves the from-verse absent.
    Reference span(u"JHN.3-5.2");
    EXPECT_TRUE(span.isMultipleChapters());
    EXPECT_EQ(span.getChapterCount(), 3);
    EXPECT_TRUE(span.containsChapter(4));
    EXPECT_FALSE(span.containsChapter(6));
    EXPECT_TRUE(span.hasToVerse());
    EXPECT_FALSE(span.hasFromVerse());

    Reference backwards(u"GEN.3-1");
    EXPECT_FALSE(backwards.hasChapterRange());
    EXPECT_EQ(backwards.getChapterCount(), -1);
    // With no valid span, the from-chapter alone is held, so 3 is in and 2 is out.
    EXPECT_TRUE(backwards.containsChapter(3));
    EXPECT_FALSE(backwards.containsChapter(2));

    // Three ranges make it a list, and 5-7 makes it hold a range as well. Verse 6 lies inside 5-7,
    // 9 matches 9a because the letter is ignored here, and 8 falls in the gap.
    Reference list(u"JHN", 3, u"1, 5-7, 9a");
    EXPECT_TRUE(list.hasVerseList());
    EXPECT_TRUE(list.hasVerseRange());
    EXPECT_TRUE(list.containsVerse(6));
    EXPECT_TRUE(list.containsVerse(9));
    EXPECT_FALSE(list.containsVerse(8));
    ASSERT_NE(list.getLastVerseRange(), nullptr);
    EXPECT_EQ(list.getLastVerseRange()->getAsString(), u"9a");
    EXPECT_EQ(list.getChapterNumberAsString(), u"3");

    Reference single(u"JHN.3.16");
    EXPECT_FALSE(single.hasVerseList());
    EXPECT_FALSE(single.hasVerseRange());
    Reference none(u"JHN.3");
    EXPECT_FALSE(none.containsVerse(1));
    EXPECT_EQ(none.getLastVerseRange(), nullptr);
    // An absent chapter is turned into the text of its number, so callers get -1 and not an empty
    // text.
    EXPECT_EQ(Reference(u"JHN").getChapterNumberAsString(), u"-1");

    Reference toChapter(u"JHN.3");
    // All digits are gathered and the rest is dropped: 4a2 gives 42, not 4.
    toChapter.setToChapter(u"4a2");
    EXPECT_EQ(toChapter.getToChapter(), 42);
    toChapter.setToChapter(u"none");
    EXPECT_EQ(toChapter.getToChapter(), 0);
}

TEST(ReferenceTest, SectionsShareTheirReference) {
    Sections sections;
    EXPECT_TRUE(sections.isEmpty());
    auto reference = std::make_shared<Reference>(u"GEN", 1, u"");
    sections.add(u"The creation", reference);
    sections.add(u"The creation", std::make_shared<Reference>(u"GEN", 2, u"4"));
    // The section holds the same object, not a copy, so a change made after add must show through
    // the list.
    reference->setFromVerse(u"1");
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections.get(0)->getHeading(), u"The creation");
    EXPECT_EQ(sections.get(0)->getReference()->getFromVerse(), 1);
    EXPECT_EQ(sections.get(1)->getReference()->getChapterNumber(), 2);
    sections.clear();
    EXPECT_TRUE(sections.isEmpty());
}

TEST(ReferenceTest, CanonListsBookCodesExactly) {
    Canon named;
    named.setName(u"Protestant");
    EXPECT_EQ(named.getName(), u"Protestant");
    EXPECT_TRUE(named.getId().isNull());
    EXPECT_FALSE(named.containsBook(u"GEN"));
    EXPECT_EQ(named.getBookIndex(u"GEN"), -1);

    Canon canon;
    // getBooks hands out the canon's own list, so inserting through it changes what the lookups
    // see. JHN stands at 1 and 3, and the lookup must report the first place.
    canon.getBooks().insert(canon.getBooks().end(), {u"MAT", u"JHN", u"MRK", u"JHN"});
    EXPECT_TRUE(canon.containsBook(u"JHN"));
    EXPECT_FALSE(canon.containsBook(u"jhn"));
    EXPECT_FALSE(canon.containsBook(String::null()));
    EXPECT_EQ(canon.getBookIndex(u"JHN"), 1);
    EXPECT_EQ(canon.getBookIndex(u"MRK"), 2);
}

} // namespace
} // namespace rizezivor
