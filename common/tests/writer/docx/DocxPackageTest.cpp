// Packed into a .docx with libzip, the written parts are checked by independent readers:
// xmllint for well-formedness of every part and python-docx for what a reader gets back.

#include "common/tests/writer/docx/DocxTestSupport.h"
#include "common/writer/docx/DocxWriter.h"
#include "common/xml/XmlHandler.h"
#include "common/xml/XmlParser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <memory>

using common::DocxWriter;
using common::String;
using common::StringList;
using namespace std::string_view_literals;

namespace {

// Checks every part with xmllint, packs the package and returns its path.
std::filesystem::path pack(DocxWriter& writer, const docxtest::TemporaryFolder& folder) {
    // The parts are collected once, so the bytes that xmllint checks are the same ones that go
    // into the package.
    const auto parts = docxtest::packageParts(writer);
    if (docxtest::hasXmllint()) {
        int index = 0;
        for (const auto& [name, bytes] : parts) {
            // Files are numbered because part names in a package can contain folders, which do not
            // exist here.
            const auto file = folder.path("part" + std::to_string(index++) + ".xml");
            xlsxtest::writeBytes(file, bytes);
            const auto result = docxtest::runProgram({"xmllint", "--noout", file.string()});
            // A failed check does not stop the loop: every part is examined and the package is
            // still written for the caller.
            EXPECT_EQ(result.status, 0) << name << ": " << result.output;
        }
    } else {
        std::cout << "xmllint is not installed: the parts are not checked for well-formedness\n";
    }
    const auto path = folder.path("written.docx");
    xlsxtest::writePackage(String::fromUtf8(path.string()), parts);
    return path;
}

// Gives a brace list the type of one record, so expected rows can mix literals with null strings.
StringList fields(std::initializer_list<String> texts) { return StringList(texts); }

// A document shaped like the phrase-list export: a bold title, a line, an empty paragraph and
// a two-column table.
void writePhraseList(DocxWriter& writer) {
    writer.addFont(String(u"DejaVu Sans"));
    writer.addStyle(String(u"Normal"))->getRunProperties().setFontName(String(u"DejaVu Sans"));
    writer.addStyle(String(u"Heading"))->setNext(String(u"Normal"));
    writer.getProps().setTitle(String(u"Phrases: Genesis 1"));
    // Starts and ends must nest strictly: runs inside paragraphs, paragraphs inside cells, cells
    // inside rows, rows inside the table. The section is closed after all the content and before
    // the document.
    writer.startDocument();
    writer.startPara(String(u"Heading"));
    writer.startTextRun(DocxWriter::BOLD);
    writer.addText(String(u"Genesis 1"));
    writer.endTextRun();
    writer.endPara();
    writer.startPara(String(u"Normal"));
    writer.startTextRun();
    writer.addText(String(u"Book: "));
    writer.endTextRun();
    // A run with a character style and no bold, next to a plain run in the same paragraph; a
    // reader should report two runs but one joined text.
    writer.startTextRun(u"Normal");
    writer.addText(String(u"Genesis"));
    writer.endTextRun();
    writer.endPara();
    // A paragraph without runs must survive as an empty paragraph and not vanish.
    writer.startPara(String(u"Normal"));
    writer.endPara();
    writer.startTable();
    // The grid states the column widths once and each cell repeats its own, so 600 and 8500 must
    // agree in both places.
    writer.addTableGrid(600, 8500);
    const char16_t* rows[][2] = {{u"1a", u"In the beginning"}, {u"1b", u"God created the heavens"}};
    for (const auto& row : rows) {
        writer.startTableRow();
        for (int column = 0; column < 2; ++column) {
            writer.startTableCell(column == 0 ? 600 : 8500);
            writer.startPara(String(u"Normal"));
            writer.startTextRun();
            writer.addText(String(row[column]));
            writer.endTextRun();
            writer.endPara();
            writer.endTableCell();
        }
        writer.endTableRow();
    }
    writer.endTable();
    writer.endSection();
    writer.endDocument();
}

// Text from outside (phrases, names, titles) can hold anything; every part must stay
// well-formed and a reader must get the text back, less what XML 1.0 cannot hold.
const struct HostileCase {
    // A view carries its length, which the entry with control characters relies on: its sv suffix
    // keeps the text whole, where a plain pointer would end at the first null character, after
    // "a".
    std::u16string_view text;
    // Differs from the input in just three cases: control characters, the two non-characters and
    // lone surrogates are dropped. Everything else, including tabs, line breaks and outer spaces,
    // must return unchanged.
    std::u16string_view readBack;
} kHostileCases[] = {
    {u"Tom & Jerry", u"Tom & Jerry"},
    {u"&amp; is literal", u"&amp; is literal"},
    {u"&lt;b&gt;", u"&lt;b&gt;"},
    {u"<w:t>injected</w:t>", u"<w:t>injected</w:t>"},
    {u"</w:t></w:r><w:r><w:t>", u"</w:t></w:r><w:r><w:t>"},
    {u"]]>", u"]]>"},
    {u"<![CDATA[x]]>", u"<![CDATA[x]]>"},
    {u"\"double\" and 'single'", u"\"double\" and 'single'"},
    {u"a\u0000b\u0001c\u0008d\u000Be\u001Ff"sv, u"abcdef"sv},
    {u"tab\there", u"tab\there"},
    {u"line\nfeed\r\nand\rreturn", u"line\nfeed\r\nand\rreturn"},
    {u"\uFFFE\uFFFFnon-characters", u"non-characters"},
    {u"lone \xD800 high, lone \xDC00 low", u"lone  high, lone  low"},
    {u"פסוק עברי 😀 𝄞", u"פסוק עברי 😀 𝄞"},
    {u"  leading and trailing  ", u"  leading and trailing  "},
    {u"&#65; &unknown; &", u"&#65; &unknown; &"},
};

String hostileTitle(bool readBack) {
    // Input and expectation pick the same three cases, with an ampersand, tags and quotes, so the
    // two titles cannot drift apart.
    auto pick = [&](int i) { return readBack ? kHostileCases[i].readBack : kHostileCases[i].text; };
    return String(pick(0)) + pick(3) + pick(7);
}

// Every hostile text as a style name, font, next style, paragraph style id, character style
// id, cell text and paragraph text, and three of them as the title.
void writeHostileDocument(DocxWriter& writer) {
    writer.getProps().setTitle(hostileTitle(false));
    writer.startDocument();
    writer.startTable();
    writer.addTableGrid(4000);
    int number = 0;
    for (const auto& c : kHostileCases) {
        auto style = writer.addStyle(String(c.text));
        // Only the id is replaced, giving S0, S1 and so on; the name keeps the hostile text and is
        // what the checks compare.
        style->setStyleId(u"S" + String::number(number++)); // a safe id: python-docx looks ids up by XPath
        style->getRunProperties().setFontName(String(c.text));
        style->setNext(String(c.text));
        writer.addFont(String(c.text));
        writer.startTableRow();
        writer.startTableCell(4000);
        // The paragraph refers to the raw text and not to the S id, so what is checked is that the
        // attribute value survives, not that it resolves to a style.
        writer.startPara(String(c.text));
        writer.startTextRun(String(c.text));
        writer.addText(String(c.text));
        writer.endTextRun();
        writer.endPara();
        writer.endTableCell();
        writer.endTableRow();
    }
    writer.endTable();
    for (const auto& c : kHostileCases) {
        writer.startPara(String(c.text));
        // These runs have no character style, so each text appears twice as a paragraph style but
        // only once as a character style.
        writer.startTextRun();
        writer.addText(String(c.text));
        writer.endTextRun();
        writer.endPara();
    }
    writer.endSection();
    writer.endDocument();
}

// Collects the texts and attribute values of the elements of a part, as expat delivers them.
class PartReader : public common::XmlParser {
public:
    std::map<String, StringList> values; // "w:t" and "element@attribute" to what was read, in order

protected:
    class Handler : public common::XmlHandler {
    public:
        explicit Handler(PartReader& reader) : mReader(reader) {}
        void onStartElement(const String& tag, const common::XmlAttributes& attributes) override {
            for (int i = 0; i < attributes.getLength(); ++i) {
                // Values are filed under keys such as "w:pStyle@w:val" in document order, so a
                // whole list can be compared with the cases at once.
                mReader.values[tag + u"@" + attributes.getQName(i)].push_back(attributes.getValue(i));
            }
        }
        void onEndElement(const String& tag, const String& text) override {
            // Texts are kept for these two elements only; attributes are recorded for all of them.
            if (tag == u"w:t" || tag == u"dc:title") mReader.values[tag].push_back(text);
        }

