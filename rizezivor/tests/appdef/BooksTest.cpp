/*
 * Checks the summary of a book, meaning its attributes, names, counts and file names, as it is
 * read from XML and as it is written in the builder and the app form. Most tests parse a snippet
 * and then inspect the model or write a single book, often comparing just its start tag; others
 * write the whole library and parse it again. A bad value inside a book does not fail the parse:
 * it is left out or replaced by a default, in several cases with a reported problem, and the rest
 * of the book still loads. Chapter lines depend on chapters held in the model, so that test adds
 * them by hand between reading and writing.
 */
#include "rizezivor/tests/appdef/BooksTestSupport.h"

#include "common/features/Features.h"
#include "rizezivor/library/BookTabs.h"
#include "rizezivor/library/Chapter.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using namespace bookstest;

/// The writer's lines for one book of the first collection, in the given form.
std::string writeBookText(const std::shared_ptr<AppLibrary>& library, bool forApp, bool obfuscated = false,
                          int index = 0) {
    // Each call uses a new writer, so the text holds one book only and the results of two calls
    // can be compared directly.
    SectionWriter writer(library, forApp, obfuscated);
    BookCollection& c = *library->getBookCollections().get(0);
    writer.writeBook(2, *c.getBooks().get(index), c);
    return writer.text();
}

// Keeps any indentation before the tag. Without a closing bracket, npos + 1 wraps round to 0 and
// the result is empty, so a comparison with a real tag fails and nothing is thrown.
std::string startTag(const std::string& text) { return text.substr(0, text.find('>') + 1); }

// The petal flag accepts Yes and TRUE in any of these spellings, but 1 counts as false, and the
// petal id is then dropped even though it was given. A blank petal id stays in the model but is
// not written. The undefined type has its own value in the model, yet the written tag looks like
// that of a plain book.
TEST(BooksTest, ReadsTheAttributesOfABook) {
    struct Case {
        const char* attributes;
        BookType type;
        bool petal;
        String petalId;
        const char* writtenStart;  // app form
    } cases[] = {
        {"id=\"GLO\"", BookType::DEFAULT, false, String(), "<book id=\"GLO\">"},
        {"id=\"GEN\" type=\"undefined\"", BookType::UNDEFINED, false, String(), "<book id=\"GEN\">"},
        {"id=\"GEN\" type=\"story\"", BookType::PICTURE_STORY, false, String(), "<book id=\"GEN\" type=\"story\">"},
        {"id=\"GEN\" petal=\"Yes\" petal-id=\"p1\"", BookType::DEFAULT, true, u"p1",
         "<book id=\"GEN\" petal=\"true\" petal-id=\"p1\">"},
        {"id=\"GEN\" petal=\"TRUE\" petal-id=\" \"", BookType::DEFAULT, true, u" ", "<book id=\"GEN\" petal=\"true\">"},
        {"id=\"GEN\" petal=\"1\" petal-id=\"p1\"", BookType::DEFAULT, false, String(), "<book id=\"GEN\">"},
        {"id=\"GEN\" format=\"HTML\"", BookType::DEFAULT, false, String(), "<book id=\"GEN\">"},
    };
    for (const Case& c : cases) {
        Parsed parsed = parse(book("<name>N</name>", c.attributes));
        ASSERT_TRUE(parsed.ok) << c.attributes;
        Book& b = parsed.book(0);
        EXPECT_EQ(b.getBookType(), c.type) << c.attributes;
        EXPECT_EQ(b.isPetalBook(), c.petal) << c.attributes;
        EXPECT_EQ(b.getPetalId(), c.petalId) << c.attributes;
        EXPECT_EQ(startTag(writeBookText(parsed.library, true)), c.writtenStart) << c.attributes;
        // Without a type attribute a book reads back as a plain book.
        EXPECT_EQ(parse(writeApp(parsed.library)).book(0).getBookType() == BookType::PICTURE_STORY,
                  c.type == BookType::PICTURE_STORY);
    }
    // The format is checked in the model because the app form above does not write it for such a
    // book. The value is read without regard to letter case, and an unknown value such as x falls
    // back to SFM.
    Parsed html = parse(book("", "id=\"GEN\" format=\"HTML\" group=\"Law\" subgroup=\"\""));
    EXPECT_TRUE(html.book(0).isContentFormatHtml());
    EXPECT_EQ(html.book(0).getGroup(), u"Law");
    EXPECT_EQ(html.book(0).getSubGroup(), u"");
    EXPECT_TRUE(parse(book("", "id=\"GEN\" format=\"x\"")).book(0).isContentFormatSfm());
}

