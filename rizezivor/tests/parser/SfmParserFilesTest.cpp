/*
 * Exercises the parser's helpers that work on the lines of a book file: reading single markers,
 * choosing names, sampling text, re-flowing lines and writing a book back as USFM. The first tests
 * call static functions on plain lines and need no library. The re-flow tests need the marker
 * table, which the fixture takes from a library's config, because it decides which markers start a
 * line. The last two load a book through a parser instance and compare what it writes with what
 * was read.
 */
#include "rizezivor/parser/sfm/SfmParser.h"
#include "rizezivor/tests/parser/SfmParserTestSupport.h"

#include "common/lang/Create.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <gtest/gtest.h>

#include <memory>

namespace rizezivor {
namespace {

using common::String;
using common::StringList;

using testing::linesOf;

TEST(SfmParserFilesTest, MarkerContentAndPresence) {
    struct Case {
        const char16_t* marker;
        StringList lines;
        String expected;
    };
    // Case is ignored in the wanted marker and in the line. The id content is reduced to its code:
    // "G.E,N Genesis" loses its punctuation and stops at the space, giving "GEN". An empty \toc1
    // is passed over for a later one with content, which is trimmed; if none has content the
    // result is null, not empty.
    const Case cases[] = {
        {u"id", linesOf({u"\uFEFF\\id GEN, Genesis"}), String(u"GEN")},
        {u"ID", linesOf({u"\\id GEN"}), String(u"GEN")},
        {u"id", linesOf({u"\\id G.E,N Genesis"}), String(u"GEN")},
        {u"toc1", linesOf({u"\\toc1", u"\\toc1  Name  "}), String(u"Name")},
        {u"toc1", linesOf({u"\\toc1"}), String::null()},
        {u"h", linesOf({u"\\H Header"}), String(u"Header")},
    };
    for (const auto& c : cases) {
        String found = SfmParser::getMarkerContentFromUsfmStringList(String(c.marker), c.lines);
        // Null and empty are compared on their own first, because the views below compare
        // characters only.
        EXPECT_EQ(found.isNull(), c.expected.isNull()) << String(c.marker).toUtf8();
        EXPECT_EQ(found.view(), c.expected.view()) << String(c.marker).toUtf8();
    }
    EXPECT_TRUE(SfmParser::hasMarkerInUsfmStringList(String(u"TOC1"), linesOf({u"\\toc1"})));
    // "toc" must not match as the start of "toc1", and a marker after a leading space does not
    // count as starting its line.
    EXPECT_FALSE(SfmParser::hasMarkerInUsfmStringList(String(u"toc"), linesOf({u"\\toc1 x", u" \\toc x"})));
    EXPECT_TRUE(SfmParser::isPictureStoryBook(linesOf({u"\\id X", u"\\page 1"})));
    // A \page marker with nothing but a space after it does not make a story book.
    EXPECT_FALSE(SfmParser::isPictureStoryBook(linesOf({u"\\page "})));
}

TEST(SfmParserFilesTest, ChapterVerseSeparatorFromTheFirstReferenceLine) {
    // The first \r line decides: "5:1" gives ":" and the later "5.1" is not consulted. A reference
    // without a verse, or no \r line at all, gives empty text.
    EXPECT_EQ(SfmParser::getChapterVerseSeparator(linesOf({u"\\r (Matt 5:1-12)", u"\\r (Mt 5.1)"})), u":");
    EXPECT_EQ(SfmParser::getChapterVerseSeparator(linesOf({u"\\r (Mt 5.1)"})), u".");
    EXPECT_EQ(SfmParser::getChapterVerseSeparator(linesOf({u"\\r (Mt 5)"})), u"");
    EXPECT_EQ(SfmParser::getChapterVerseSeparator(linesOf({u"\\p text"})), u"");
}

TEST(SfmParserFilesTest, BookNameIsTheShortestClearName) {
    struct Case {
        StringList lines;
        const char16_t* expected;
    };
    // A shorter candidate wins, as "Matthäus" does over the long \toc1 title. At equal length the
    // earlier one stays, so "MATTHEW" is kept over "Matthew". With no name marker the name is
    // empty; the \id code is not used instead.
    const Case cases[] = {
        {linesOf({u"\\toc1 Das Evangelium nach Matthäus", u"\\toc2 Matthäus"}), u"Matthäus"},
        {linesOf({u"\\toc1 MATTHEW", u"\\h Matthew"}), u"MATTHEW"},
        {linesOf({u"\\h GENESIS"}), u"GENESIS"},
        {linesOf({u"\\toc1 The Gospel of Matthew", u"\\h MATTHEW", u"\\mt Matt"}), u"Matt"},
        {linesOf({u"\\id MRK"}), u""},
    };
    for (const auto& c : cases) {
        Book book;
        SfmParser::updateBookNameFromSfmFile(c.lines, book);
        EXPECT_EQ(book.getName().view(), std::u16string_view(c.expected)) << c.lines[0].toUtf8();
    }
    Book quiz;
    // The type is set before the names are read: in a quiz book \qn is preferred to \toc1 for the
    // name, and \qs to \toc3 for the abbreviation.
    quiz.setBookType(BookType::QUIZ);
    SfmParser::updateBookNameFromSfmFile(linesOf({u"\\toc1 Name", u"\\qn Quiz name", u"\\toc3 Abb", u"\\qs QA"}),
                                         quiz);
    SfmParser::updateBookAbbrevFromSfmFile(linesOf({u"\\toc3 Abb", u"\\qs QA"}), quiz);
    EXPECT_EQ(quiz.getName(), u"Quiz name");
    EXPECT_EQ(quiz.getAbbrevName(), u"QA");
}

TEST(SfmParserFilesTest, SampleTextTakesFourLongContents) {
    // The \id line is left out although it is long, and so are the empty \toc1 and the five
    // letters of "short". The next four contents are joined with single spaces, and the fifth is
    // never reached.
    EXPECT_EQ(SfmParser::getSampleTextFromFile(linesOf({u"\\id GEN long book title here", u"\\toc1", u"\\h short",
                                                        u"\\p first long", u"\\p second long", u"\\p third long",
                                                        u"\\p fourth long", u"\\p fifth long"})),
              u"first long second long third long fourth long");
    // Seven characters are still too short to count as sample text.
    EXPECT_EQ(SfmParser::getSampleTextFromFile(linesOf({u"\\p 1234567"})), u"");
}

// Builds a new library for each test. markers() returns a reference into that library's config, so
// it must not be used after mLibrary is gone.
class SfmParserReflowTest : public ::testing::Test {
protected:
    void SetUp() override {
        mLibrary = testing::makeLibraryWithMarkers();
    }
    Markers& markers() { return mLibrary->getConfig().getMarkers(); }
    std::shared_ptr<AppLibrary> mLibrary;
};

TEST_F(SfmParserReflowTest, BlockMarkersStartLinesAndInlineMarkersStay) {
    // Breaks fall before \v and \q2, and the space before each break stays at the end of the
    // earlier line. \w is an inline marker and \zz is unknown to the table, so neither starts a
    // line.
    EXPECT_EQ(SfmParser::reformatWithLineBreaks(
                  linesOf({u"\\p In the beginning \\v 1 God \\w created\\w* \\q2 the heavens", u"plain \\zz x"}),
                  markers()),
              linesOf({u"\\p In the beginning ", u"\\v 1 God \\w created\\w* ", u"\\q2 the heavens", u"plain \\zz x"}));
}

// A verse marker inside a row stays in the row. A line that begins with a verse marker
// follows the table: it used to be joined to the row before it (its verse was lost to the
// row), and the markers after it stayed on its line.
TEST_F(SfmParserReflowTest, VersesInsideAndAfterTableRows) {
    struct Case {
        const char* name;
        StringList lines;
        StringList expected;
    };
    // What begins a line decides whether the table goes on. In the last row "more" is plain text
    // and continues the row, so its \v 4 stays; in the third row the line begins with \v, so the
    // table has ended and \v 11 and \q1 are broken off as usual.
    const Case cases[] = {
        {"verse inside a row", linesOf({u"\\tr \\tc1 \\v 3 a \\tc2 b"}), linesOf({u"\\tr \\tc1 \\v 3 a \\tc2 b"})},
        {"verse line after a row with a cell marker",
         linesOf({u"\\p", u"\\v 9 Before.", u"\\tr \\tc1 \\v 9a In a cell.", u"\\tr \\tc1", u"\\v 10 Next. \\tcr2"}),
         linesOf({u"\\p", u"\\v 9 Before.", u"\\tr \\tc1 \\v 9a In a cell.", u"\\tr \\tc1", u"\\v 10 Next. \\tcr2"})},
        {"verse line after a row ends the table",
         linesOf({u"\\tr \\tc1 A", u"\\v 10 Next. \\v 11 More. \\q1 Song"}),
         linesOf({u"\\tr \\tc1 A", u"\\v 10 Next. ", u"\\v 11 More. ", u"\\q1 Song"})},
        {"verse on a continued row line stays in the row",
         linesOf({u"\\tr \\tc1 A", u"more \\v 4 b \\tc2 c"}), linesOf({u"\\tr \\tc1 A", u"more \\v 4 b \\tc2 c"})},
    };
    for (const auto& c : cases) EXPECT_EQ(SfmParser::reformatWithLineBreaks(c.lines, markers()), c.expected) << c.name;
}

TEST_F(SfmParserReflowTest, BookIsWrittenBackAsUsfmLines) {
    auto book = std::make_shared<Book>();
    SfmParser parser(*mLibrary);
    parser.loadBookFromStringList(
        linesOf({u"\\id GEN", u"\\h Genesis", u"\\mt Genesis", u"\\c 1", u"\\s Title", u"\\p", u"\\v 1 text"}), book);
    // The lines already have one marker each, so writing must give them back unchanged and in the
    // same order.
    EXPECT_EQ(parser.getUsfmForBook(*book), linesOf({u"\\id GEN", u"\\h Genesis", u"\\mt Genesis", u"\\c 1",
                                                     u"\\s Title", u"\\p", u"\\v 1 text"}));
}

// A verse begun inside a table row is written by the row only, so the book reads back the
// same, with no second verse marker.
TEST_F(SfmParserReflowTest, VerseInsideATableRowIsWrittenBackOnce) {
    // The second row is spread over three lines on purpose; it is expected back as the single line
    // "\tr \tc1 a \tc2 \v 10 b".
    const StringList lines =
        linesOf({u"\\id NUM", u"\\c 2", u"\\p", u"\\v 9 Before.", u"\\tr \\tc1 \\v 9a In a cell.", u"\\tr", u"\\tc1 a",
                 u"\\tc2 \\v 10 b"});
    auto book = std::make_shared<Book>();
    SfmParser parser(*mLibrary);
    parser.loadBookFromStringList(lines, book);
    ASSERT_EQ(book->getChapter(2)->getVerseNumbers(), linesOf({u"9", u"9a", u"10"}));
    const StringList written = parser.getUsfmForBook(*book);
    EXPECT_EQ(written, linesOf({u"\\id NUM", u"\\c 2", u"\\p", u"\\v 9 Before.", u"\\tr \\tc1 \\v 9a In a cell.",
                                u"\\tr \\tc1 a \\tc2 \\v 10 b"}));
    // The written lines are divided differently from the input, so equality is checked on the
    // books after a second reading. The element count also covers the empty verse elements placed
    // before a row, which the written lines do not show.
    auto again = std::make_shared<Book>();
    SfmParser(*mLibrary).loadBookFromStringList(written, again);
    EXPECT_EQ(again->getChapter(2)->getElementsAsSfm(), book->getChapter(2)->getElementsAsSfm());
    EXPECT_EQ(again->getChapter(2)->getElements()->size(), book->getChapter(2)->getElements()->size());
}

} // namespace
} // namespace rizezivor