    private:
        // Refers back to the parser that created the handler, so the results remain in the parser
        // after the handler is gone.
        PartReader& mReader;
    };
    std::shared_ptr<common::XmlHandler> createHandler() override { return std::make_shared<Handler>(*this); }
};

String joinPart(const StringList& lines) {
    // Starts from an empty string, not a null one, before the lines are appended.
    String text(u"");
    for (const String& line : lines) text.append(line).append(u"\r\n");
    return text;
}

} // namespace

TEST(DocxPackageTest, ExpatReadsHostileTextsBackFromEveryPart) {
    DocxWriter writer;
    writeHostileDocument(writer);
    // XML parsers turn a raw CRLF into a single line feed, and a raw break inside an attribute
    // into a space. Breaks within a text must therefore be written in another form to come back
    // intact, and no output line may contain one.
    for (const String& line : writer.getDocumentXml()) EXPECT_FALSE(line.contains(u'\n') || line.contains(u'\r'));
    PartReader document, styles, fonts, core;
    // Parsing has to succeed before the collected values mean anything, so a failure ends the test
    // and shows the parser's message.
    ASSERT_TRUE(document.parseString(joinPart(writer.getDocumentXml()))) << document.getErrorMessage();
    ASSERT_TRUE(styles.parseString(joinPart(writer.getStylesXml()))) << styles.getErrorMessage();
    ASSERT_TRUE(fonts.parseString(joinPart(writer.getFontTableXml()))) << fonts.getErrorMessage();
    ASSERT_TRUE(core.parseString(joinPart(writer.getDocPropsCoreXml()))) << core.getErrorMessage();

    StringList expected;
    for (const auto& c : kHostileCases) expected.emplace_back(c.readBack);
    // Each text is written first in a table cell and then in a body paragraph, so the 16 cases
    // give 32 entries: the full list followed by itself.
    StringList twice = expected;
    twice.insert(twice.end(), expected.begin(), expected.end());
    // A key that was never seen yields an empty list, so a part that lacks the element fails here
    // instead of being passed over. Equality also requires that each text sits in a single
    // element.
    EXPECT_EQ(document.values[u"w:t"], twice);
    EXPECT_EQ(document.values[u"w:pStyle@w:val"], twice);
    EXPECT_EQ(document.values[u"w:rStyle@w:val"], expected);
    EXPECT_EQ(styles.values[u"w:name@w:val"], expected);
    EXPECT_EQ(styles.values[u"w:next@w:val"], expected);
    EXPECT_EQ(styles.values[u"w:rFonts@w:hAnsi"], expected);
    EXPECT_EQ(fonts.values[u"w:font@w:name"], expected);
    EXPECT_EQ(core.values[u"dc:title"], StringList{hostileTitle(true)});
}

