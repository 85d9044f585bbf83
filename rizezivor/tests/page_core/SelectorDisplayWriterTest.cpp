/*
 * Checks the HTML that SelectorDisplayWriter returns for the book and chapter cells of the app bar
 * and for the book selector popup, together with the size it reports for the popup. A test sets
 * features, styles and books on its own fixture, creates a writer and then searches the returned
 * page for fragments. Features are set before the writer is created, whereas styles and the layout
 * direction may change later and still take effect. The used width and height are read after
 * getHtmlForBookSelector has run, because they belong to the popup just written.
 */
#include "rizezivor/writer/SelectorDisplayWriter.h"

#include "common/appdef/Values.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/features/Features.h"
#include "common/writingsystem/TextDirection.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

// Restarts one character after each hit, so overlapping matches count too: "aa" occurs twice in
// "aaa". No match gives 0.
int count(const String& text, const String& what) {
    int n = 0;
    for (int at = text.indexOf(what.view()); at >= 0; at = text.indexOf(what.view(), at + 1)) ++n;
    return n;
}

// Googletest builds a new instance for each test, so books, features and styles set in one test do
// not reach the next.
struct SelectorDisplayWriterTest : ::testing::Test {
    pagetest::PageFixture fixture = pagetest::PageFixture::make();

    Config& config() { return fixture.library->getConfig(); }
    void feature(const char16_t* name, const char16_t* value) { config().getFeatures().addOrModify(name, value); }
    // A style that is already there is reused and given the new declarations, so a test may call
    // this twice for one name, as the arrow test does with ui.bar.action. A missing style is
    // created and registered first.
    void style(const char16_t* name, const char16_t* declarations) {
        auto found = config().getStyles().getStyle(name);
        if (!found) {
            found = std::make_shared<common::Style>(String(name));
            config().getStyles().add(found);
        }
        found->setDeclarations(declarations);
    }
    // Books join the collection in the order of the calls, and that order gives the number in
    // links such as "B-0" and "B-1". The returned pointer is the object the collection holds, so a
    // test can still change the book afterwards, for example its type.
    std::shared_ptr<Book> book(const char16_t* id, const char16_t* name, const char16_t* group = u"",
                               const char16_t* subGroup = u"") {
        auto b = std::make_shared<Book>();
        b->setBookId(id);
        b->setName(name);
        // The grid shows this abbreviation. For the ids made by books(), "B0" to "B6", two
        // characters are the whole id, which is why the grid test looks for "B6".
        b->setAbbrevName(String(id).substring(0, 2));
        b->setGroup(group);
        b->setSubGroup(subGroup);
        fixture.collection->addBook(b);
        return b;
    }
    void books(int n) {
        // The temporary String lives until the end of the statement, so the pointer from data()
        // stays valid during the call to book().
        for (int i = 0; i < n; ++i) book((u"B" + String::number(i)).data(), u"Book");
    }
    // Passing nullptr leaves book-select unset. The sizes given here are the source of the numbers
    // expected below: 50 by 40 for a grid button, 50 high for a list button and 30 high for a
    // group title.
    void setUp(const char16_t* bookSelect) {
        if (bookSelect) feature(u"book-select", bookSelect);
        style(u"ui.button.book-grid", u"width: 50px; height: 40px;");
        style(u"ui.button.book-list", u"font-size: 23sp; height: 50px;");
        style(u"ui.text.book-group-title", u"font-size: 16sp; height: 30px;");
    }
};

TEST_F(SelectorDisplayWriterTest, BookSelectFeatureChoosesLayoutAndLinks) {
    struct Case {
        const char16_t* value;
        bool list;
        bool selector;
    };
    // A nullptr value stands for a feature that is not set. Unset, empty and "LIST" all give a
    // list, so "list" is matched in any case. Only the exact text "none" removes the selector;
    // "None" keeps it and is not a list.
    const Case cases[] = {
        {nullptr, true, true}, {u"", true, true},     {u"LIST", true, true},
        {u"grid", false, true}, {u"none", false, false}, {u"None", false, true},
    };
    for (const Case& c : cases) {
        // Each case needs its own fixture, since the feature from the case before would otherwise
        // still be set when the value is nullptr.
        auto fixtureFor = pagetest::PageFixture::make();
        if (c.value) fixtureFor.library->getConfig().getFeatures().addOrModify(u"book-select", c.value);
        SelectorDisplayWriter writer(fixtureFor.library);
        EXPECT_EQ(writer.isBookList(), c.list) << String(c.value);
        EXPECT_EQ(writer.hasBookSelector(), c.selector) << String(c.value);
    }
}

