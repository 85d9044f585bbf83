/*
 * Feeds lists of text lines to the parser and inspects the tables and mappings they produce. Lines
 * of chapter:verse pairs give a book its last verse for each chapter, and lines with an equals
 * sign add mappings. Other lines are passed over without an error, which the tests see as a
 * missing book.
 */
#include "rizezivor/parser/codexa/versification/VersificationParser.h"

#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/codexa/versification/Versification.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

// The parser fills the object handed to it, so the result stays available here after the temporary
// parser is gone.
std::shared_ptr<Versification> parse(const common::StringList& lines) {
    auto versification = std::make_shared<Versification>();
    VersificationParser(versification).parse(lines);
    return versification;
}

TEST(VersificationParserTest, BookLinesGiveChapterTables) {
    // A blank before LEV, or a code without pairs as in NUM, gives no book. The dash before DEU is
    // taken as part of the code, so that book is found under -DEU.
    auto versification = parse({
        u"# Versification \"Original\"",
        u"GEN 1:31 2:25 3:24 4:26",
        u"EXO 1:22, 2:25; junk 3:22 2:26\r",
        u"",
        u" LEV 1:17",
        u"NUM",
        u"-DEU 1:46",
        u"JOS 1:99999999999",
    });
    auto genesis = versification->getVersificationForBook(u"GEN");
    ASSERT_NE(genesis, nullptr);
    EXPECT_EQ(genesis->getMaxVerseNumber(1), 31);
    EXPECT_EQ(genesis->getMaxVerseNumber(4), 26);
    EXPECT_EQ(genesis->getMaxVerseNumber(5), 0);
    // Text between pairs is skipped; a chapter listed twice keeps the later pair.
    EXPECT_EQ(versification->getMaxVerseNumber(u"EXO", 2), 26);
    EXPECT_EQ(versification->getMaxVerseNumber(u"EXO", 3), 22);
    EXPECT_EQ(versification->getVersificationForBook(u"LEV"), nullptr);
    EXPECT_EQ(versification->getVersificationForBook(u"NUM"), nullptr);
    EXPECT_EQ(versification->getMaxVerseNumber(u"-DEU", 1), 46);
    // A number beyond 32 bits reads as 0.
    ASSERT_NE(versification->getVersificationForChapter(u"JOS", 1), nullptr);
    // 0 is also the answer for an unlisted chapter; the check just before shows that this chapter
    // does exist.
    EXPECT_EQ(versification->getMaxVerseNumber(u"JOS", 1), 0);
    EXPECT_FALSE(versification->hasMappings());
}

TEST(VersificationParserTest, MappingLinesAndComments) {
    // The line starting with # is a comment, so GEN ends up with one mapping, not two. Text after
    // the right-hand reference is ignored, and references without both chapter and verse numbers
    // add nothing.
    auto versification = parse({
        u"#! GEN 31:55 = GEN 32:1",
        u"GEN 31:55 = GEN 32:1",
        u"MAL 4:1-6=MAL 3:19-24 trailing",
        u"EXO x = EXO y",
        u"LEV 1 = LEV 2",
    });
    EXPECT_TRUE(versification->hasMappings());
    auto genesis = versification->getVersificationForBook(u"GEN");
    ASSERT_NE(genesis, nullptr);
    ASSERT_EQ(genesis->getMappings()->size(), 1);
    auto malachi = versification->getVersificationForBook(u"MAL");
    ASSERT_TRUE(malachi && malachi->hasMappings());
    const auto& mapping = malachi->getMappings()->get(0);
    EXPECT_EQ(mapping->getReference1()->getChapterNumber(), 4);
    EXPECT_EQ(mapping->getReference1()->getToVerse(), 6);
    EXPECT_EQ(mapping->getReference2()->getFromVerse(), 19);
    EXPECT_EQ(versification->getVersificationForBook(u"EXO"), nullptr);
    EXPECT_EQ(versification->getVersificationForBook(u"LEV"), nullptr);
}

TEST(VersificationParserTest, RepeatedBookLineKeepsMappingsReadBefore) {
    // The later GEN line replaces the whole chapter table: chapter 1 drops from 31 to 30 and
    // chapter 2, not repeated, falls to 0. The mapping read between the two lines survives.
    auto versification = parse({
        u"GEN 1:31 2:25",
        u"GEN 31:55 = GEN 32:1",
        u"GEN 1:30",
    });
    auto genesis = versification->getVersificationForBook(u"GEN");
    EXPECT_EQ(genesis->getMaxVerseNumber(1), 30);
    EXPECT_EQ(genesis->getMaxVerseNumber(2), 0);
    ASSERT_TRUE(genesis->hasMappings());
    auto mapped = genesis->getReferenceInOriginalVersification(Reference(u"GEN", 31, u"55"));
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(mapped->getChapterNumber(), 32);
}

TEST(VersificationParserTest, PatternsAreCompiledOnceAndKept) {
    VersificationParser parser(std::make_shared<Versification>());
    // Comparing addresses proves it is the same object; equal text would not rule out a second
    // compilation.
    const common::Regex* pattern = &parser.getMappingPattern();
    EXPECT_EQ(pattern, &parser.getMappingPattern());
    EXPECT_TRUE(parser.getBookVersificationPattern().find(u"12:3"));
}

} // namespace
} // namespace rizezivor
