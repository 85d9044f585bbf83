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
    Reference reference(u"JHN", 3, u"16-18,20");
    EXPECT_EQ(reference.getBookId(), u"JHN");
    EXPECT_FALSE(reference.hasBookCollectionId());
    EXPECT_EQ(reference.getChapterNumber(), 3);
    EXPECT_EQ(reference.getToChapter(), 3);
    EXPECT_FALSE(reference.hasChapterRange());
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
    reference.setFromVerse(u"3");
    EXPECT_TRUE(reference.hasFromVerse());
    EXPECT_EQ(reference.getFromVerse(), 3);
    reference.setToVerse(u"9");
    EXPECT_EQ(reference.getToVerse(), 9);
    ASSERT_EQ(reference.getVerseRanges().size(), 1u);
    EXPECT_EQ(reference.getVerseRanges()[0].getAsString(), u"3-9");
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
    reference.setToChapter(4);
    ASSERT_TRUE(reference.hasChapterRange());
    EXPECT_FALSE(reference.hasToVerse());
    reference.setToVerse(u"2");
    EXPECT_EQ(reference.getToVerse(), 2);
    EXPECT_TRUE(reference.hasToVerse());
    EXPECT_EQ(reference.getVerseRanges()[0].getAsString(), u"16");
    reference.setToVerse(u"x");
    EXPECT_EQ(reference.getToVerse(), 0);
}

TEST(ReferenceTest, SectionsShareTheirReference) {
    Sections sections;
    EXPECT_TRUE(sections.isEmpty());
    auto reference = std::make_shared<Reference>(u"GEN", 1, u"");
    sections.add(u"The creation", reference);
    sections.add(u"The creation", std::make_shared<Reference>(u"GEN", 2, u"4"));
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
    canon.getBooks().insert(canon.getBooks().end(), {u"MAT", u"JHN", u"MRK", u"JHN"});
    EXPECT_TRUE(canon.containsBook(u"JHN"));
    EXPECT_FALSE(canon.containsBook(u"jhn"));
    EXPECT_FALSE(canon.containsBook(String::null()));
    EXPECT_EQ(canon.getBookIndex(u"JHN"), 1);
    EXPECT_EQ(canon.getBookIndex(u"MRK"), 2);
}

} // namespace
} // namespace rizezivor
