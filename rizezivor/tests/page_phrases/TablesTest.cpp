/*
 * Checks how table rows become HTML, from single cells up to a whole chapter page, along with some
 * static lookups of the writer. The fixture's helpers build a list of elements and pass its rows
 * one by one to processTableRow, which appends to a shared string. Whether a row opens or closes
 * the table depends on its place in the list, so the list and the index travel together. Verse
 * numbers inside cells are compared with what the writer itself produces for them.
 */
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using pagetest::PageFixture;

class TablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture = PageFixture::make();
        book = fixture.addBook(pagetest::usfm({u"\\id NUM", u"\\c 1", u"\\p", u"\\v 1 a"}));
        writer = fixture.writer();
    }

    /// Writes the row elements of the list one after the other, as the element loop does.
    String writeRows(const Elements& elements) {
        String sb(u"");
        Links links;
        DisplayWriterInfo info(fixture.collection, book, book->getChapter(1));
        for (std::int32_t i = 0; i < elements.size(); ++i) {
            // Other elements are skipped here but stay in the list, so that the last row can be
            // recognised by what follows it.
            if (elements.get(i)->getMarker() != u"tr") continue;
            // The row's text goes in through info and must be used up by the call. It must also be
            // flagged as written, which the two checks after the call confirm for each row.
            info.setContent(elements.get(i)->getContent());
            writer->processTableRow(elements, sb, links, i, info);
            EXPECT_FALSE(info.hasContent());
            EXPECT_TRUE(info.isContentWrittenAlreadyAfterChapterNumber());
        }
        return sb;
    }

    static Elements rows(std::initializer_list<std::pair<const char16_t*, const char16_t*>> items) {
        Elements elements;
        for (const auto& [marker, content] : items) elements.add(std::make_shared<Element>(marker, u"", content));
        return elements;
    }

    PageFixture fixture;
    std::shared_ptr<Book> book;
    std::unique_ptr<DisplayWriter> writer;
};

// The table opens once before the first row and closes once after the second, ahead of the
// paragraph. The cell tc1-2 takes its class from its first column and spans 2 - 1 + 1 = 2 columns.
TEST_F(TablesTest, RowsShareOneTableThatClosesAfterTheLastRow) {
    const String nl = common::BaseWriter::NEWLINE;
    const String html = writeRows(rows({{u"tr", u"\\th1 Day \\th2 Tribe \\thr3 Leader"},
                                        {u"tr", u"\\tc1-2 Both \\tcr3 Nahshon"},
                                        {u"p", u""}}));
    EXPECT_EQ(html, nl + nl + u"<table cellpadding=\"5\">" + nl +
                        u"<tr><td class=\"th1\">Day</td><td class=\"th2\">Tribe</td><td class=\"thr3\">Leader</td></tr>" +
                        nl + u"<tr><td class=\"tc1\" colspan=\"2\">Both</td><td class=\"tcr3\">Nahshon</td></tr>" + nl +
                        u"</table>" + nl);
}

// Column numbers may have two digits: tc10 is one marker, and tc2-10 spans 10 - 2 + 1 = 9 columns.
// A digit after the blank, as in tc1 1, is cell text. Text outside the cells is kept in the row,
// with its angle brackets escaped.
TEST_F(TablesTest, CellsAndColumns) {
    struct {
        const char16_t* row;
        const char16_t* cells;
    } cases[] = {
        {u"\\tc1 a \\tc10 ten", u"<td class=\"tc1\">a</td><td class=\"tc10\">ten</td>"},
        {u"\\tc2-10 wide", u"<td class=\"tc2\" colspan=\"9\">wide</td>"},
        {u"\\tc1 1 \\tc2 Judah", u"<td class=\"tc1\">1</td><td class=\"tc2\">Judah</td>"},
        {u"<b> \\tc1 x", u"&lt;b&gt; <td class=\"tc1\">x</td>"},
        {u"no cells", u"no cells"},
    };
    for (const auto& c : cases) {
        const String html = writeRows(rows({{u"tr", c.row}}));
        EXPECT_TRUE(html.contains(String(u"<tr>") + c.cells + u"</tr>")) << html;
    }
    // Book text in a cell or beside the cells never becomes markup.
    EXPECT_FALSE(writeRows(rows({{u"tr", u"<i> \\tc1 <i>x"}})).contains(u"<i>"));
    // Another marker starting with "t" stays inside its cell.
    const String html = writeRows(rows({{u"tr", u"\\tc1 see \\tl list\\tl* end \\tc2 next"}}));
    // Counts the opening cell tags; searching again from i + 1 keeps the loop from finding the
    // same one twice.
    int cells = 0;
    for (int i = html.indexOf(u"<td"); i >= 0; i = html.indexOf(u"<td", i + 1)) ++cells;
    EXPECT_EQ(cells, 2) << html;
    EXPECT_TRUE(html.contains(u"end</td><td class=\"tc2\">next</td>")) << html;
}