TEST_F(SelectorDisplayWriterTest, AppBarCellsFollowSelectorAndLayoutDirection) {
    auto genesis = book(u"GEN", u"Genesis");
    feature(u"show-chapter-selector", u"true");
    SelectorDisplayWriter writer(fixture.library);
    String page = writer.getHtmlForAppBarBookAndChapter(*fixture.collection, genesis, u"3");
    int bookCell = page.indexOf(u"<td class='book-name' dir='ltr'><a href='B'>Genesis</a></td>");
    int bookArrow = page.indexOf(u"<td class='book-drop-down'><a href='B'>");
    int chapterCell = page.indexOf(u"<td class='chapter-number'><a href='C'>3</a></td>");
    int chapterArrow = page.indexOf(u"<td class='book-drop-down'><a href='C'>");
    // A missing fragment has position -1 and would make the order check below meaningless, so the
    // test stops here and prints the page.
    ASSERT_TRUE(bookCell >= 0 && bookArrow >= 0 && chapterCell >= 0 && chapterArrow >= 0) << page;
    EXPECT_TRUE(bookCell < bookArrow && bookArrow < chapterCell && chapterCell < chapterArrow);
    EXPECT_EQ(page.indexOf(u"float:"), -1);

    // The value 1 turns the layout right to left. The same writer is used again, so the direction
    // is read at each call and not kept from construction.
    config().getRuntimeValues().putInteger(u"layout-direction", 1);
    String rtl = writer.getHtmlForAppBarBookAndChapter(*fixture.collection, genesis, u"3");
    // The cells now run in reverse: chapter arrow, chapter number, book arrow, book name. The
    // number and its arrow share the link target C, so the search includes the image tag to find
    // the arrow.
    EXPECT_TRUE(rtl.indexOf(u"<a href='C'><img") < rtl.indexOf(u"chapter-number'>"));
    EXPECT_TRUE(rtl.indexOf(u"chapter-number'>") < rtl.indexOf(u"<a href='B'><img"));
    EXPECT_TRUE(rtl.indexOf(u"<a href='B'><img") < rtl.indexOf(u"book-name'"));
    EXPECT_NE(rtl.indexOf(u"float: right; }"), -1);
    EXPECT_GE(count(rtl, u"text-align: right; "), 2);
}

TEST_F(SelectorDisplayWriterTest, AppBarWithoutSelectorChapterOrArrow) {
    auto genesis = book(u"GEN", u"");
    auto notes = book(u"XXA", u"Notes");
    notes->setBookType(BookType::PLAN_NOTES);
    feature(u"show-chapter-selector", u"false");
    {
        SelectorDisplayWriter writer(fixture.library);
        // Blank name: the book id; blank chapter: no chapter cells.
        String page = writer.getHtmlForAppBarBookAndChapter(*fixture.collection, genesis, u"");
        EXPECT_NE(page.indexOf(u"<a href='B'>GEN</a>"), -1);
        EXPECT_EQ(page.indexOf(u"href='C'"), -1);
        // Chapter without the chapter-selector feature: the number without its arrow.
        page = writer.getHtmlForAppBarBookAndChapter(*fixture.collection, genesis, u"4");
        // The single link is the one around the number; with the arrow there would be two.
        EXPECT_EQ(count(page, u"href='C'"), 1);
        // The plan-notes book is no link.
        page = writer.getHtmlForAppBarBookAndChapter(*fixture.collection, notes, u"");
        // The name follows the opening tag of the cell directly, which shows that no anchor stands
        // between them.
        EXPECT_NE(page.indexOf(u"dir='ltr'>Notes</td>"), -1);
        EXPECT_EQ(page.indexOf(u"href='B'"), -1);
    }
    feature(u"book-select", u"none");
    SelectorDisplayWriter none(fixture.library);
    String page = none.getHtmlForAppBarBookAndChapter(*fixture.collection, genesis, u"1");
    EXPECT_EQ(page.indexOf(u"href='B'"), -1);
}