// Book types are compared with exact letter case: songs is a known type elsewhere in these tests,
// but Songs is not. An unknown type or source type costs only that attribute, so the name is still
// read.
TEST(BooksTest, UnknownTypesAreReportedAndWrittenWithoutType) {
    Parsed parsed = parse(book("<name>Psalms</name>", "id=\"PSA\" type=\"Songs\" source-type=\"scroll\""));
    ASSERT_TRUE(parsed.ok);
    EXPECT_TRUE(parsed.hasProblem(u"Unknown book type \"Songs\""));
    EXPECT_TRUE(parsed.hasProblem(u"Unknown source type \"scroll\""));
    EXPECT_EQ(parsed.book(0).getName(), u"Psalms");
    // The builder form is indented, and startTag keeps the four spaces.
    EXPECT_EQ(startTag(writeBookText(parsed.library, false)), "    <book id=\"PSA\">");
}

TEST(BooksTest, BookWithoutIdIsSkippedWithItsChildren) {
    // The children of a skipped book must not reach anything else. If they did, Lost could show up
    // as the name of EXO, or the count of 5 in the collection's pages.
    Parsed parsed = parse(collection("<book><name>Lost</name><count c=\"5\"/></book><book id=\"EXO\"/>"));
    ASSERT_TRUE(parsed.ok);
    ASSERT_EQ(parsed.collection().getBooks().size(), 1);
    EXPECT_EQ(parsed.book(0).getName(), u"");
    EXPECT_EQ(parsed.collection().getPageCount(), 0);
}

// GEN uses the long element names and EXO the short ones; both lead to the same fields.
TEST(BooksTest, ReadsTheSummaryChildren) {
    Parsed parsed = parse(collection(
        "<book id=\"GEN\"><name>Genesis</name><abbrev>Gen</abbrev>"
        "<additional-names><name>Bereshit</name><name>1 Moses</name></additional-names>"
        "<group>Law</group><sub-group>Torah</sub-group><portions value=\"1-11\"/><portions value=\" \"/>"
        "<count c=\"50\" i=\"1\"/><count c=\"2\"/><chapter-numbers value=\"1-50\"/>"
        "<book-tabs><book-tab type=\"notes\"><count c=\"5\" i=\"1\"/></book-tab></book-tabs></book>"
        "<book id=\"EXO\"><n>Exodus</n><v>Ex</v><g>Law</g><sg>Torah</sg><ct c=\"x\" i=\"2\"/></book>"));
    ASSERT_TRUE(parsed.ok);
    Book& gen = parsed.book(0);
    EXPECT_EQ(gen.getName(), u"Genesis");
    EXPECT_EQ(gen.getAbbrevName(), u"Gen");
    EXPECT_EQ(gen.getAdditionalNames(), (common::StringList{u"Bereshit", u"1 Moses"}));
    EXPECT_EQ(gen.getGroup(), u"Law");
    EXPECT_EQ(gen.getSubGroup(), u"Torah");
    // The second portions element is blank and does not overwrite the first value.
    EXPECT_EQ(gen.getPortions(), u"1-11");
    // The second count replaces the first; an absent intro count is 0.
    EXPECT_EQ(gen.getChapterCount(), 2);
    EXPECT_EQ(gen.getIntroCount(), 0);
    // The count inside the tab goes to the tab alone and leaves the 2 chapters of GEN as they are.
    auto tab = parsed.collection().getBookTabs(u"GEN")->get(0);
    EXPECT_EQ(tab->getChapterCount(), 5);
    Book& exo = parsed.book(1);
    EXPECT_EQ(exo.getName(), u"Exodus");
    EXPECT_EQ(exo.getAbbrevName(), u"Ex");
    EXPECT_EQ(exo.getGroup(), u"Law");
    EXPECT_EQ(exo.getSubGroup(), u"Torah");
    // A bad count is reported and counts as 0; the rest of the element still loads.
    EXPECT_EQ(exo.getChapterCount(), 0);
    EXPECT_EQ(exo.getIntroCount(), 2);
    EXPECT_TRUE(parsed.hasProblem(u"Not a whole number in attribute c of ct: \"x\""));
    // Main books add their counts to the pages, tab books do not: 50 + 1 + 2 + 2.
    EXPECT_EQ(parsed.collection().getPageCount(), 55);
}

