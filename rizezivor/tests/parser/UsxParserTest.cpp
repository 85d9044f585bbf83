/*
 * Runs USX literals through UsxParser and checks the UsxBook it fills: the book code, front matter
 * lists, chapters, paragraphs and tables. The fixture supplies the marker table and a fresh book
 * for each parse, and keeps the outcome of the latest one. Inline elements are expected inside a
 * paragraph's text as rebuilt tags with escaped character data, so many expectations are exact
 * strings in which every blank counts. The last tests cover the chapter and verse separator,
 * failed parses and the static style check of UsxHandler.
 */
#include "rizezivor/parser/usx/UsxBook.h"
#include "rizezivor/parser/usx/UsxHandler.h"
#include "rizezivor/parser/usx/UsxParser.h"

#include "common/text/String.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using common::String;
using rizezivor::Markers;
using rizezivor::UsxBook;
using rizezivor::UsxHandler;
using rizezivor::UsxParas;
using rizezivor::UsxParser;
using rizezivor::UsxTable;

// GoogleTest builds a new fixture for each test, so the marker table is not shared between tests.
// Within one test, mParsed and mError describe only the latest parse and must be checked before
// the next call overwrites them.
class UsxParserTest : public ::testing::Test {
protected:
    void SetUp() override { mMarkers.addDefaultUsfmMarkers(); }

    // Parses a document into a fresh book; the result of the parse is kept in mParsed.
    std::shared_ptr<UsxBook> parse(const String& usx) {
        auto book = std::make_shared<UsxBook>();
        UsxParser parser;
        parser.setBook(book);
        parser.setMarkers(&mMarkers);
        mParsed = parser.parseString(usx);
        // The parser ends with this function, so its message is stored in the fixture. The book is
        // returned after a failure too, which lets tests look at what was read up to that point.
        mError = parser.getErrorMessage();
        return book;
    }

    // A document of one chapter whose body is the given XML.
    std::shared_ptr<UsxBook> parseChapter(const String& body) {
        return parse(String(u"<usx version=\"3.0\"><book code=\"GEN\" style=\"id\"/><chapter number=\"1\" style=\"c\"/>") +
                     body + u"</usx>");
    }

    // Needs a first chapter that has a first paragraph; check mParsed before calling it.
    static String firstText(const UsxBook& book) { return book.getChapters().at(0)->getParas().get(0)->getText(); }

    Markers mMarkers;
    bool mParsed = false;
    String mError;
};

TEST_F(UsxParserTest, ParagraphKeepsInlineElementsAsRebuiltTags) {
    auto book = parseChapter(u"<para style=\"p\">In the <char style=\"nd\">Lord</char> we</para>");
    ASSERT_TRUE(mParsed) << mError.toUtf8();
    EXPECT_EQ(book->getBookCode(), u"GEN");
    ASSERT_EQ(book->getChapters().size(), 1u);
    EXPECT_EQ(book->getChapters()[0]->getChapterNumber(), 1);
    const auto& para = book->getChapters()[0]->getParas().get(0);
    EXPECT_EQ(para->getStyle(), u"p");
    // The tag is rebuilt, not copied from the source: a blank stands before the closing bracket,
    // though the input has none there.
    EXPECT_EQ(para->getText(), u"In the <char style=\"nd\" >Lord</char> we");
    EXPECT_TRUE(book->hasCharStyle(u"nd"));
    EXPECT_FALSE(book->hasCharStyle(u"add"));
}

TEST_F(UsxParserTest, SelfClosingKindsAndAttributeOrderAreKept) {
    auto book = parseChapter(
        u"<para style=\"p\"><verse number=\"1\" style=\"v\" sid=\"GEN 1:1\"/>A<optbreak/>"
        u"<note caller=\"+\" style=\"f\"><char style=\"ft\">x</char></note><unmatched marker=\"*\"/></para>");
    // Attributes stay in document order, and an element without attributes gets the extra blank
    // too: <optbreak/> becomes <optbreak />.
    ASSERT_TRUE(mParsed);
    EXPECT_EQ(firstText(*book),
              u"<verse number=\"1\" style=\"v\" sid=\"GEN 1:1\" />A<optbreak />"
              u"<note caller=\"+\" style=\"f\" ><char style=\"ft\" >x</char></note><unmatched marker=\"*\" />");
}

