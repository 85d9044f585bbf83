/*
 * Builds a versification by hand, without the parser, and checks lookups of books, last verses and
 * mappings, including those that find nothing.
 */
#include "rizezivor/parser/codexa/versification/Versification.h"

#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

TEST(VersificationTest, BooksChaptersAndMappings) {
    Versification versification;
    EXPECT_EQ(versification.getVersificationForBook(u"GEN"), nullptr);
    auto genesis = versification.addBook(u"GEN");
    // The verse count is given as v31 and read as 31.
    genesis->addChapterVersification(u"1", u"v31");
    EXPECT_EQ(versification.getMaxVerseNumber(u"GEN", 1), 31);
    EXPECT_EQ(versification.getMaxVerseNumber(u"GEN", 2), 0);
    EXPECT_EQ(versification.getMaxVerseNumber(u"EXO", 1), 0);
    // The chapter is created on request, with 0 as its last verse.
    EXPECT_EQ(genesis->getOrAddVersificationForChapter(2)->getMaxVerseNumber(), 0);
    EXPECT_FALSE(versification.hasMappings());
    EXPECT_EQ(genesis->getMappings(), nullptr);

    // Adding a mapping creates the book of the left reference when it is missing.
    versification.addMapping(std::make_shared<Reference>(u"MAL", 4, u"1"),
                             std::make_shared<Reference>(u"MAL", 3, u"19"));
    auto malachi = versification.getVersificationForBook(u"MAL");
    ASSERT_NE(malachi, nullptr);
    EXPECT_TRUE(malachi->hasMappings());
    EXPECT_TRUE(versification.hasMappings());
    EXPECT_EQ(versification.getVersificationForBook(u"mal"), nullptr);
}

} // namespace
} // namespace rizezivor