TEST_F(SelectorDisplayWriterTest, NamesAndChapterTextAreEscaped) {
    // The app bar shows the full name and the grid shows the abbreviation, so both carry markup
    // and each is checked in its own page.
    auto evil = book(u"GEN", u"<img src=x onerror=alert(1)>");
    evil->setAbbrevName(u"</td><script>");
    setUp(u"grid");
    SelectorDisplayWriter writer(fixture.library);
    // The chapter text goes into the page as well and needs the same escaping as the name: its <b>
    // must not arrive as a tag.
    String bar = writer.getHtmlForAppBarBookAndChapter(*fixture.collection, evil, u"1'><b>");
    EXPECT_EQ(bar.indexOf(u"<img src=x"), -1);
    EXPECT_EQ(bar.indexOf(u"<b>"), -1);
    EXPECT_NE(bar.indexOf(u"&lt;img src=x onerror=alert(1)&gt;"), -1);
    String popup = writer.getHtmlForBookSelector(*fixture.collection, 300);
    EXPECT_EQ(popup.indexOf(u"<script>"), -1);
    EXPECT_NE(popup.indexOf(u"&lt;/td&gt;&lt;script&gt;"), -1);
}

TEST_F(SelectorDisplayWriterTest, GridRowsAreFilledWithEmptyCells) {
    setUp(u"grid");
    books(7);
    SelectorDisplayWriter writer(fixture.library);
    String page = writer.getHtmlForBookSelector(*fixture.collection, 300);
    // 280 / 54 gives five buttons per row.
    EXPECT_EQ(writer.getUsedWidthDp(), 20 + 54 * 5);
    // Seven books at five per row need two rows, so the height is 48 + 2 * 44 = 136. The 4 added
    // to each button appears in the width as well: 50 + 4 = 54.
    EXPECT_EQ(writer.getUsedHeightDp(), 48 + 2 * (40 + 4));
    EXPECT_EQ(count(page, u"<tr class='book-row'>"), 2);
    EXPECT_EQ(count(page, u"</tr>"), 2);
    // Two rows have ten places and seven books, which leaves three empty cells to keep the columns
    // aligned.
    EXPECT_EQ(count(page, u"<td></td>"), 3);
    // The number in the link starts at 0, so the seventh book is B-6. Its text is the
    // abbreviation, not the name "Book".
    EXPECT_NE(page.indexOf(u"<a href=\"B-6\">B6</a>"), -1);
    // The button's height is written on the row. Its width must not appear in the page at all,
    // although it is used to work out how many buttons fit.
    EXPECT_NE(page.indexOf(u"tr.book-row { height: 40px; }"), -1);
    EXPECT_NE(page.indexOf(u"text-align: center;"), -1);
    EXPECT_EQ(page.indexOf(u"width: 50px"), -1);
}

TEST_F(SelectorDisplayWriterTest, NarrowGridStillHasOneButtonPerRow) {
    setUp(u"grid");
    books(3);
    SelectorDisplayWriter writer(fixture.library);
    // Of the 40 offered, 20 go to the margin and the other 20 cannot hold a button of 54. The
    // division would give no buttons per row, so the count is raised to one.
    String page = writer.getHtmlForBookSelector(*fixture.collection, 40);
    EXPECT_EQ(count(page, u"<tr class='book-row'>"), 3);
    EXPECT_EQ(count(page, u"</tr>"), 3);
    EXPECT_EQ(count(page, u"<td></td>"), 0);
    // With one button per row the popup needs 74, more than the 40 that were offered.
    EXPECT_EQ(writer.getUsedWidthDp(), 20 + 54);
}