// Blank text between two inline elements separates words and is kept; blank text that is
// only the layout of the document (paragraph start, line breaks) is not copied as such.
TEST_F(UsxParserTest, BlankBetweenInlineElementsIsKept) {
    auto book = parseChapter(
        u"<para style=\"p\">\n    <verse number=\"1\" style=\"v\"/><char style=\"nd\">Lord </char> "
        u"<char style=\"add\">God</char>\n  <char style=\"w\">x</char></para>");
    ASSERT_TRUE(mParsed);
    // Three blank runs, three results: the line break and indent at the paragraph start vanish,
    // the single blank after the first char element stays, and the line break with two blanks
    // before the last one shrinks to one blank.
    EXPECT_EQ(firstText(*book),
              u"<verse number=\"1\" style=\"v\" /><char style=\"nd\" >Lord </char> <char style=\"add\" >God</char> "
              u"<char style=\"w\" >x</char>");
}

TEST_F(UsxParserTest, LayoutLineBreaksInsideANoteBecomeOneBlank) {
    auto book = parseChapter(
        u"<para style=\"p\">A<note caller=\"-\" style=\"x\">\n  <char style=\"xt\">b</char>\n  </note> c</para>");
    ASSERT_TRUE(mParsed);
    // Here the blank run right after the opening note tag is kept as one blank, unlike the run at
    // the start of a paragraph.
    EXPECT_EQ(firstText(*book), u"A<note caller=\"-\" style=\"x\" > <char style=\"xt\" >b</char> </note> c");
}

TEST_F(UsxParserTest, TextAroundUnhandledElementsIsKept) {
    auto book = parseChapter(u"<para style=\"p\">A <ms style=\"qt-s\"/>B <foo>C</foo> D</para>");
    ASSERT_TRUE(mParsed);
    // The tags of ms and foo are gone, but the text inside foo and the blanks around both elements
    // remain: "A ", "B ", "C" and " D" join up.
    EXPECT_EQ(firstText(*book), u"A B C D");
}

// Character data is stored escaped, so that text which looks like a tag stays text.
TEST_F(UsxParserTest, MarkupInCharacterDataAndAttributesStaysEscaped) {
    auto book = parseChapter(
        u"<para style=\"p\">&lt;verse number=\"2\" style=\"v\"/&gt; &amp;amp; "
        u"<char style=\"w\" lemma=\"a&quot;&lt;b&gt;\">x</char></para>");
    ASSERT_TRUE(mParsed);
    // Text is decoded by the XML reading and escaped again when stored. Plain quotes in the input
    // text therefore come out as &quot;, while &amp;amp; ends up just as it was written.
    EXPECT_EQ(firstText(*book),
              u"&lt;verse number=&quot;2&quot; style=&quot;v&quot;/&gt; &amp;amp; "
              u"<char style=\"w\" lemma=\"a&quot;&lt;b&gt;\" >x</char>");
}

// A sidebar used to leave no trace, so its paragraphs joined the chapter's running text; it
// is kept as its start and end markers around them. Other enclosing elements leave none.
TEST_F(UsxParserTest, SidebarIsKeptAndOtherEnclosingElementsAndChapterEndLeaveNoTrace) {
    auto book = parseChapter(
        u"<sidebar style=\"esb\" category=\"A&amp;B\"><para style=\"p\">in box</para></sidebar>"
        u"<periph id=\"x\"><para style=\"p\">in periph</para></periph><chapter eid=\"GEN 1\"/>"
        u"<para style=\"q1\">after end</para><sidebar style=\"esb\"/><chapter number=\"2\"/><para style=\"p\">two</para>");
    ASSERT_TRUE(mParsed);
    // The chapter element with only an eid opens no chapter: the count stays at two, and the q1
    // paragraph after it still belongs to chapter 1.
    ASSERT_EQ(book->getChapters().size(), 2u);
    std::vector<String> paras;
    for (const auto& para : book->getChapters()[0]->getParas()) paras.push_back(para->getStyle() + u"|" + para->getText());
    // The sidebar's category becomes a cat char element in the text of the esb paragraph. An empty
    // sidebar without a category still yields both its start and its end paragraph.
    EXPECT_EQ(paras, (std::vector<String>{u"esb|<char style=\"cat\" >A&amp;B</char>", u"p|in box", u"esbe|",
                                          u"p|in periph", u"q1|after end", u"esb|", u"esbe|"}));
    EXPECT_EQ(book->getChapters()[1]->getParas().get(0)->getText(), u"two");
}