TEST(DocxPackageTest, PythonDocxReadsHostileTextsBackExactly) {
    // Python is looked up first, but the skip waits until the package is built, so the xmllint
    // checks run even without python-docx.
    const std::string python = docxtest::pythonWithDocx();
    DocxWriter writer;
    writeHostileDocument(writer);
    docxtest::TemporaryFolder folder;
    const auto path = pack(writer, folder); // xmllint checks every part here
    if (python.empty()) GTEST_SKIP() << "python3 with python-docx (Debian python3-docx) is not installed";
    const auto records = docxtest::readWithPythonDocx(python, path);
    const auto paras = docxtest::recordsOf(records, "para");
    const auto runs = docxtest::recordsOf(records, "run");
    const auto cells = docxtest::recordsOf(records, "cell");
    const auto styles = docxtest::recordsOf(records, "style");
    const auto core = docxtest::recordsOf(records, "core");
    const std::size_t count = std::size(kHostileCases);
    // The paragraph list of python-docx covers the body and leaves out table cells, so the count
    // is 16 here and not 32. The sizes are asserted because the loop indexes all four lists
    // together.
    ASSERT_EQ(paras.size(), count);
    ASSERT_EQ(runs.size(), count);
    ASSERT_EQ(cells.size(), count);
    ASSERT_EQ(styles.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        const String expected(kHostileCases[i].readBack);
        // Field 0 of a paragraph record is the style id as written, and field 2 its text.
        EXPECT_EQ(paras[i][0], expected) << "paragraph style id " << i;
        EXPECT_EQ(paras[i][2], expected) << "paragraph text " << i;
        EXPECT_EQ(runs[i][1], expected) << "run text " << i;
        EXPECT_EQ(cells[i][3], expected) << "cell text " << i;
        EXPECT_EQ(styles[i][1], expected) << "style name " << i;
    }
    ASSERT_EQ(core.size(), 1u);
    EXPECT_EQ(core[0][0], hostileTitle(true));
}