TEST_F(SelectorDisplayWriterTest, ListHasOneFullWidthButtonPerRow) {
    setUp(u"list");
    books(2);
    SelectorDisplayWriter writer(fixture.library);
    String page = writer.getHtmlForBookSelector(*fixture.collection, 300);
    // A list takes the whole width offered, without the rounding to full buttons that the grid
    // does.
    EXPECT_EQ(writer.getUsedWidthDp(), 300);
    // Each book has a row of its own, so two books give 48 + 2 * 54 = 156.
    EXPECT_EQ(writer.getUsedHeightDp(), 48 + 2 * (50 + 4));
    EXPECT_EQ(count(page, u"</tr>"), 2);
    // List buttons show the full name, where the grid shows the abbreviation.
    EXPECT_NE(page.indexOf(u"<a href=\"B-1\">Book</a>"), -1);
    EXPECT_NE(page.indexOf(u"td.book-item { width: 100%; "), -1);
    // The style says 23sp; the page gets the same number in px.
    EXPECT_NE(page.indexOf(u"font-size: 23px"), -1);
    EXPECT_NE(page.indexOf(u"text-align: left;"), -1);
}

TEST_F(SelectorDisplayWriterTest, GroupTitlesCloseTheTableBeforeEachNewGroup) {
    setUp(u"grid");
    feature(u"book-group-titles", u"true");
    book(u"GEN", u"Genesis", u"OT");
    book(u"EXO", u"Exodus", u"OT");
    book(u"MAT", u"Matthew", u"NT");
    SelectorDisplayWriter writer(fixture.library);
    String page = writer.getHtmlForBookSelector(*fixture.collection, 300);
    EXPECT_EQ(count(page, u"<div class=\"book-group\">"), 2);
    EXPECT_EQ(count(page, u"<table>"), 2);
    EXPECT_EQ(count(page, u"</table>"), 2);
    // A group starts on a new row. The two OT books leave three of five places empty, and the
    // single NT book leaves four.
    EXPECT_EQ(count(page, u"<td></td>"), 3 + 4);
    int firstTableEnd = page.indexOf(u"</table>");
    // The second title stands after the end of the first table, so a title is never inside a
    // table.
    EXPECT_TRUE(firstTableEnd < page.lastIndexOf(u"<div class=\"book-group\">"));
    // Two titles of 30 and two rows of 44 on top of the 48 make 196.
    EXPECT_EQ(writer.getUsedHeightDp(), 48 + 2 * 30 + 2 * (40 + 4));
}

TEST_F(SelectorDisplayWriterTest, HiddenGlossaryKeepsTheIndexesOfLaterBooks) {
    setUp(u"list");
    book(u"GEN", u"Genesis");
    book(u"GLO", u"Glossary")->setBookType(BookType::GLOSSARY);
    book(u"EXO", u"Exodus");
    feature(u"book-show-glossary", u"false");
    {
        SelectorDisplayWriter writer(fixture.library);
        String page = writer.getHtmlForBookSelector(*fixture.collection, 300);
        EXPECT_EQ(page.indexOf(u"Glossary</a>"), -1);
        // The link holds the position in the collection, not in the popup. The hidden glossary
        // keeps number 1, so Exodus stays 2; renumbering the visible books would make the link
        // open the wrong book.
        EXPECT_NE(page.indexOf(u"<a href=\"B-2\">Exodus</a>"), -1);
    }
    feature(u"book-show-glossary", u"true");
    SelectorDisplayWriter shown(fixture.library);
    EXPECT_NE(shown.getHtmlForBookSelector(*fixture.collection, 300).indexOf(u"<a href=\"B-1\">Glossary</a>"), -1);
}

