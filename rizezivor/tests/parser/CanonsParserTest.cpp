/*
 * Feeds canon XML to CanonsParser and checks the Canons list that the parser fills. The list is
 * handed over with setCanons before the parse, so the results are read through the test's own
 * pointer, even after a parse that fails.
 */
#include "rizezivor/parser/codexa/canons/CanonsParser.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

TEST(CanonsParserTest, ReadsCanonsInFileOrder) {
    auto canons = std::make_shared<Canons>();
    CanonsParser parser;
    parser.setCanons(canons);
    // The Book and Name before the first canon, and the Book after its end tag, belong to no canon
    // and are dropped. Inside a canon a later Name replaces an earlier one, BOOK counts as Book,
    // and the Book of three spaces is skipped.
    ASSERT_TRUE(parser.parseString(u"<Canons>"
                                   u"<Book>GEN</Book><Name>outside</Name>"
                                   u"<Canon Id='protestant'><Name>First</Name><Name>Protestant</Name>"
                                   u"<Abbreviation>P</Abbreviation><Description> d </Description>"
                                   u"<Range>OT NT</Range><Tradition>Reformed</Tradition>"
                                   u"<Books><Book>GEN</Book><BOOK>EXO</BOOK><Book>   </Book><Book> LEV</Book></Books>"
                                   u"</Canon>"
                                   u"<Book>NUM</Book>"
                                   u"<canon Id='lower'><Name>ignored</Name></canon>"
                                   u"<Canon Id='  '><Name>Second</Name></Canon>"
                                   u"</Canons>"))
        << parser.getErrorMessage().toUtf8();
    ASSERT_EQ(canons->size(), 2);
    const Canon& first = *canons->get(0);
    EXPECT_EQ(first.getId(), u"protestant");
    EXPECT_EQ(first.getName(), u"Protestant");
    EXPECT_EQ(first.getAbbreviation(), u"P");
    // Text values are not trimmed: the spaces around "d" stay, as does the one before LEV in the
    // book list.
    EXPECT_EQ(first.getDescription(), u" d ");
    EXPECT_EQ(first.getRange(), u"OT NT");
    EXPECT_EQ(first.getTradition(), u"Reformed");
    EXPECT_EQ(first.getBooks(), (common::StringList{u"GEN", u"EXO", u" LEV"}));
    // Only a start tag spelled "Canon" opens a canon; a blank id is not set.
    const Canon& second = *canons->get(1);
    EXPECT_TRUE(second.getId().isNull());
    EXPECT_EQ(second.getName(), u"Second");
    EXPECT_TRUE(second.getBooks().empty());
}

TEST(CanonsParserTest, MalformedFileFailsAndKeepsCanonsRead) {
    auto canons = std::make_shared<Canons>();
    CanonsParser parser;
    parser.setCanons(canons);
    EXPECT_FALSE(parser.parseString(u"<Canons><Canon><Book>GEN</Book></Canon><Canon><Book>EXO</Canons>"));
    EXPECT_FALSE(parser.getErrorMessage().isEmpty());
    // The second canon never reaches its end tag and still counts, so a canon must be in the list
    // before it is closed.
    ASSERT_EQ(canons->size(), 2);
    EXPECT_EQ(canons->get(0)->getBooks(), (common::StringList{u"GEN"}));

    CanonsParser missing;
    missing.setCanons(canons);
    EXPECT_FALSE(missing.parseFile(u"/nonexistent/canons.xml"));
    EXPECT_FALSE(missing.getErrorMessage().isEmpty());
}

} // namespace
} // namespace rizezivor