TEST(DocxPackageTest, PythonDocxReadsParagraphsRunsTablesStylesAndProperties) {
    const std::string python = docxtest::pythonWithDocx();
    // Here the skip comes first, as every check below depends on what python-docx reads.
    if (python.empty()) GTEST_SKIP() << "python3 with python-docx (Debian python3-docx) is not installed";
    DocxWriter writer;
    using namespace std::chrono;
    // A fixed creation time makes the core record predictable: 14h plus 30min must read back as
    // 14:30:00.
    writer.setCreated(common::Date(sys_days(2026y / December / 17) + 14h + 30min));
    writePhraseList(writer);
    docxtest::TemporaryFolder folder;
    const auto records = docxtest::readWithPythonDocx(python, pack(writer, folder));

    // The two runs of the second paragraph are joined into "Book: Genesis", and the empty
    // paragraph keeps its own record.
    EXPECT_EQ(docxtest::recordsOf(records, "para"),
              (std::vector<StringList>{fields({u"Heading", u"Heading", u"Genesis 1"}),
                                       fields({u"Normal", u"Normal", u"Book: Genesis"}),
                                       fields({u"Normal", u"Normal", u""})}));
    // A run record begins with the index of its paragraph, so the two runs of the second one both
    // carry 1. The third field is 1 for bold, and a run without a character style has null in the
    // last.
    EXPECT_EQ(docxtest::recordsOf(records, "run"),
              (std::vector<StringList>{fields({u"0", u"Genesis 1", u"1", String()}),
                                       fields({u"1", u"Book: ", u"0", String()}),
                                       fields({u"1", u"Genesis", u"0", u"Normal"})}));
    // Cells come row by row, each with its table, row and column index before the text.
    EXPECT_EQ(docxtest::recordsOf(records, "cell"),
              (std::vector<StringList>{fields({u"0", u"0", u"0", u"1a"}),
                                       fields({u"0", u"0", u"1", u"In the beginning"}),
                                       fields({u"0", u"1", u"0", u"1b"}),
                                       fields({u"0", u"1", u"1", u"God created the heavens"})}));
    // Styles are expected in the order they were added, with the name doubling as the id since
    // none was set.
    EXPECT_EQ(docxtest::recordsOf(records, "style"),
              (std::vector<StringList>{fields({u"Normal", u"Normal", u"1"}), fields({u"Heading", u"Heading", u"1"})}));
    EXPECT_EQ(docxtest::recordsOf(records, "core"),
              (std::vector<StringList>{fields({u"Phrases: Genesis 1", u"Tomewright", u"2026-12-17T14:30:00"})}));
}