TEST_F(SelectorDisplayWriterTest, GridCellsTakeTheColourOfTheirSubGroup) {
    setUp(u"grid");
    // Only Genesis has a sub group. Joshua has a group alone and must get no background colour.
    book(u"GEN", u"Genesis", u"OT", u"Law");
    book(u"JOS", u"Joshua", u"OT");
    SelectorDisplayWriter writer(fixture.library);
    String page = writer.getHtmlForBookSelector(*fixture.collection, 300);
    // The popup brings the book colours up to date before it writes.
    String color = config().getBookColorDefs().getColorStringFromName(u"Law", config().getCurrentColorTheme());
    // With an empty colour the next search would look for a text that proves nothing, so the test
    // stops.
    ASSERT_FALSE(color.isEmpty());
    EXPECT_NE(page.indexOf(u"style='direction: ltr; background-color: " + color + u"; '><a href=\"B-0\">"), -1)
        << page;
    EXPECT_NE(page.indexOf(u"style='direction: ltr; '><a href=\"B-1\">"), -1) << page;
}

TEST_F(SelectorDisplayWriterTest, RightToLeftBooksAndCollections) {
    setUp(u"grid");
    book(u"GEN", u"Genesis");
    auto hebrew = book(u"HEB", u"Hebrew");
    // The direction is set on this book alone, with its defaults switched off, so that just its
    // own cell turns to rtl.
    hebrew->getStylesInfo().setUseDefaults(false);
    hebrew->getStylesInfo().setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
    SelectorDisplayWriter writer(fixture.library);
    String page = writer.getHtmlForBookSelector(*fixture.collection, 300);
    EXPECT_NE(page.indexOf(u"style='direction: rtl; '><a href=\"B-1\">"), -1);
    // The row keeps its left-to-right order.
    EXPECT_TRUE(page.indexOf(u"B-0") < page.indexOf(u"B-1"));

    // When the flag is true the new button goes in front of the row built so far, which mirrors
    // the row. The empty cells that fill a row follow the same rule.
    EXPECT_EQ(SelectorDisplayWriter::addButtonToRow(u"<a>", u"<b>", false), u"<a><b>");
    EXPECT_EQ(SelectorDisplayWriter::addButtonToRow(u"<a>", u"<b>", true), u"<b><a>");
    EXPECT_EQ(SelectorDisplayWriter::addEmptyButtonToRow(u"<a>", true), u"<td></td><a>");
}

TEST_F(SelectorDisplayWriterTest, ColoursDimensionsAndUnits) {
    SelectorDisplayWriter writer(fixture.library);
    struct ColorCase {
        const char16_t* color;
        bool dark;
    };
    // Black counts as dark with six digits and with two more after them. A four-digit value, an
    // empty text and digits that are not hexadecimal count as not dark and do not fail.
    const ColorCase colors[] = {
        {u"#FFFFFF", false}, {u"#000000", true}, {u"#000000AA", true}, {u"#0000", false},
        {u"", false},        {u"#GG0000", false},
    };
    for (const ColorCase& c : colors) EXPECT_EQ(writer.isDarkColor(c.color), c.dark) << String(c.color);

    style(u"ui.bar.action", u"color: #000000; background-color: #FFFFFF;");
    // Black text on a white bar gives the black arrow, and the reverse gives the white one. One
    // writer answers both, so the style is looked up at each call.
    EXPECT_EQ(writer.getDropDownArrowFilename(), u"ic_arrow_drop_down_24_black.png");
    style(u"ui.bar.action", u"color: #FFFFFF; background-color: #000000;");
    EXPECT_EQ(writer.getDropDownArrowFilename(), u"ic_arrow_drop_down_24_white.png");

    common::Style sized(u"s", u"height: 40px; width: 0px;");
    EXPECT_EQ(SelectorDisplayWriter::getButtonDimensionInPixels(sized, u"height", 50), 40);
    // A width of 0 is treated like a missing property: both fall back to the default of 50 that
    // the caller passes.
    EXPECT_EQ(SelectorDisplayWriter::getButtonDimensionInPixels(sized, u"width", 50), 50);
    EXPECT_EQ(SelectorDisplayWriter::getButtonDimensionInPixels(sized, u"padding", 50), 50);

    EXPECT_EQ(SelectorDisplayWriter::spToPx(u"font-size: 14sp; font-family: spectral;"),
              u"font-size: 14px; font-family: pxectral;");
}

} // namespace
} // namespace rizezivor
