/*
 * Checks how a book's verse mappings carry a reference from its own versification into the
 * original one and back. A mapping is a pair of references, and a lookup gives null when none
 * applies. A table drives the round trips, while the other tests cover null results, very large
 * verse numbers and joining mapping lists.
 */
#include "rizezivor/parser/codexa/versification/VersificationBook.h"

#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

struct MappingCase {
    const char* name;
    const char16_t* ref1;  // this versification
    const char16_t* ref2;  // original versification
    const char16_t* chapterVerses; // asked in this versification ...
    int chapter;
    const char16_t* originalVerses; // ... and its place in the original (null: no mapping applies)
    int originalChapter;
};

// Each row is checked both ways: into the original versification and back.
const MappingCase kCases[] = {
    {"chapter boundary", u"GEN 31:55", u"GEN 32:1", u"55", 31, u"1", 32},
    {"shifted range", u"GEN 5:1-3", u"GEN 5:2-4", u"2-3", 5, u"3-4", 5},
    {"single verse in range", u"PSA 51:1-19", u"PSA 51:3-21", u"19", 51, u"21", 51},
    {"other book on right", u"MAL 4:1-6", u"MAL 3:19-24", u"6", 4, u"24", 3},
};

TEST(VersificationBookTest, MapsBothWays) {
    // Verses move by the distance between the two range starts. PSA 51:1 maps to 51:3, a shift of
    // 2, so 19 becomes 21; MAL 4:1 maps to 3:19, a shift of 18, so 6 becomes 24.
    for (const MappingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        VersificationBook book(Reference(c.ref1).getBookId());
        book.addMapping(c.ref1, c.ref2);
        Reference own(book.getBookId(), c.chapter, c.chapterVerses);
        auto original = book.getReferenceInOriginalVersification(own);
        ASSERT_NE(original, nullptr);
        EXPECT_EQ(original->getChapterNumber(), c.originalChapter);
        EXPECT_EQ(original->getVerseRange(), c.originalVerses);
        // The way back starts from the computed result, so the two lookups are checked against
        // each other as well as against the table.
        auto back = book.getReferenceInThisVersification(*original);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getChapterNumber(), c.chapter);
        EXPECT_EQ(back->getVerseRange(), c.chapterVerses);
    }
}

TEST(VersificationBookTest, UnmappedReferencesGiveNull) {
    VersificationBook empty(u"GEN");
    // Without mappings the list is null, not empty, so callers must test it before use.
    EXPECT_EQ(empty.getMappings(), nullptr);
    EXPECT_FALSE(empty.hasMappings());
    EXPECT_EQ(empty.getReferenceInOriginalVersification(Reference(u"GEN", 31, u"55")), nullptr);
    EXPECT_EQ(empty.getReferenceInThisVersification(Reference(u"GEN", 32, u"1")), nullptr);

    VersificationBook book(u"GEN");
    book.addMapping(u"GEN 31:55", u"GEN 32:1");
    // First a wrong chapter, then a wrong verse. The third lookup goes the other way, where 32:1
    // would match but 31:55 does not.
    EXPECT_EQ(book.getReferenceInOriginalVersification(Reference(u"GEN", 30, u"55")), nullptr);
    EXPECT_EQ(book.getReferenceInOriginalVersification(Reference(u"GEN", 31, u"54")), nullptr);
    EXPECT_EQ(book.getReferenceInThisVersification(Reference(u"GEN", 31, u"55")), nullptr);
    // The first applying mapping wins.
    book.addMapping(u"GEN 31:55", u"GEN 40:1");
    EXPECT_EQ(book.getReferenceInOriginalVersification(Reference(u"GEN", 31, u"55"))->getChapterNumber(), 32);
}

TEST(VersificationBookTest, LargeShiftsDoNotOverflow) {
    VersificationBook book(u"GEN");
    book.addMapping(u"GEN 1:1-5", u"GEN 1:2000000000-2000000004");
    // The shift is 1999999999. The end verse plus the shift would be 3999999999, beyond the 32-bit
    // limit of 2147483647, while the start becomes 2000000000, which fits and is what gets
    // checked.
    auto original = book.getReferenceInOriginalVersification(Reference(u"GEN", 1, u"1-2000000000"));
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->getFromVerse(), 2000000000);
}

TEST(VersificationBookTest, MappingListsAppend) {
    VersificationMappings first;
    auto mapping = first.add(std::make_shared<Reference>(u"GEN 1:1"), std::make_shared<Reference>(u"GEN 1:2"));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.get(0), mapping);
    VersificationMappings second;
    second.add(std::make_shared<Reference>(u"EXO 1:1"), std::make_shared<Reference>(u"EXO 1:2"));
    // Appends after the entry already present, so the mapping from first is found at index 1.
    second.add(first);
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second.get(1), mapping);
}

} // namespace
} // namespace rizezivor