// A verse milestone may stand in a row between its cells; it used to be lost with the text
// between the cells. It begins the next cell's text, or ends the last cell's.
TEST_F(UsxParserTest, VerseInARowOutsideTheCellsJoinsANeighbouringCell) {
    auto book = parseChapter(
        u"<table><row style=\"tr\">\n <verse number=\"9\" style=\"v\"/>\n <cell style=\"tc1\">a</cell>"
        u"<cell style=\"tc2\">b</cell><verse number=\"10\" style=\"v\"/></row>"
        u"<row style=\"tr\"><verse number=\"11\" style=\"v\"/></row>"
        u"<row style=\"tr\"><cell style=\"tc1\">c</cell></row></table>");
    ASSERT_TRUE(mParsed);
    // A table sits in the same list as paragraphs, so the cast tells them apart and gives null for
    // a plain paragraph. The raw pointer does not own the table, so the book must outlive it.
    auto* table = dynamic_cast<const UsxTable*>(book->getChapters().at(0)->getParas().get(0).get());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->getRows().size(), 3u);
    std::vector<String> cells;
    for (const auto& row : table->getRows()) {
        for (const auto& cell : row->getCells()) cells.push_back(cell->getStyle() + u"|" + cell->getText());
    }
    // Verse 9 has a cell after it and begins that cell's text; verse 10 has none and ends tc2. The
    // row holding only verse 11 gets a cell with an empty style, so that the verse has somewhere
    // to go.
    EXPECT_EQ(cells, (std::vector<String>{u"tc1|<verse number=\"9\" style=\"v\" />a",
                                          u"tc2|b<verse number=\"10\" style=\"v\" />",
                                          u"|<verse number=\"11\" style=\"v\" />", u"tc1|c"}));
}

TEST_F(UsxParserTest, FrontMatterIsSortedByMarkerKinds) {
    auto book = parse(
        u"<usx><book code=\"MRK\"/><para style=\"ide\">UTF-8</para><para style=\"h\">Mark</para>"
        u"<para style=\"toc1\">Gospel of Mark</para><para style=\"rem\">note</para><para style=\"mt1\">Mark</para>"
        u"<para style=\"is1\">Intro</para><para style=\"ip\">Text</para><para style=\"mt1\">Late title</para>"
        u"<chapter number=\"1\"/></usx>");
    ASSERT_TRUE(mParsed);
    auto styles = [](const UsxParas& paras) {
        std::vector<String> result;
        for (const auto& para : paras) result.push_back(para->getStyle());
        return result;
    };
    EXPECT_EQ(styles(book->getHeaderParas()), (std::vector<String>{u"h", u"toc1"}));
    // The same style can land in different lists: the first mt1 is a title, while the mt1 after
    // is1 and ip goes to the introduction, which has begun by then.
    EXPECT_EQ(styles(book->getTitleParas()), (std::vector<String>{u"mt1"}));
    EXPECT_EQ(styles(book->getIntroParas()), (std::vector<String>{u"is1", u"ip", u"mt1"}));
    EXPECT_EQ(styles(book->getOtherParas()), (std::vector<String>{u"ide", u"rem"}));
    // The style lookup ignores case, so "H" finds the h paragraph. A style that is not in the list
    // gives empty text.
    EXPECT_EQ(book->getHeaderParas().getFirstParaContent(u"H"), u"Mark");
    EXPECT_EQ(book->getHeaderParas().getFirstParaContent(u"toc2"), u"");
}

// Paragraphs and tables before the first chapter that fit no front matter list used to be
// dropped (chapter labels, peripheral text); they are kept in document order.
TEST_F(UsxParserTest, OtherParagraphsBeforeTheFirstChapterAreKept) {
    auto book = parse(
        u"<usx><book code=\"PSA\"/><para style=\"cl\">Psalm</para><periph id=\"title\">"
        u"<para style=\"p\">Title page text</para></periph><para style=\"h\">Psalms</para><chapter number=\"1\"/>"
        u"<para style=\"p\">one</para></usx>");
    ASSERT_TRUE(mParsed);
    const UsxParas& other = book->getOtherParas();
    ASSERT_EQ(other.size(), 2);
    EXPECT_EQ(other.get(0)->getStyle() + u"|" + other.get(0)->getText(), u"cl|Psalm");
    EXPECT_EQ(other.get(1)->getStyle() + u"|" + other.get(1)->getText(), u"p|Title page text");
    // The h paragraph follows the peripheral text and is still sorted into the headers, so an
    // unlisted paragraph does not end the sorting of front matter.
    EXPECT_EQ(book->getHeaderParas().size(), 1);
    EXPECT_EQ(book->getChapters().at(0)->getParas().size(), 1);
}

