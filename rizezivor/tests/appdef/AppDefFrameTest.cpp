/*
 * Checks the general frame for reading app definitions: the root element, number and file name
 * parsing, problem messages with their place, and what happens on broken XML. The static helpers
 * of ConfigHandler are called directly with tables of cases. For behaviour during a parse, a small
 * handler derived from RizezivorConfigHandler records what the value readers return, and a parser
 * that hands out this handler lets the tests inspect it afterwards.
 */
#include "rizezivor/tests/appdef/AppDefTestSupport.h"

#include "common/parser/ConfigHandler.h"
#include "common/xml/XmlParser.h"
#include "rizezivor/parser/config/RizezivorConfigHandler.h"

#include <gtest/gtest.h>

#include <limits>

namespace rizezivor {
namespace {

using common::ConfigHandler;
using common::String;
using namespace appdeftest;

TEST(AppDefFrameTest, EmptyDefinitionWritesRootInBothForms) {
    // readLibrary starts from a QELMO library, so the TOLVE in the output must have come from the
    // document's root.
    auto library = readLibrary(wrap("", "TOLVE"));
    std::string app = writeApp(library);
    EXPECT_NE(app.find("<app-definition type=\"TOLVE\">"), std::string::npos);
    EXPECT_EQ(app.find('\n'), std::string::npos);
    std::string builder = writeBuilder(library);
    EXPECT_NE(builder.find("\r\n"), std::string::npos);
    EXPECT_TRUE(readInto(newLibrary(), builder).ok);
}

// A number one past either limit, such as 2147483648, gives no value instead of wrapping round. A
// leading plus is accepted; surrounding spaces, fractions, hex and a non-ASCII digit are not.
TEST(AppDefFrameTest, WholeNumbersAreReadAsJavaReadsThem) {
    struct Case {
        const char16_t* text;
        std::optional<int32_t> value;
    } cases[] = {
        {u"0", 0},
        {u"42", 42},
        {u"+7", 7},
        {u"-3", -3},
        {u"2147483647", std::numeric_limits<int32_t>::max()},
        {u"-2147483648", std::numeric_limits<int32_t>::min()},
        {u"2147483648", std::nullopt},
        {u"-2147483649", std::nullopt},
        {u"99999999999999999999", std::nullopt},
        {u"", std::nullopt},
        {u"-", std::nullopt},
        {u" 1", std::nullopt},
        {u"1 ", std::nullopt},
        {u"1.5", std::nullopt},
        {u"0x10", std::nullopt},
        {u"\u0663", std::nullopt}, // an Arabic-Indic digit
    };
    for (const Case& c : cases) EXPECT_EQ(ConfigHandler::parseInt(c.text), c.value) << String(c.text).toUtf8();
    EXPECT_EQ(ConfigHandler::parseInt(String()), std::nullopt);
    EXPECT_EQ(ConfigHandler::parseLong(u"9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ConfigHandler::parseLong(u"-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(ConfigHandler::parseLong(u"9223372036854775808"), std::nullopt);
}

// Two dots count only as a whole path part: "a..b.mp3" and "..." pass, while "x/.." is refused
// although it does not climb above the folder. Backslashes separate parts just as slashes do, and
// rooted names, drive letters and control characters are refused.
TEST(AppDefFrameTest, FileNamesThatLeaveTheFolderAreRefused) {
    struct Case {
        const char16_t* name;
        bool safe;
    } cases[] = {
        {u"", true},
        {u"book.sfm", true},
        {u"fonts/DejaVuSans.ttf", true},
        {u"a..b.mp3", true},
        {u"...", true},
        {u"/etc/passwd", false},
        {u"\\\\server\\share", false},
        {u"C:\\Windows\\x", false},
        {u"..", false},
        {u"../x", false},
        {u"images/../../x.png", false},
        {u"images\\..\\x.png", false},
        {u"x/..", false},
        {u"line\nbreak.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ConfigHandler::isSafeFilename(c.name), c.safe) << String(c.name).toUtf8();
    // The length 8 is given because the text would otherwise end at the NUL and the name tested
    // would be just "nul".
    EXPECT_FALSE(ConfigHandler::isSafeFilename(String(std::u16string(u"nul\0.png", 8))));
    EXPECT_TRUE(ConfigHandler::isSafeFilename(String()));
}

// Reads `n` attributes, `n` texts and `f` file names through the frame's value readers.
class ValueHandler : public RizezivorConfigHandler {
public:
    // Results in document order. The fallbacks differ, -1 for an attribute and -2 for element
    // text, so a list shows which reader failed.
    std::vector<int32_t> numbers;
    std::vector<bool> accepted;
    bool ended = false;
    void onStartElement(const String& tag, const common::XmlAttributes& attributes) override {
        RizezivorConfigHandler::onStartElement(tag, attributes);
        if (tag == u"n") numbers.push_back(getIntAttribute(attributes, u"value", -1));
    }
    void onEndElement(const String& tag, const String& text) override {
        RizezivorConfigHandler::onEndElement(tag, text);
        if (tag == u"num-x") numbers.push_back(getIntValue(text, -2));
        if (tag == u"file-x") accepted.push_back(acceptFilename(text));
    }
    void endDocument() override {
        ended = true;
        RizezivorConfigHandler::endDocument();
    }
};

struct ValueParser : common::XmlParser {
    // Made in advance and returned by createHandler, so a test can set the library before parsing
    // and read the results after. Results would pile up over several parses, hence a new parser in
    // each test.
    std::shared_ptr<ValueHandler> handler = std::make_shared<ValueHandler>();
    std::shared_ptr<common::XmlHandler> createHandler() override { return handler; }
};

TEST(AppDefFrameTest, BadValuesAreReportedWithTheirPlaceAndTheRestLoads) {
    ValueParser parser;
    parser.handler->setLibrary(newLibrary());
    // Bad values do not make the parse fail; they are reported and reading goes on.
    ASSERT_TRUE(parser.parseString(u"<r>\n<n value=\"12\"/>\n  <n value=\"1x\"/><num-x>7</num-x><num-x>seven</num-x>\n"
                                   u"<file-x>ok.png</file-x><file-x>../../secret</file-x><n/></r>"));
    // "1x" gives -1 and "seven" gives -2. The last n has no attribute and also gives -1, but this
    // is not a problem, so three are listed and not four.
    EXPECT_EQ(parser.handler->numbers, (std::vector<int32_t>{12, -1, 7, -2, -1}));
    EXPECT_EQ(parser.handler->accepted, (std::vector<bool>{true, false}));
    const common::StringList& problems = parser.handler->getProblems();
    ASSERT_EQ(problems.size(), 3u);
    // Columns count from 1 and point at the start of the tag, which follows two spaces.
    EXPECT_EQ(problems[0], u"Line 3 Column 3: Not a whole number in attribute value of n: \"1x\"");
    EXPECT_TRUE(problems[1].startsWith(u"Line 3 Column ")) << problems[1].toUtf8();
    EXPECT_TRUE(problems[1].endsWith(u"Not a whole number in num-x: \"seven\"")) << problems[1].toUtf8();
    EXPECT_TRUE(problems[2].startsWith(u"Line 4 Column ")) << problems[2].toUtf8();
    EXPECT_TRUE(problems[2].endsWith(u"Unsafe file name in file-x, skipped: \"../../secret\"")) << problems[2].toUtf8();
    EXPECT_TRUE(parser.handler->ended);
}

TEST(AppDefFrameTest, EndOfDocumentStepsDoNotRunAfterAnXmlError) {
    ValueParser parser;
    parser.handler->setLibrary(newLibrary());
    EXPECT_FALSE(parser.parseString(u"<r><n value=\"1\"/>\n<unclosed></r>"));
    EXPECT_TRUE(parser.getErrorMessage().startsWith(u"Line 2 Column ")) << parser.getErrorMessage().toUtf8();
    EXPECT_EQ(parser.handler->numbers, (std::vector<int32_t>{1})); // what was read before stays
    EXPECT_FALSE(parser.handler->ended);
}

TEST(AppDefFrameTest, ParserListsTheProblemsOfItsLastParse) {
    auto library = newLibrary();
    ConfigParser parser;
    parser.setLibrary(library);
    // The list can be asked for before a parse and is then empty.
    EXPECT_TRUE(parser.getProblems().empty());
    EXPECT_TRUE(parser.parseString(String::fromUtf8(wrap(""))));
    EXPECT_TRUE(parser.getProblems().empty());
}

} // namespace
} // namespace rizezivor