TEST(BooksTest, WritesTheSummaryInBothForms) {
    Parsed parsed = parse(book("<name>Genesis</name><abbrev>Gen</abbrev>"
                               "<additional-names><name>Bereshit</name></additional-names>"
                               "<group>Law</group><sub-group>Torah</sub-group><portions value=\"1-11\"/>"));
    std::string builder = writeBookText(parsed.library, false);
    // The first blank line ends the summary block, so the comparison stops before the parts that
    // follow it.
    EXPECT_EQ(builder.substr(0, builder.find("\r\n\r\n")),
              "    <book id=\"GEN\">\r\n"
              "      <name>Genesis</name>\r\n"
              "      <abbrev>Gen</abbrev>\r\n"
              "      <additional-names>\r\n"
              "        <name>Bereshit</name>\r\n"
              "      </additional-names>\r\n"
              "      <group>Law</group>\r\n"
              "      <sub-group>Torah</sub-group>\r\n"
              "      <portions value=\"1-11\"/>");
    // The font choice is written although the input has none.
    EXPECT_TRUE(contains(builder, "      <font-choice type=\"book-collection\" />\r\n"));
    EXPECT_TRUE(contains(builder, "    </book>\r\n"));
    std::string app = writeBookText(parsed.library, true);
    // The app form shortens name, abbrev, group and sub-group, but additional-names and the name
    // elements inside it keep their long form, as does portions.
    EXPECT_EQ(app.substr(0, app.find("<font-choice")),
              "<book id=\"GEN\"><n>Genesis</n><v>Gen</v><additional-names><name>Bereshit</name></additional-names>"
              "<g>Law</g><sg>Torah</sg><portions value=\"1-11\"/>");
}

TEST(BooksTest, ChapterLinesOnlyForTheAppAndOnlyForLoadedBooks) {
    Parsed parsed = parse(collection("<book id=\"GEN\"><name>G</name></book><book id=\"EXO\" petal=\"true\"/>"
                                     "<book id=\"LEV\"/>"));
    Book& gen = parsed.book(0);
    // Leaves gaps at 4 and 6 to test how the numbers are joined into ranges.
    for (int number : {1, 2, 3, 5, 7, 8}) gen.getOrAddChapter(number)->setEmpty(false);
    // Chapter 4 is created but not marked as filled, and it must not appear in the output.
    gen.getOrAddChapter(4);
    gen.setIntroCount(1);
    Book& exo = parsed.book(1);
    for (int number : {1, 2}) exo.getOrAddChapter(number)->setEmpty(false);
    // Six filled chapters give a count of 6. Neighbours are joined and gaps split the list, so 1,
    // 2, 3, 5, 7, 8 becomes 1-3 5 7-8.
    EXPECT_TRUE(contains(writeBookText(parsed.library, true, false, 0), "<ct c=\"6\" i=\"1\"/><cn value=\"1-3 5 7-8\"/>"));
    EXPECT_FALSE(contains(writeBookText(parsed.library, false, false, 0), "count"));
    // EXO is a petal book: its count is written as 1 although the numbers list both chapters. The
    // i attribute is absent because no intro count was set.
    EXPECT_TRUE(contains(writeBookText(parsed.library, true, false, 1), "<ct c=\"1\"/><cn value=\"1-2\"/>"));
    EXPECT_FALSE(contains(writeBookText(parsed.library, true, false, 2), "<ct"));
    // Loaded through an introduction only: the numbers are empty.
    parsed.book(2).getIntroduction();
    // The introduction was fetched for its effect alone: the same book, which wrote no ct element
    // just before, now writes one with a count of 0.
    EXPECT_TRUE(contains(writeBookText(parsed.library, true, false, 2), "<ct c=\"0\"/><cn value=\"\"/>"));
}