TEST_F(UsxParserTest, TableBeforeFirstChapterJoinsTheIntroductionOnceItHasBegun) {
    const String table = u"<table><row style=\"tr\"><cell style=\"tc1\" align=\"start\">a</cell></row></table>";
    auto before = parse(String(u"<usx><book code=\"GEN\"/>") + table + u"</usx>");
    ASSERT_TRUE(mParsed);
    // No introduction paragraph has been read when this table arrives, so it goes to the other
    // paragraphs.
    EXPECT_TRUE(before->getIntroParas().isEmpty());
    ASSERT_EQ(before->getOtherParas().size(), 1);
    EXPECT_NE(dynamic_cast<const UsxTable*>(before->getOtherParas().get(0).get()), nullptr);

    auto kept = parse(String(u"<usx><book code=\"GEN\"/><para style=\"ip\">i</para>") + table + u"</usx>");
    ASSERT_TRUE(mParsed);
    // The ip paragraph has opened the introduction, so the table follows it at index 1.
    ASSERT_EQ(kept->getIntroParas().size(), 2);
    auto* found = dynamic_cast<const UsxTable*>(kept->getIntroParas().get(1).get());
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->getRows().size(), 1u);
    const auto& cell = found->getRows()[0]->getCells().at(0);
    EXPECT_EQ(cell->getStyle(), u"tc1");
    EXPECT_EQ(cell->getAlign(), u"start");
    EXPECT_EQ(cell->getText(), u"a");
}

TEST_F(UsxParserTest, ChapterVerseSeparatorComesFromRefsThenSectionReferences) {
    auto book = parseChapter(
        u"<para style=\"p\"><ref loc=\"GEN 1:1\">Gen 1:1</ref> <ref loc=\"GEN 1:2\">Gen 1.2</ref></para>");
    ASSERT_TRUE(mParsed);
    // The two refs disagree in their text, 1:1 against 1.2; the result matches the first.
    EXPECT_EQ(book->getChapterVerseSeparator(), u":");

    auto fromHeading = parseChapter(u"<para style=\"s1\">Title</para><para style=\"r\">(Mark 1.2-4)</para>");
    // Without refs the book reports no separator of its own, yet the getter still finds "." in the
    // r paragraph "(Mark 1.2-4)". A false result here does not mean that the getter returns null.
    EXPECT_FALSE(fromHeading->hasChapterVerseSeparator());
    EXPECT_EQ(fromHeading->getChapterVerseSeparator(), u".");
    EXPECT_TRUE(parseChapter(u"<para style=\"p\">x</para>")->getChapterVerseSeparator().isNull());
}

TEST_F(UsxParserTest, ChapterNumberZeroIsNoChapterNumber) {
    UsxBook book;
    // Chapters are added to the book directly, without a parser. Zero is accepted and still
    // creates a chapter, but one that counts as unnumbered.
    EXPECT_FALSE(book.addChapter(0)->hasChapterNumber());
    EXPECT_TRUE(book.addChapter(3)->hasChapterNumber());
}

TEST_F(UsxParserTest, FailuresAreReportedAndKeepWhatWasRead) {
    auto book = parseChapter(u"<para style=\"p\">kept</para>\n<para style=\"p\">broken</par>");
    EXPECT_FALSE(mParsed);
    EXPECT_TRUE(mError.contains(u"Line 2")) << mError.toUtf8();
    ASSERT_EQ(book->getChapters().size(), 1u);
    EXPECT_EQ(firstText(*book), u"kept");
    // The broken paragraph is already in the chapter when the parse stops, but its text has not
    // been stored. Code that reads a book after a failure must expect a null text.
    EXPECT_TRUE(book->getChapters()[0]->getParas().get(1)->getText().isNull());

    parseChapter(u"<para>no style</para>");
    EXPECT_FALSE(mParsed);
    EXPECT_FALSE(mError.isNull());

    UsxParser withoutMarkers;
    withoutMarkers.setBook(std::make_shared<UsxBook>());
    // A parser needs both a marker table and a book before parseString. Lacking either one makes
    // the call return false; without markers even an empty usx element fails.
    EXPECT_FALSE(withoutMarkers.parseString(u"<usx/>"));
    UsxParser withoutBook;
    withoutBook.setMarkers(&mMarkers);
    EXPECT_FALSE(withoutBook.parseString(u"<usx><book code=\"GEN\"/></usx>"));
}

// The check is static and needs neither a parser nor markers, so the fixture is not used. It is
// case-sensitive, as "Ip" fails where "ip" passes, and a leading i is not enough, as "ide" shows.
TEST(UsxHandlerTest, IntroStyles) {
    EXPECT_TRUE(UsxHandler::isIntroStyle(u"ip"));
    EXPECT_TRUE(UsxHandler::isIntroStyle(u"imt1"));
    EXPECT_FALSE(UsxHandler::isIntroStyle(u"ide"));
    EXPECT_FALSE(UsxHandler::isIntroStyle(u"IDE"));
    EXPECT_FALSE(UsxHandler::isIntroStyle(u"Ip"));
    EXPECT_FALSE(UsxHandler::isIntroStyle(u"p"));
}

} // namespace
