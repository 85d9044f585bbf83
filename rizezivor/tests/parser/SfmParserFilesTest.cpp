#include "rizezivor/parser/sfm/SfmParser.h"
#include "rizezivor/tests/parser/SfmParserTestSupport.h"

#include "common/lang/Create.h"
#include "rizezivor/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookType.h"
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
        EXPECT_EQ(found.isNull(), c.expected.isNull()) << String(c.marker).toUtf8();
        EXPECT_EQ(found.view(), c.expected.view()) << String(c.marker).toUtf8();
    }
    EXPECT_TRUE(SfmParser::hasMarkerInUsfmStringList(String(u"TOC1"), linesOf({u"\\toc1"})));
    EXPECT_FALSE(SfmParser::hasMarkerInUsfmStringList(String(u"toc"), linesOf({u"\\toc1 x", u" \\toc x"})));
    EXPECT_TRUE(SfmParser::isPictureStoryBook(linesOf({u"\\id X", u"\\page 1"})));
    EXPECT_FALSE(SfmParser::isPictureStoryBook(linesOf({u"\\page "})));
}

TEST(SfmParserFilesTest, ChapterVerseSeparatorFromTheFirstReferenceLine) {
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
    quiz.setBookType(BookType::QUIZ);
    SfmParser::updateBookNameFromSfmFile(linesOf({u"\\toc1 Name", u"\\qn Quiz name", u"\\toc3 Abb", u"\\qs QA"}),
                                         quiz);
    SfmParser::updateBookAbbrevFromSfmFile(linesOf({u"\\toc3 Abb", u"\\qs QA"}), quiz);
    EXPECT_EQ(quiz.getName(), u"Quiz name");
    EXPECT_EQ(quiz.getAbbrevName(), u"QA");
}

TEST(SfmParserFilesTest, SampleTextTakesFourLongContents) {
    EXPECT_EQ(SfmParser::getSampleTextFromFile(linesOf({u"\\id GEN long book title here", u"\\toc1", u"\\h short",
                                                        u"\\p first long", u"\\p second long", u"\\p third long",
                                                        u"\\p fourth long", u"\\p fifth long"})),
              u"first long second long third long fourth long");
    EXPECT_EQ(SfmParser::getSampleTextFromFile(linesOf({u"\\p 1234567"})), u"");
}

class SfmParserReflowTest : public ::testing::Test {
protected:
    void SetUp() override {
        mLibrary = testing::makeLibraryWithMarkers();
    }
    Markers& markers() { return mLibrary->getConfig().getMarkers(); }
    std::shared_ptr<AppLibrary> mLibrary;
};

TEST_F(SfmParserReflowTest, BlockMarkersStartLinesAndInlineMarkersStay) {
    EXPECT_EQ(SfmParser::reformatWithLineBreaks(
                  linesOf({u"\\p In the beginning \\v 1 God \\w created\\w* \\q2 the heavens", u"plain \\zz x"}),
                  markers()),
              linesOf({u"\\p In the beginning ", u"\\v 1 God \\w created\\w* ", u"\\q2 the heavens", u"plain \\zz x"}));
}

TEST_F(SfmParserReflowTest, VerseInsideATableRowStaysInTheRow) {
    EXPECT_EQ(SfmParser::reformatWithLineBreaks(linesOf({u"\\tr \\tc1 \\v 3 a \\tc2 b"}), markers()),
              linesOf({u"\\tr \\tc1 \\v 3 a \\tc2 b"}));
}

TEST_F(SfmParserReflowTest, BookIsWrittenBackAsUsfmLines) {
    auto book = std::make_shared<Book>();
    SfmParser parser(*mLibrary);
    parser.loadBookFromStringList(
        linesOf({u"\\id GEN", u"\\h Genesis", u"\\mt Genesis", u"\\c 1", u"\\s Title", u"\\p", u"\\v 1 text"}), book);
    EXPECT_EQ(parser.getUsfmForBook(*book), linesOf({u"\\id GEN", u"\\h Genesis", u"\\mt Genesis", u"\\c 1",
                                                     u"\\s Title", u"\\p", u"\\v 1 text"}));
}

} // namespace
} // namespace rizezivor
