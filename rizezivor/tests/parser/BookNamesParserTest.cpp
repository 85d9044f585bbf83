/*
 * Checks the reading of book name XML into a DblBookNames list, and the lookup of such lists by
 * folder in BookNamesItems. The XML tests mostly go through parseBookNames(), which returns its
 * list whatever the outcome, so entries read before a failure can be examined. Access by position
 * reaches every entry, while lookup by code gives the first match or null.
 */
#include "rizezivor/parser/codexa/booknames/BookNamesItems.h"
#include "rizezivor/parser/codexa/booknames/BookNamesParser.h"
#include "rizezivor/parser/dbl/DblBookNames.h"

#include "common/text/String.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

// The outcome is checked here, and passing false demands a failure. A mismatch does not stop the
// calling test, so callers assert the size before they index into the list.
std::shared_ptr<DblBookNames> parseBookNames(const String& xml, bool expectSuccess = true) {
    auto bookNames = std::make_shared<DblBookNames>();
    BookNamesParser parser;
    parser.setBookNames(bookNames);
    EXPECT_EQ(parser.parseString(xml), expectSuccess) << parser.getErrorMessage();
    return bookNames;
}

TEST(BookNamesParserTest, BookElementsBecomeEntriesInFileOrder) {
    auto names = parseBookNames(
        u"<BookNames><book code=\"GEN\" abbr=\"Gen\" short=\"Genesis\" long=\"The Book of Genesis\"/>"
        u"<group><book code=\"EXO\" abbr=\"   \" short=\" Exodus \">ignored text</book></group>"
        u"<Book code=\"LEV\"/><book/><book code=\"GEN\" long=\"Second\"/></BookNames>");
    // Five elements give four entries: GEN, EXO despite its enclosing group, the book without
    // attributes and the second GEN. Element names are case-sensitive, so "Book" adds nothing.
    ASSERT_EQ(names->size(), 4);
    EXPECT_EQ(names->get(0)->getCode(), u"GEN");
    EXPECT_EQ(names->get(0)->getAbbrev(), u"Gen");
    EXPECT_EQ(names->get(0)->getShortName(), u"Genesis");
    EXPECT_EQ(names->get(0)->getLongName(), u"The Book of Genesis");
    EXPECT_EQ(names->get(1)->getCode(), u"EXO");
    EXPECT_EQ(names->get(1)->getAbbrev(), u"");              // blank attribute: left empty
    EXPECT_EQ(names->get(1)->getShortName(), u" Exodus ");   // text kept with its blanks
    EXPECT_EQ(names->get(1)->getLongName(), u"");
    EXPECT_EQ(names->get(2)->getCode(), u"");                // no attributes: still an entry
    EXPECT_EQ(names->get(3)->getLongName(), u"Second");

    EXPECT_EQ(names->getFromCode(u"GEN"), names->get(0));    // first of two
    EXPECT_EQ(names->getFromCode(u"LEV"), nullptr);          // "Book" is not read
    EXPECT_EQ(names->getFromCode(u""), nullptr);             // entries without code never match
    EXPECT_EQ(names->getFromCode(String::null()), nullptr);
}

TEST(BookNamesParserTest, FailuresKeepTheEntriesReadBefore) {
    auto names = parseBookNames(u"<BookNames><book code=\"GEN\"/><book code=\"EXO\">", false);
    // EXO is never closed yet counts, so an entry must not wait for its end tag to be added.
    ASSERT_EQ(names->size(), 2);
    EXPECT_EQ(names->get(1)->getCode(), u"EXO");

    BookNamesParser parser;
    parser.setBookNames(std::make_shared<DblBookNames>());
    EXPECT_FALSE(parser.parseFile(u"/nonexistent/BookNames.xml"));
    EXPECT_EQ(parser.getErrorMessage(), u"File does not exist: /nonexistent/BookNames.xml");

    // Without a list to fill, even well-formed XML has to report failure through the return value.
    BookNamesParser withoutList;
    EXPECT_FALSE(withoutList.parseString(u"<BookNames><book code=\"GEN\"/></BookNames>"));
}

TEST(BookNamesItemsTest, FoldersAreFoundIgnoringCaseFirstItemWins) {
    BookNamesItems items;
    auto first = std::make_shared<DblBookNames>();
    auto second = std::make_shared<DblBookNames>();
    auto item = items.addItem(u"ProjectA", first);
    EXPECT_EQ(item->getFolder(), u"ProjectA");
    items.addItem(u"projecta", second);
    items.addItem(String::null(), second);
    EXPECT_EQ(items.size(), 3);
    // Both "ProjectA" and "projecta" match here. Adding the second neither replaces nor rejects
    // anything, as the size of 3 shows, but the lookup stops at the earlier one.
    EXPECT_EQ(items.getBookNames(u"PROJECTA"), first);
    EXPECT_EQ(items.getBookNames(u"ProjectB"), nullptr);
    // An item with a null folder was added above, yet a null lookup must not find it.
    EXPECT_EQ(items.getBookNames(String::null()), nullptr);
}

} // namespace
} // namespace rizezivor
