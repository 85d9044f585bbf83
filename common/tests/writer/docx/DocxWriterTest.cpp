// The parts as lines: the exact lines of the document operations, the generated parts, the
// escaping of every text and the creation time.

#include "common/text/Exceptions.h"
#include "common/writer/docx/DocxWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using common::DocxWriter;
using common::String;
using common::StringList;

namespace {

// Builds an expected list from UTF-16 literals, so one EXPECT_EQ compares the number, the order
// and the exact text of the lines, leading tabs and spaces included.
StringList lines(std::initializer_list<const char16_t*> texts) {
    StringList result;
    for (const char16_t* text : texts) result.emplace_back(text);
    return result;
}

// The lines that an operation appended to the document part.
template <typename Operation>
StringList appended(DocxWriter& writer, Operation operation) {
    // The position is kept as an index, not an iterator, because the operation grows the list and
    // may reallocate it. getDocumentXml throws before startDocument, so the writer must already be
    // started.
    const std::size_t before = writer.getDocumentXml().size();
    operation();
    const StringList& all = writer.getDocumentXml();
    // The range is valid just for operations that append. One that restarts the document, such as
    // startDocument, could leave the list shorter than the old size and put the first iterator
    // past the end.
    return StringList(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
}

} // namespace

// Pins the frame around the body: startDocument yields three lines (declaration, root element,
// body) and endDocument two more.
TEST(DocxWriterTest, DocumentStartAndEnd) {
    DocxWriter writer;
    writer.startDocument();
    writer.endDocument();
    const StringList& xml = writer.getDocumentXml();
    ASSERT_EQ(xml.size(), 5u);
    EXPECT_EQ(xml[0], u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
    // The namespace declarations share one line with the root element. Its start and its end are
    // checked, so the declarations between them can change without failing here.
    EXPECT_TRUE(xml[1].startsWith(u"<w:document xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:r="));
    EXPECT_TRUE(
        xml[1].endsWith(u" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\">"));
    EXPECT_EQ(xml[2], u"<w:body>");
    EXPECT_EQ(xml[3], u"</w:body>");
    EXPECT_EQ(xml[4], u"</w:document>");

    // A second document starts from nothing; the line list is the writer's own.
    writer.getDocumentXml().push_back(String(u"<!-- added -->"));
    // Six is the five lines plus the one pushed from outside, which shows that the getter hands
    // out a reference to the live list and not a copy.
    EXPECT_EQ(writer.getDocumentXml().size(), 6u);
    writer.startDocument();
    EXPECT_EQ(writer.getDocumentXml().size(), 3u);
}

// Reading the part before startDocument throws just as writing to it does, so a caller can't
// mistake a document that was never started for an empty one.
TEST(DocxWriterTest, DocumentOperationsBeforeStartAreAnError) {
    DocxWriter writer;
    EXPECT_THROW(writer.startPara(String(u"Normal")), common::Exception);
    EXPECT_THROW(writer.addText(String(u"text")), common::Exception);
    EXPECT_THROW(writer.getDocumentXml(), common::Exception);
}

TEST(DocxWriterTest, RunsAndTextLines) {
    DocxWriter writer;
    writer.startDocument();
    // The rows run in order on one shared writer and don't form a valid document: four runs are
    // opened and one is closed, and text follows the closed paragraph. The test therefore needs
    // the writer to accept calls without checking their nesting. Three run forms look alike but
    // differ: no argument gives a single empty rPr element, false gives an opening and a closing
    // tag with nothing between, and a string gives a style. A literal converts to bool more
    // readily than to a class type, so the styled row also guards against the name being taken for
    // the bold flag.
    const struct {
        const char* name;
        std::function<void()> operation;
        StringList expected;
    } cases[] = {
        {"para", [&] { writer.startPara(String(u"Title")); },
         lines({u"<w:p><w:pPr><w:pStyle w:val=\"Title\"/></w:pPr>"})},
        {"endPara", [&] { writer.endPara(); }, lines({u"</w:p>"})},
        {"plain run", [&] { writer.startTextRun(); }, lines({u"<w:r>", u"  <w:rPr/>"})},
        {"bold run", [&] { writer.startTextRun(DocxWriter::BOLD); },
         lines({u"<w:r>", u"  <w:rPr>", u"    <w:b/>", u"  </w:rPr>"})},
        {"not bold", [&] { writer.startTextRun(false); }, lines({u"<w:r>", u"  <w:rPr>", u"  </w:rPr>"})},
        {"styled run", [&] { writer.startTextRun(u"Strong"); },
         lines({u"<w:r>", u"  <w:rPr><w:rStyle w:val=\"Strong\"/></w:rPr>"})},
        {"endRun", [&] { writer.endTextRun(); }, lines({u"</w:r>"})},
        {"word", [&] { writer.addText(String(u"Word")); }, lines({u"<w:t>Word</w:t>"})},
        {"spaces", [&] { writer.addText(String(u"two words")); },
         lines({u"<w:t xml:space=\"preserve\">two words</w:t>"})},
        {"tab is no space", [&] { writer.addText(String(u"a\tb")); }, lines({u"<w:t>a&#9;b</w:t>"})},
        {"null text", [&] { writer.addText(String()); }, lines({u"<w:t></w:t>"})},
    };
    // Each operation is copied into the helper, but its lambda captured the writer by reference,
    // so the lines still land in the writer being measured.
    for (const auto& c : cases) EXPECT_EQ(appended(writer, c.operation), c.expected) << c.name;
}

TEST(DocxWriterTest, TableLines) {
    DocxWriter writer;
    writer.startDocument();
    // The calls follow the nesting of a real table, yet each expectation covers just the lines of
    // its own call. A changed line therefore fails at the call that writes it.
    EXPECT_EQ(appended(writer, [&] { writer.startTable(); }),
              lines({u"<w:tbl>", u"<w:tblPr>", u"  <w:jc w:val=\"left\"/>", u"  <w:tblBorders>",
                     u"    <w:top w:color=\"000000\" w:space=\"0\" w:sz=\"2\" w:val=\"single\"/>",
                     u"    <w:left w:color=\"000000\" w:space=\"0\" w:sz=\"2\" w:val=\"single\"/>",
                     u"    <w:bottom w:color=\"000000\" w:space=\"0\" w:sz=\"2\" w:val=\"single\"/>",
                     u"  </w:tblBorders>", u"</w:tblPr>"}));
    // Each argument becomes one gridCol in the order given, so 600 and 8500 give two columns.
    // Without arguments the grid element is still written, with nothing inside.
    EXPECT_EQ(appended(writer, [&] { writer.addTableGrid(600, 8500); }),
              lines({u"<w:tblGrid>", u"<w:gridCol w:w=\"600\"/>", u"<w:gridCol w:w=\"8500\"/>", u"</w:tblGrid>"}));
    EXPECT_EQ(appended(writer, [&] { writer.addTableGrid(); }), lines({u"<w:tblGrid>", u"</w:tblGrid>"}));
    EXPECT_EQ(appended(writer, [&] { writer.startTableRow(); }),
              lines({u"<w:tr><w:trPr><w:cantSplit w:val=\"false\"/></w:trPr>"}));
    // The width argument appears in one line, the tcW element; the other lines are fixed. Tabs and
    // spaces are mixed differently from line to line, and the comparison is exact, so tidying the
    // indentation in the writer breaks this test.
    EXPECT_EQ(appended(writer, [&] { writer.startTableCell(600); }),
              lines({u"<w:tc>", u"  <w:tcPr>", u"    <w:tcW w:type=\"dxa\" w:w=\"600\"/>", u"    <w:tcBorders>",
                     u"    \t<w:top w:color=\"000000\" w:space=\"0\" w:sz=\"2\" w:val=\"single\"/>",
                     u"\t    <w:left w:color=\"000000\" w:space=\"0\" w:sz=\"2\" w:val=\"single\"/>",
                     u"\t    <w:bottom w:color=\"000000\" w:space=\"0\" w:sz=\"2\" w:val=\"single\"/>",
                     u"    </w:tcBorders>", u"    <w:shd w:fill=\"auto\" w:val=\"clear\"/>", u"    <w:tcMar>",
                     u"    \t<w:top w:type=\"dxa\" w:w=\"55\"/>", u"    \t<w:left w:type=\"dxa\" w:w=\"55\"/>",
                     u"    \t<w:bottom w:type=\"dxa\" w:w=\"55\"/>", u"    \t<w:right w:type=\"dxa\" w:w=\"55\"/>",
                     u"    </w:tcMar>", u"  </w:tcPr>"}));
    EXPECT_EQ(appended(writer, [&] { writer.endTableCell(); }), lines({u"</w:tc>"}));
    EXPECT_EQ(appended(writer, [&] { writer.endTableRow(); }), lines({u"</w:tr>"}));
    EXPECT_EQ(appended(writer, [&] { writer.endTable(); }), lines({u"</w:tbl>"}));
}

TEST(DocxWriterTest, SectionLines) {
    DocxWriter writer;
    writer.startDocument();
    // Page measures are in twentieths of a point: 11906 by 16838 is 210 by 297 mm, A4 upright, and
    // a margin of 1134 is 20 mm.
    EXPECT_EQ(appended(writer, [&] { writer.endSection(); }),
              lines({u"<w:sectPr>", u"  <w:type w:val=\"nextPage\"/>", u"  <w:pgSz w:h=\"16838\" w:w=\"11906\"/>",
                     u"  <w:pgMar w:bottom=\"1134\" w:footer=\"0\" w:gutter=\"0\" w:header=\"0\" w:left=\"1134\" "
                     u"w:right=\"1134\" w:top=\"1134\"/>",
                     u"  <w:pgNumType w:fmt=\"decimal\"/>", u"  <w:formProt w:val=\"false\"/>",
                     u"  <w:textDirection w:val=\"lrTb\"/>",
                     u"  <w:docGrid w:charSpace=\"-6145\" w:linePitch=\"312\" w:type=\"default\"/>", u"</w:sectPr>"}));
}

TEST(DocxWriterTest, FixedParts) {
    // A const writer on which startDocument was never called is enough: these parts don't depend
    // on the document lines, unlike getDocumentXml, which would throw here.
    const DocxWriter writer;
    const StringList types = writer.getContentTypesXml();
    // Ten lines are the declaration, the opening tag, seven lines between and the closing tag.
    // Seven is also the number of parts that packageParts packs besides this one, so a new part
    // should change both places.
    ASSERT_EQ(types.size(), 10u);
    EXPECT_EQ(types[0], u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ(types[1], u"<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">");
    EXPECT_EQ(types[2], u"  <Override PartName=\"/_rels/.rels\" "
                        u"ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>");
    EXPECT_EQ(types[4], u"\t<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                        u"vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>");
    EXPECT_EQ(types[9], u"</Types>");

    const StringList rels = writer.getRelsXml();
    ASSERT_EQ(rels.size(), 6u);
    // Relationship targets are relative to the folder of the part they belong to. From the package
    // root the document is word/document.xml, while the document's own relationships name
    // fontTable.xml without the folder.
    EXPECT_EQ(rels[4], u"  <Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                       u"2006/relationships/officeDocument\" Target=\"word/document.xml\"/>");
    const StringList documentRels = writer.getDocumentRelsXml();
    ASSERT_EQ(documentRels.size(), 5u);
    EXPECT_EQ(documentRels[3], u"  <Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/"
                               u"officeDocument/2006/relationships/fontTable\" Target=\"fontTable.xml\"/>");

    EXPECT_EQ(writer.getDocPropsAppXml(),
              lines({u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>",
                     u"<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\""
                     u" xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">",
                     u"\t<TotalTime>0</TotalTime>", u"</Properties>"}));
}

TEST(DocxWriterTest, PathConstantsAndTheirEntryNames) {
    // The constants hold backslashes, but ZIP entry names use forward slashes. They have to pass
    // through toZipEntryName before packing, as packageParts does; a name without a separator,
    // such as the content types part, comes out unchanged.
    EXPECT_EQ(DocxWriter::PATH_RELS, u"_rels\\.rels");
    EXPECT_EQ(DocxWriter::PATH_WORD_RELS, u"word\\_rels\\document.xml.rels");
    const struct {
        const String& path;
        const char16_t* entry;
    } cases[] = {
        {DocxWriter::PATH_CONTENT_TYPES_XML, u"[Content_Types].xml"},
        {DocxWriter::PATH_RELS, u"_rels/.rels"},
        {DocxWriter::PATH_DOCPROPS_APP_XML, u"docProps/app.xml"},
        {DocxWriter::PATH_DOCPROPS_CORE_XML, u"docProps/core.xml"},
        {DocxWriter::PATH_WORD_DOCUMENT_XML, u"word/document.xml"},
        {DocxWriter::PATH_WORD_STYLES_XML, u"word/styles.xml"},
        {DocxWriter::PATH_WORD_FONT_TABLE_XML, u"word/fontTable.xml"},
        {DocxWriter::PATH_WORD_RELS, u"word/_rels/document.xml.rels"},
    };
    for (const auto& c : cases) EXPECT_EQ(DocxWriter::toZipEntryName(c.path), c.entry);
}

TEST(DocxWriterTest, StylesAndFonts) {
    DocxWriter writer;
    writer.addFont(String(u"DejaVu Sans"));
    // The same name is added twice on purpose. A font block takes five lines (indexes 2 to 6), and
    // 2 + 5 + 5 + 1 gives the 13 expected below, so a repeated name is not merged.
    writer.addFont(String(u"DejaVu Sans"));
    const StringList fonts = writer.getFontTableXml();
    ASSERT_EQ(fonts.size(), 13u);
    EXPECT_EQ(fonts[1], u"<w:fonts xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">");
    EXPECT_EQ(fonts[2], u"  <w:font w:name=\"DejaVu Sans\">");
    EXPECT_EQ(fonts[3], u"    <w:charset w:val=\"00\"/>");
    EXPECT_EQ(fonts[6], u"  </w:font>");
    EXPECT_EQ(fonts[12], u"</w:fonts>");

    // The returned handle stays connected to the writer's style: properties set after addStyle
    // still show up in the generated part. The type change at the end of this test relies on that
    // too.
    auto normal = writer.addStyle(String(u"Normal"));
    normal->getRunProperties().setFontName(String(u"DejaVu Serif"));
    auto heading = writer.addStyle(String(u"Heading"));
    heading->setNext(String(u"Body"));
    heading->setNoProof(true);
    writer.addStyle(String(u"Plain"))->setNext(String(u" "));
    const StringList styles = writer.getStylesXml();
    // Two header lines, 18 for Normal, 19 for Heading because noProof adds one, 18 for Plain and
    // the closing tag. The styles thus start at indexes 2, 20 and 39, from which the indexes below
    // are counted.
    ASSERT_EQ(styles.size(), 2u + 18 + 19 + 18 + 1);
    const StringList first(styles.begin() + 2, styles.begin() + 20);
    EXPECT_EQ(first, lines({u"<w:style w:styleId=\"Normal\" w:type=\"paragraph\">", u"<w:name w:val=\"Normal\"/>",
                            u"<w:next w:val=\"Normal\"/>", u"<w:pPr>", u"\t<w:widowControl w:val=\"false\"/>",
                            u"\t<w:tabs>", u"\t\t<w:tab w:leader=\"none\" w:pos=\"709\" w:val=\"left\"/>",
                            u"\t</w:tabs>", u"\t<w:suppressAutoHyphens w:val=\"true\"/>", u"</w:pPr>", u"<w:rPr>",
                            u"\t<w:rFonts w:ascii=\"DejaVu Serif\" w:cs=\"DejaVu Serif\" w:eastAsia=\"DejaVu Serif\" "
                            u"w:hAnsi=\"DejaVu Serif\"/>",
                            u"\t<w:color w:val=\"auto\"/>", u"\t<w:sz w:val=\"20\"/>", u"\t<w:szCs w:val=\"20\"/>",
                            u"\t<w:lang w:bidi=\"hi-IN\" w:eastAsia=\"zh-CN\" w:val=\"en-GB\"/>", u"</w:rPr>",
                            u"</w:style>"}));
    EXPECT_EQ(styles[22], u"<w:next w:val=\"Body\"/>");
    // Heading starts at 20 and the font line is the twelfth of a style, hence 31. A font name that
    // was never set gives empty attributes; the line itself is not left out, which keeps the line
    // count constant.
    EXPECT_EQ(styles[31], u"\t<w:rFonts w:ascii=\"\" w:cs=\"\" w:eastAsia=\"\" w:hAnsi=\"\"/>");
    // The extra line comes after the language line, as the last one inside rPr: 20 + 16.
    EXPECT_EQ(styles[36], u"\t<w:noProof/>");
    EXPECT_EQ(styles[41], u"<w:next w:val=\"Normal\"/>"); // a blank next style falls back
    EXPECT_EQ(styles.back(), u"</w:styles>");

    normal->setType(std::nullopt); // a style of no known type is written without one
    // The part is generated again because the list fetched earlier is a copy and doesn't follow
    // the change.
    EXPECT_EQ(writer.getStylesXml()[2], u"<w:style w:styleId=\"Normal\">");
}

TEST(DocxWriterTest, EveryTextIsEscaped) {
    // Holds the five characters with XML entities, the sequence that ends a CDATA section, a line
    // break, and two characters XML 1.0 doesn't allow at all, U+0001 and U+FFFE. It has no space,
    // so its text line below carries no xml:space attribute.
    const String hostile(u"a&b<c>d\"e'f]]>g\u0001h\r\ni\uFFFE");
    // The two forbidden characters vanish, since even a numeric reference to them would be
    // invalid: g, U+0001, h becomes gh. CR and LF become references because a parser would
    // otherwise normalise them and lose the original line break.
    const String escaped(u"a&amp;b&lt;c&gt;d&quot;e&apos;f]]&gt;gh&#13;&#10;i");
    DocxWriter writer;
    writer.startDocument();
    writer.startPara(hostile);
    writer.startTextRun(hostile);
    writer.addText(hostile);
    // Text that already looks escaped is escaped again, so a reader gets back the literal
    // characters &amp; and not a bare ampersand.
    writer.addText(String(u"&amp; stays text"));
    const StringList& xml = writer.getDocumentXml();
    // Indexes 0 to 2 belong to startDocument, 3 is the paragraph, 4 and 5 are the run and its
    // properties, and the two texts follow at 6 and 7.
    EXPECT_EQ(xml[3], u"<w:p><w:pPr><w:pStyle w:val=\"" + escaped + u"\"/></w:pPr>");
    EXPECT_EQ(xml[5], u"  <w:rPr><w:rStyle w:val=\"" + escaped + u"\"/></w:rPr>");
    EXPECT_EQ(xml[6], u"<w:t>" + escaped + u"</w:t>");
    EXPECT_EQ(xml[7], u"<w:t xml:space=\"preserve\">&amp;amp; stays text</w:t>");

    writer.addFont(hostile);
    auto style = writer.addStyle(hostile);
    style->getRunProperties().setFontName(hostile);
    writer.getProps().setTitle(hostile);
    // Searches by content because the place of the line within these parts doesn't matter here;
    // other tests pin the positions.
    auto contains = [&](const StringList& part, const String& text) {
        for (const String& line : part) {
            if (line.contains(text)) return true;
        }
        return false;
    };
    EXPECT_TRUE(contains(writer.getFontTableXml(), u"w:name=\"" + escaped + u"\""));
    // One style name lands in two places, the styleId attribute and the name element, and each
    // needs its own escaping.
    EXPECT_TRUE(contains(writer.getStylesXml(), u"w:styleId=\"" + escaped + u"\""));
    EXPECT_TRUE(contains(writer.getStylesXml(), u"<w:name w:val=\"" + escaped + u"\"/>"));
    EXPECT_TRUE(contains(writer.getStylesXml(), u"w:ascii=\"" + escaped + u"\""));
    EXPECT_TRUE(contains(writer.getDocPropsCoreXml(), u"<dc:title>" + escaped + u"</dc:title>"));
}

TEST(DocxWriterTest, CorePropertiesCarryCreationTimeAndTitle) {
    DocxWriter writer;
    using namespace std::chrono;
    // sys_days counts in UTC, which matches the Z in the result. The 120 ms come out as .12,
    // without the trailing zero, and 29 February checks a leap day.
    writer.setCreated(common::Date(sys_days(2024y / February / 29) + 23h + 5min + 9s + 120ms));
    StringList core = writer.getDocPropsCoreXml();
    ASSERT_EQ(core.size(), 6u);
    EXPECT_EQ(core[1], u"<cp:coreProperties"
                       u" xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\""
                       u" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\""
                       u" xmlns:dcterms=\"http://purl.org/dc/terms/\""
                       u" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">");
    EXPECT_EQ(core[2], u"\t<dcterms:created xsi:type=\"dcterms:W3CDTF\">2024-02-29T23:05:09.12Z</dcterms:created>");
    EXPECT_EQ(core[3], u"\t<dc:creator>Tomewright</dc:creator>");
    EXPECT_EQ(core[4], u"<cp:revision>0</cp:revision>");
    EXPECT_EQ(core[5], u"</cp:coreProperties>");

    writer.getProps().setTitle(String(u" "));
    EXPECT_EQ(writer.getDocPropsCoreXml().size(), 6u); // a blank title is left out
    writer.getProps().setTitle(String(u"Phrases of Genesis"));
    core = writer.getDocPropsCoreXml();
    ASSERT_EQ(core.size(), 7u);
    // The title goes between creator and revision, so it takes index 4 and moves the revision and
    // the closing tag down by one.
    EXPECT_EQ(core[4], u"\t<dc:title>Phrases of Genesis</dc:title>");

    // Without a set time the part carries the current one.
    auto currentYear = [] { return static_cast<int>(year_month_day(floor<days>(system_clock::now())).year()); };
    const DocxWriter fresh;
    // The year is read on both sides of the call, so a run that crosses New Year still passes: the
    // part then carries one of the two years.
    const int yearBefore = currentYear();
    const String now = fresh.getDocPropsCoreXml()[2];
    const int yearAfter = currentYear();
    EXPECT_TRUE(now.contains(String::number(yearBefore).view()) || now.contains(String::number(yearAfter).view()))
        << now;
    EXPECT_FALSE(now.contains(u"2015-01-01")) << now;
}
