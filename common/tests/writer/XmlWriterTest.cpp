/*
 * Checks the text an XML builder produces: indentation and line ends in each mode, blank lines,
 * CDATA sections and escaping. Most tests compare the complete output, so a stray space or line
 * end fails them. The last test closes the loop: it writes a small document, parses it again with
 * a handler that appends element texts to the parser's own list, and then hands the same bytes to
 * xmllint if that can be found.
 */
#include "common/writer/XmlWriter.h"

#include "common/xml/XmlHandler.h"
#include "common/xml/XmlParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

using common::String;

namespace {

// Exposes the builder operations that subclasses use.
class TestWriter : public common::XmlWriter {
public:
    using XmlWriter::addBlankLine;
    using XmlWriter::addBlankLineIfNotAlready;
    using XmlWriter::addLine;
    using XmlWriter::addXmlDeclaration;
    using XmlWriter::booleanToString;
    using XmlWriter::cdata;
    using XmlWriter::clear;
    using XmlWriter::encodeForXml;
    using XmlWriter::getXml;
    using XmlWriter::getXmlAsString;
    using XmlWriter::isFormatted;
};

// Collects the text of every "v" element.
class ValueHandler : public common::XmlHandler {
public:
    // The handler keeps only a reference, so the list must outlive it.
    explicit ValueHandler(common::StringList& values) : mValues(values) {}
    void onStartElement(const String&, const common::XmlAttributes&) override {}
    void onEndElement(const String& tag, const String& text) override {
        // The text arrives whole at the end tag, so a value written as two CDATA sections is one
        // entry here.
        if (tag == u"v") mValues.push_back(text);
    }

private:
    common::StringList& mValues;
};

class ValueParser : public common::XmlParser {
public:
    // Results are read from here after parsing, because the handler writes straight into this
    // list.
    common::StringList values;

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override { return std::make_shared<ValueHandler>(values); }
};

TEST(XmlWriterTest, IndentAndLineEndsByMode) {
    TestWriter formatted;
    // Each level is two spaces, so level 1 gives two and level 2 gives four.
    formatted.addLine(1, u"<a>");
    formatted.addLine(2, u"<b/>");
    // A negative level is treated as 0 and the line starts at the margin.
    formatted.addLine(-1, u"<c/>");
    formatted.addLine(0, u"<d/>");
    EXPECT_EQ(formatted.getXmlAsString(), String(u"  <a>\r\n    <b/>\r\n<c/>\r\n<d/>\r\n"));

    TestWriter unformatted;
    // Without formatting, indentation and blank lines disappear but each line still ends in CRLF.
    unformatted.setFormatted(false);
    unformatted.addLine(1, u"<a>");
    unformatted.addBlankLine();
    unformatted.addLine(2, u"<b/>");
    EXPECT_EQ(unformatted.getXmlAsString(), String(u"<a>\r\n<b/>\r\n"));

    TestWriter compact;
    compact.setFormatted(false);
    // Switching off multi-line as well removes the line ends, so everything runs together.
    compact.setMultiLine(false);
    compact.addXmlDeclaration();
    compact.addLine(1, u"<a>");
    compact.addBlankLine();
    compact.addLine(u"</a>");
    EXPECT_EQ(compact.getXmlAsString(), String(u"<?xml version=\"1.0\" encoding=\"utf-8\"?><a></a>"));
    // Clearing drops the text but keeps the modes: the next line still has neither indentation nor
    // line end.
    compact.clear();
    compact.addLine(1, u"<x/>");
    EXPECT_EQ(compact.getXmlAsString(), String(u"<x/>"));
    EXPECT_FALSE(compact.isFormatted());
}

TEST(XmlWriterTest, BlankLinesAreNeverDoubled) {
    TestWriter writer;
    writer.addLine(u"<a>");
    writer.addBlankLine();
    // Adds nothing, since the output already ends in a blank line; of the two calls after the next
    // element only the first has an effect.
    writer.addBlankLineIfNotAlready();
    writer.addLine(u"<b/>");
    writer.addBlankLineIfNotAlready();
    writer.addBlankLineIfNotAlready();
    writer.addLine(u"</a>");
    EXPECT_EQ(writer.getXmlAsString(), String(u"<a>\r\n\r\n<b/>\r\n\r\n</a>\r\n"));
}

TEST(XmlWriterTest, CdataCannotBeClosedByItsText) {
    // The closing sequence is cut in two: the first section ends with "a]]" and the second starts
    // with ">b", so neither contains it whole.
    EXPECT_EQ(TestWriter::cdata(u"a]]>b"), String(u"<![CDATA[a]]]]><![CDATA[>b]]>"));
    EXPECT_EQ(TestWriter::cdata(u"plain"), String(u"<![CDATA[plain]]>"));
    EXPECT_EQ(TestWriter::booleanToString(true), String(u"true"));
    EXPECT_EQ(TestWriter::encodeForXml(u"a<\"b\">&"), String(u"a&lt;&quot;b&quot;&gt;&amp;"));
}

// What the builder writes reads back through the XML parser with the same texts, and xmllint
// accepts it when it is installed.
TEST(XmlWriterTest, WrittenDocumentReadsBack) {
    // One text holds the CDATA end, one looks like a tag with quotes, and one has a character that
    // takes two UTF-16 units.
    const common::StringList texts = {u"x]]>y", u"<tag attr=\"1\">", u"\u00E9 \U0001F600 & more"};
    TestWriter writer;
    writer.addXmlDeclaration();
    writer.addLine(u"<doc>");
    writer.addLine(1, u"<v>" + TestWriter::cdata(texts[0]) + u"</v>");
    writer.addLine(1, u"<v>" + TestWriter::encodeForXml(texts[1]) + u"</v>");
    writer.addBlankLineIfNotAlready();
    writer.addLine(1, u"<v>" + TestWriter::encodeForXml(texts[2]) + u"</v>");
    writer.addLine(u"</doc>");

    ValueParser parser;
    ASSERT_TRUE(parser.parseString(writer.getXmlAsString())) << parser.getErrorMessage();
    EXPECT_EQ(parser.values, texts);

    // The skip comes after the parser checks, so those count even where xmllint is absent.
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
    std::filesystem::path file = std::filesystem::temp_directory_path() / "xml_writer_test.xml";
    {
        // The inner scope closes the stream, so all bytes are on disk before xmllint opens the
        // file.
        std::ofstream out(file, std::ios::binary);
        out << writer.getXmlAsString().toUtf8();
    }
    int status = std::system(("xmllint --noout '" + file.string() + "'").c_str());
    // The file is removed before the status is checked, so a failure leaves nothing behind.
    std::filesystem::remove(file);
    EXPECT_EQ(status, 0);
}

} // namespace