// The expected number markup is taken from writeVerseNumber, so the test does not depend on its
// exact form. The marker and its number are replaced while the blank after them stays, and a
// bridge such as 4-5 is handled as one number.
TEST_F(TablesTest, VerseNumbersInCells) {
    DisplayWriterInfo info(fixture.collection, book, book->getChapter(1));
    String three(u"");
    writer->writeVerseNumber(u"3", three, info);
    String bridge(u"");
    writer->writeVerseNumber(u"4-5", bridge, info);
    EXPECT_EQ(writer->processTableCellContentForVerseNumbers(u"\\v 3 The text", info), three + u" The text");
    EXPECT_EQ(writer->processTableCellContentForVerseNumbers(u"a \\v 4-5 b", info), String(u"a ") + bridge + u" b");
    EXPECT_EQ(writer->processTableCellContentForVerseNumbers(u"no verse", info), String(u"no verse"));
    const String html = writeRows(rows({{u"tr", u"\\tc1 \\v 3 The text"}}));
    EXPECT_TRUE(html.contains(String(u"<td class=\"tc1\">") + three + u" The text</td>")) << html;
}

// A verse begun inside a table row has an empty verse element before its row. The page is
// the one written without those elements: one table, the verse numbers in their cells only.
TEST_F(TablesTest, VersesBegunInRowsLeaveThePageAsTheRowsWriteIt) {
    auto rowBook = fixture.addBook(pagetest::usfm({u"\\id DEU", u"\\c 1", u"\\p", u"\\v 9 Before.",
                                                   u"\\tr \\tc1 \\v 9a In a cell.", u"\\tr \\tc1 \\v 10 Next. \\tcr2 x",
                                                   u"\\p", u"\\v 11 After."}));
    auto chapter = rowBook->getChapter(1);
    ASSERT_EQ(chapter->getVerseNumbers(), (common::StringList{u"9", u"9a", u"10", u"11"}));
    const Elements& elements = *chapter->getElements();
    Elements withoutRowVerses;
    // The type is copied so that the two lists differ just in the removed elements. Two are
    // expected to go, those for verses 9a and 10, which begin inside rows.
    withoutRowVerses.setType(elements.getType());
    for (int i = 0; i < elements.size(); ++i) {
        if (!elements.isTableRowVerse(i)) withoutRowVerses.add(elements.get(i));
    }
    ASSERT_EQ(withoutRowVerses.size(), elements.size() - 2);

    String page(u"");
    Links links;
    // Each page gets a new writer and its own links, so that nothing left from the first run can
    // affect the second.
    fixture.writer()->writeElements(elements, fixture.collection, rowBook, chapter, page, links);
    String expected(u"");
    Links expectedLinks;
    fixture.writer()->writeElements(withoutRowVerses, fixture.collection, rowBook, chapter, expected, expectedLinks);
    EXPECT_EQ(page, expected);
    int tables = 0;
    for (int i = page.indexOf(u"<table"); i >= 0; i = page.indexOf(u"<table", i + 1)) ++tables;
    EXPECT_EQ(tables, 1) << page.toUtf8();
    EXPECT_TRUE(page.contains(u"In a cell.</td>")) << page.toUtf8();
}

// A marker without an entry is returned as it is, like xyz. The final 1 is dropped for q1 and s1,
// but q2 keeps its digit and st changes to mt2.
TEST(StyleMarkerMapTest, LookupsOfTheElementWriters) {
    EXPECT_EQ(DisplayWriter::STYLE_MARKER_MAP.size(), 19U);
    struct {
        const char16_t* marker;
        const char16_t* style;
    } cases[] = {
        {u"q1", u"q"},   {u"q2", u"q2"},     {u"st", u"mt2"},     {u"xyz", u"xyz"},   {u"s1", u"s"},
        {u"imte1", u"imte"}, {u"zuli1", u"zuli"}, {u"mt1", u"mt"}, {u"mt", u"mt"},
    };
    for (const auto& c : cases) EXPECT_EQ(DisplayWriter::getStyleFromMarker(c.marker), String(c.style));

    // Counts exact matches, so s1 does not count towards s and the result is 2.
    EXPECT_EQ(DisplayWriter::countSubHeadingPrefixes({u"s", u"s1", u"s"}, u"s"), 2);
    EXPECT_EQ(DisplayWriter::countSubHeadingPrefixes({}, u"s"), 0);

    Elements elements;
    elements.add(std::make_shared<Element>(u"p", u"", u""));
    elements.add(std::make_shared<Element>(u"tr", u"", u"x"));
    // The list has two elements, so 1 is the last valid index. An index outside it on either side,
    // or a null list, gives an empty string.
    EXPECT_EQ(DisplayWriter::getMarker(&elements, 1), String(u"tr"));
    EXPECT_EQ(DisplayWriter::getMarker(&elements, 2), String(u""));
    EXPECT_EQ(DisplayWriter::getMarker(&elements, -1), String(u""));
    EXPECT_EQ(DisplayWriter::getMarker(nullptr, 0), String(u""));

    auto glossary = std::make_shared<Book>();
    glossary->setBookType(BookType::GLOSSARY);
    EXPECT_TRUE(DisplayWriter::isGlossaryBook(glossary));
    EXPECT_FALSE(DisplayWriter::isGlossaryBook(std::make_shared<Book>()));
    EXPECT_FALSE(DisplayWriter::isGlossaryBook(nullptr));

    auto fixture = PageFixture::make();
    // Comparing addresses shows that the writer hands out the configuration's own markers and not
    // a copy.
    EXPECT_EQ(&fixture.writer()->getMarkers(), &fixture.library->getConfig().getMarkers());
}

} // namespace
} // namespace rizezivor