TEST(BooksTest, FormatAndSourceTypeAttributes) {
    struct Case {
        const char* children;
        const char* attributes;
        bool forApp;
        bool obfuscated;
        const char* start;
    } cases[] = {
        {"<filename>a.html</filename>", "id=\"A\"", false, false, "<book id=\"A\" format=\"html\">"},
        {"<filename>a.html</filename>", "id=\"A\" source-type=\"docx\"", false, false,
         "<book id=\"A\" source-type=\"docx\">"},
        {"<filename>a.docx</filename>", "id=\"A\" source-type=\"docx\"", false, false, "<book id=\"A\">"},
        {"<filename>a.usx</filename>", "id=\"A\" source-type=\"usx\"", true, true, "<book id=\"A\" source-type=\"usx\">"},
        {"<filename>a.usx</filename>", "id=\"A\"", true, false, "<book id=\"A\">"},
        {"<filename>a.sfm</filename>", "id=\"A\" source-type=\"sfm\"", true, true, "<book id=\"A\">"},
        {"<filename>a.epub</filename>", "id=\"A\" source-type=\" Markdown \"", false, false,
         "<book id=\"A\" source-type=\"markdown\">"},
        {"", "id=\"A\" source-type=\"epub\"", true, true, "<book id=\"A\" format=\"html\" source-type=\"epub\">"},
    };
    for (const Case& c : cases) {
        Parsed parsed = parse(book(c.children, c.attributes));
        std::string text = writeBookText(parsed.library, c.forApp, c.obfuscated);
        // Skips the indentation of the builder form, so one expected tag serves both forms.
        EXPECT_EQ(startTag(text.substr(text.find('<'))), c.start) << c.children << c.attributes;
    }
}

// When a book names a details file, the app form writes that name and leaves the footer out, while
// the features stay in the main text. The builder form still writes the footer in place.
TEST(BooksTest, AppFormNamesTheBookDetailsFileInsteadOfTheDetails) {
    Parsed parsed = parse(book("<name>Matthew</name><filename>40-MAT.usx</filename>"
                               "<book-details-filename>bd-mat.xml</book-details-filename>"
                               "<features type=\"book\"><feature name=\"show-in-book-selector\" value=\"false\"/>"
                               "</features><footer lang=\"en\">Note</footer>",
                               "id=\"MAT\" petal=\"true\" petal-id=\"p7\""));
    ASSERT_TRUE(parsed.ok);
    Book& mat = parsed.book(0);
    EXPECT_EQ(mat.getBookDetailsConfigFilename(), u"bd-mat.xml");
    EXPECT_EQ(mat.getFilename(), u"40-MAT.usx");
    std::string first = writeBookText(parsed.library, true);
    EXPECT_TRUE(contains(first, "<f>40-MAT.usx</f><bd>bd-mat.xml</bd>")) << first;
    EXPECT_FALSE(contains(first, "footer"));
    EXPECT_TRUE(contains(first, "feature")) << first;
    // Writing leaves the model as it was: a second write gives the same text.
    EXPECT_EQ(mat.getBookDetailsConfigFilename(), u"bd-mat.xml");
    // The app form treats the details name specially, so a writer that changed the book along the
    // way would show up as a different second text.
    EXPECT_EQ(writeBookText(parsed.library, true), first);
    std::string builder = writeBookText(parsed.library, false);
    EXPECT_TRUE(contains(builder, "<footer lang=\"en\"><![CDATA[Note]]></footer>")) << builder;
}

// Three kinds of path are refused: one climbing up through parent folders, one starting at the
// root and one with a drive letter. The field stays unset, the elements after it are still read,
// and the report names the element as spelled in the input, bd or book-details-filename.
TEST(BooksTest, UnsafeFileNamesAreSkippedAndReported) {
    Parsed parsed = parse(collection(
        "<book id=\"GEN\"><filename>../../etc/passwd</filename><book-details-filename>/etc/bd.xml"
        "</book-details-filename><name>Genesis</name></book>"
        "<book id=\"EXO\"><filename>02-EXO.usfm</filename><bd>C:\\bd.xml</bd><name>Exodus</name></book>"));
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.book(0).getFilename(), u"");
    EXPECT_FALSE(parsed.book(0).hasBookDetailsConfigFilename());
    EXPECT_EQ(parsed.book(0).getName(), u"Genesis");
    EXPECT_EQ(parsed.book(1).getFilename(), u"02-EXO.usfm");
    EXPECT_FALSE(parsed.book(1).hasBookDetailsConfigFilename());
    EXPECT_TRUE(parsed.hasProblem(u"Unsafe file name in filename"));
    EXPECT_TRUE(parsed.hasProblem(u"Unsafe file name in book-details-filename"));
    EXPECT_TRUE(parsed.hasProblem(u"Unsafe file name in bd"));
}

TEST(BooksTest, ValuesFromOutsideAreEscapedAndReadBackUnchanged) {
    // The last part decodes to the five characters &amp; and must stay that way. Escaping too
    // little or decoding twice would turn it into a single ampersand.
    const std::string hostile = "a&amp;b &lt;c&gt; &quot;d&quot; &apos;e&apos; &amp;amp;";
    const String expected = u"a&b <c> \"d\" 'e' &amp;";
    Parsed parsed = parse(book("<name>" + hostile + "</name><abbrev>" + hostile + "</abbrev><additional-names><name>" +
                                   hostile + "</name></additional-names><group>" + hostile + "</group><sub-group>" +
                                   hostile + "</sub-group><portions value=\"" + hostile + "\"/><filename>" + hostile +
                                   "</filename>",
                               "id=\"" + hostile + "\" petal=\"true\" petal-id=\"" + hostile + "\""));
    ASSERT_TRUE(parsed.ok);
    for (bool forApp : {false, true}) {
        Parsed back = parse(forApp ? writeApp(parsed.library) : writeBuilder(parsed.library));
        ASSERT_TRUE(back.ok) << forApp;
        Book& b = back.book(0);
        EXPECT_EQ(b.getBookId(), expected);
        EXPECT_EQ(b.getName(), expected);
        EXPECT_EQ(b.getAbbrevName(), expected);
        EXPECT_EQ(b.getAdditionalNames().front(), expected);
        EXPECT_EQ(b.getGroup(), expected);
        EXPECT_EQ(b.getSubGroup(), expected);
        EXPECT_EQ(b.getPortions(), expected);
        // Quotes, brackets and ampersands do not make a file name unsafe; it is accepted and comes
        // back whole.
        EXPECT_EQ(b.getFilename(), expected);
        // The petal id is compared only after the app form, so this test says nothing about it in
        // the builder form.
        if (forApp) {
            EXPECT_EQ(b.getPetalId(), expected);
        }
    }
}

TEST(BooksTest, BooksRoundTripInBothForms) {
    // GEN carries a group both as attribute and as element, and has counts in the XML but no
    // chapters added by hand. The other books bring a song type with its own font choice, a quiz
    // type, and a petal book whose source type is given without a file name.
    expectStableRoundTrip(collection(
        "<book id=\"GEN\" group=\"g\"><name>Genesis</name><abbrev>Gen</abbrev><group>Law</group>"
        "<portions value=\"1-3\"/><count c=\"50\"/><chapter-numbers value=\"1-50\"/><filename>01.usfm</filename></book>"
        "<book id=\"PSA\" type=\"songs\"><name>Psalms</name><font-choice type=\"selected\">"
        "<font-choice-family>Noto Sans</font-choice-family></font-choice></book>"
        "<book id=\"QZ1\" type=\"quiz\"><name>Quiz</name></book>"
        "<book id=\"MAT\" petal=\"true\" petal-id=\"x\" source-type=\"usx\"><name>Matthew</name></book>"));
}

} // namespace
} // namespace rizezivor
