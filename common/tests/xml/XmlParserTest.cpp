/*
 * Checks the XML reader by recording what it tells its handler and comparing that with the
 * expected events or error text. A recording parser creates a recording handler for each parse,
 * and the test looks at the kept handler afterwards; hooks let a test clear text, skip content or
 * throw in the middle of a parse. Input comes as text, through streams that can or cannot seek,
 * and from temporary files. The cases cover events, names and namespaces, encodings, errors,
 * entities, and the limits on depth and expansion.
 */
#include "common/xml/XmlParser.h"

#include "common/io/InputLimits.h"
#include "common/text/Exceptions.h"
#include "common/text/Regex.h"
#include "common/xml/XmlHandler.h"
#include "common/xml/XmlParseException.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using common::String;
using common::XmlAttributes;
using common::XmlHandler;
using common::XmlParser;

namespace {

/// Writes every event with the tag stack and the text the hooks see.
class RecordingHandler : public XmlHandler {
public:
    // One line per event in the order received, so the tests compare sequence as well as content.
    // For a document with a single empty or text-only element, index 0 is the document start, 1
    // the element's start and 2 its end.
    std::vector<std::string> events;
    // Optional hooks, empty by default and called only when set. They get the handler itself so
    // that they can ask for tags or text and change its state during the parse.
    std::function<void(RecordingHandler&, const String& tag)> onStart;
    std::function<void(RecordingHandler&, const String& tag, const String& text)> onEnd;

    void startDocument() override { events.push_back("startDocument current=" + getCurrentTag().toUtf8()); }
    void endDocument() override { events.push_back("endDocument current=" + getCurrentTag().toUtf8()); }

    void onStartElement(const String& tag, const XmlAttributes& attributes) override {
        // At a start, the element value is the text gathered so far in the parent, not in the new
        // element, and the current tag is already the new one. The event is written before the
        // hook runs, so it is recorded even when the hook throws.
        events.push_back("start " + tag.toUtf8() + " value=[" + getElementValue().toUtf8() + "] parent=" +
                         getParentTag().toUtf8() + " attributes=[" + getAttributesString(attributes).toUtf8() + "]");
        if (onStart) onStart(*this, tag);
    }

    void onEndElement(const String& tag, const String& text) override {
        // The ending element is still on the tag stack here, so current and parent give the same
        // answers as at its start.
        events.push_back("end " + tag.toUtf8() + " text=[" + text.toUtf8() + "] current=" + getCurrentTag().toUtf8() +
                         " parent=" + getParentTag().toUtf8());
        if (onEnd) onEnd(*this, tag, text);
    }
};

/// A reader that keeps its handler to read the events after the run.
class RecordingParser : public XmlParser {
public:
    explicit RecordingParser(bool resolvesNamespaces = true) { setResolvesNamespaces(resolvesNamespaces); }

    // Null until a parse asks for a handler, which a test can use to tell that no parse was begun.
    // It keeps the handler alive after the run.
    std::shared_ptr<RecordingHandler> handler;
    // Runs on the new handler before the first event, as the handler does not exist earlier than
    // that.
    std::function<void(RecordingHandler&)> setUp;

protected:
    std::shared_ptr<XmlHandler> createHandler() override {
        // Each parse gets its own handler, so events of an earlier run with the same parser are
        // not mixed in; the earlier handler is let go.
        handler = std::make_shared<RecordingHandler>();
        if (setUp) setUp(*handler);
        return handler;
    }
};

std::vector<std::string> eventsOf(const std::u16string& xml, bool resolvesNamespaces = true) {
    RecordingParser parser(resolvesNamespaces);
    // A failure is reported but does not stop the test, so whatever events came before the error
    // are still returned for the comparison.
    EXPECT_TRUE(parser.parseString(String(xml))) << parser.getErrorMessage();
    return parser.handler ? parser.handler->events : std::vector<std::string>{};
}

/// The text of the only element of a document given as bytes, read through a stream.
String textOfBytes(const std::string& bytes, String* error = nullptr) {
    // The stream must live until parse() has returned, since the parser is only pointed at it.
    std::istringstream input(bytes);
    RecordingParser parser;
    String text;
    parser.setUp = [&](RecordingHandler& handler) {
        // Each end overwrites the text, so with nested elements the outermost would win.
        handler.onEnd = [&](RecordingHandler&, const String&, const String& value) { text = value; };
    };
    parser.setInputStream(input);
    const bool parsed = parser.parse();
    if (error) *error = parser.getErrorMessage();
    // A null result means failure and "" an element without text, so callers can tell the two
    // apart. The error is handed out in both cases.
    return parsed ? text : String();
}

// No byte order mark is written, so callers put it in front when they want one. For "<" (0x003C)
// the bytes are 00 3C in big-endian order and 3C 00 in little-endian order.
std::string utf16(const std::u16string& text, bool bigEndian) {
    std::string bytes;
    for (char16_t c : text) {
        const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

/// Bytes through a stream that cannot tell its length or seek, as a pipe or a socket gives
/// them: the reader takes them in pieces.
class UnseekableBuffer : public std::streambuf {
public:
    // The bytes are moved into the member first, and the read area is then set over the member's
    // own storage. The seek functions of the base class are left as they are and report failure,
    // and reading past the end gives end of file.
    explicit UnseekableBuffer(std::string bytes) : mBytes(std::move(bytes)) {
        setg(mBytes.data(), mBytes.data(), mBytes.data() + mBytes.size());
    }

private:
    std::string mBytes;
};

/// The text of the only element of the document, read through a stream that cannot seek.
String textOfUnseekableBytes(const std::string& bytes) {
    // The buffer is declared before the stream that points to it, so it also outlives it.
    UnseekableBuffer buffer(bytes);
    std::istream input(&buffer);
    RecordingParser parser;
    String text;
    parser.setUp = [&](RecordingHandler& handler) {
        handler.onEnd = [&](RecordingHandler&, const String&, const String& value) { text = value; };
    };
    parser.setInputStream(input);
    EXPECT_TRUE(parser.parse()) << parser.getErrorMessage();
    return text;
}

// Tells errors that carry a place in the input from messages passed on from a handler, which have
// no line and column in front. The pattern is compiled once and reused.
bool isFormattedParseError(const String& message) {
    static const common::Regex format = common::Regex::compile(u"Line [0-9]+ Column [0-9]+: .+");
    return format.matches(message);
}

class TempFile {
public:
    explicit TempFile(const std::string& bytes) {
        static int counter = 0;
        // The process id keeps test processes running side by side apart, and the counter keeps
        // files within one process apart.
        mPath = std::filesystem::temp_directory_path() /
                ("kav-xml-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".xml");
        // The unnamed stream is closed at the end of the statement, so the bytes are in the file
        // before a parser opens it.
        std::ofstream(mPath, std::ios::binary) << bytes;
    }
    // Owns the file on disk: it is removed when the object goes out of scope, also when an
    // assertion ends the test early.
    ~TempFile() { std::filesystem::remove(mPath); }
    String path() const { return String::fromUtf8(mPath.string()); }

private:
    std::filesystem::path mPath;
};

} // namespace

TEST(XmlParserTest, ElementTextIsOnlyTheRunSinceTheLastChild) {
    // The text of an element is cut at each child. The line break and indent before the child are
    // seen at the child's start, and only the line break after it reaches the end of root.
    EXPECT_EQ(eventsOf(u"<root>\n  <child>text</child>\n</root>"),
              (std::vector<std::string>{
                  "startDocument current=",
                  "start root value=[] parent= attributes=[]",
                  "start child value=[\n  ] parent=root attributes=[]",
                  "end child text=[text] current=child parent=root",
                  "end root text=[\n] current=root parent=",
                  "endDocument current=",
              }));
    // The same with letters: "x" shows up at the start of b and is gone by the end of a, which
    // gets "z" alone. A handler that needs mixed content must collect "x" when b starts.
    EXPECT_EQ(eventsOf(u"<a>x<b>y</b>z</a>"), (std::vector<std::string>{
                                                  "startDocument current=",
                                                  "start a value=[] parent= attributes=[]",
                                                  "start b value=[x] parent=a attributes=[]",
                                                  "end b text=[y] current=b parent=a",
                                                  "end a text=[z] current=a parent=",
                                                  "endDocument current=",
                                              }));
}

TEST(XmlParserTest, TextArrivesResolvedAndUntrimmed) {
    // Named references, a numeric reference and a CDATA section join into one text, with the outer
    // spaces and the tab kept. Markup inside CDATA stays text and starts no element.
    const auto events = eventsOf(u"<a>  &lt;&amp;&#x1F600;<![CDATA[<raw>]]>\t</a>");
    EXPECT_EQ(events.at(2), "end a text=[  <&\xF0\x9F\x98\x80<raw>\t] current=a parent=");
}

// The stack is read at each start, the new element being the current tag. Levels that do not exist
// give empty text. At the fifth level the outermost tag is out of reach: e sees d, c and b, but
// not a.
TEST(XmlParserTest, TagStackAnswersUpToFourLevels) {
    RecordingParser parser;
    std::vector<std::string> seen;
    parser.setUp = [&](RecordingHandler& handler) {
        handler.onStart = [&](RecordingHandler& h, const String&) {
            seen.push_back(h.getCurrentTag().toUtf8() + "," + h.getParentTag().toUtf8() + "," +
                           h.getGrandparentTag().toUtf8() + "," + h.getGreatGrandparentTag().toUtf8());
        };
    };
    ASSERT_TRUE(parser.parseString(u"<a><b><c><d><e/></d></c></b></a>"));
    EXPECT_EQ(seen, (std::vector<std::string>{"a,,,", "b,a,,", "c,b,a,", "d,c,b,a", "e,d,c,b"}));
}

TEST(XmlParserTest, ClearingTheTextInAHookDropsOnlyWhatWasGathered) {
    RecordingParser parser;
    String endText;
    String valueBefore;
    String valueAfter;
    parser.setUp = [&](RecordingHandler& handler) {
        // Clearing at a start only affects text gathered up to then. The "x" had already been
        // recorded by the event, since the hook runs after it.
        handler.onStart = [](RecordingHandler& h, const String&) { h.clearElementValue(); };
        // The text argument and the stored value are separate: the argument still reads "y" after
        // the clear, while the stored value is empty at once.
        handler.onEnd = [&](RecordingHandler& h, const String& tag, const String& text) {
            if (tag == u"b") valueBefore = h.getElementValue();
            h.clearElementValue();
            if (tag == u"b") endText = text; // the argument is not changed by the clear
            if (tag == u"b") valueAfter = h.getElementValue();
        };
    };
    ASSERT_TRUE(parser.parseString(u"<a>x<b>y</b>z</a>"));
    EXPECT_EQ(endText, u"y");
    EXPECT_EQ(valueBefore, u"y");
    EXPECT_EQ(valueAfter, u""); // the clear is seen by the hook itself
    EXPECT_EQ(parser.handler->events.at(4), "end a text=[z] current=a parent="); // and by no later end
    EXPECT_EQ(parser.handler->events.at(2), "start b value=[x] parent=a attributes=[]");
}

TEST(XmlParserTest, NamesAsWrittenAttributesByLocalName) {
    const auto events = eventsOf(u"<w:doc xmlns:w=\"urn:w\" xmlns=\"urn:d\" xmlns:r=\"urn:r\">"
                                 u"<w:p w:val=\"x\" r:id=\"rId1\" plain=\"1\" xml:lang=\"en\"/><item/></w:doc>");
    // Element names keep the prefix as written, and the parent tag does too. Attributes are shown
    // by local name, so "w:val" becomes "val" and "xml:lang" becomes "lang", a prefix that needs
    // no declaration.
    EXPECT_EQ(events.at(1), "start w:doc value=[] parent= attributes=[]"); // declarations are not attributes
    EXPECT_EQ(events.at(2), "start w:p value=[] parent=w:doc attributes=[val=\"x\" id=\"rId1\" plain=\"1\" lang=\"en\"]");
    // Index 3 is the end of w:p, so the item's start is at 4. Its default namespace leaves the
    // name unchanged.
    EXPECT_EQ(events.at(4), "start item value=[] parent=w:doc attributes=[]");
}

TEST(XmlParserTest, AttributeListGivesPartsAndLooksUpByLocalOrQualifiedName) {
    XmlAttributes seen;
    class Capture : public XmlParser {
    public:
        // Set before the parse and handed on to the handler in createHandler, as the handler is
        // made inside the parser.
        XmlAttributes* target;
        std::shared_ptr<XmlHandler> createHandler() override {
            class H : public XmlHandler {
            public:
                XmlAttributes* target;
                void onStartElement(const String& tag, const XmlAttributes& attributes) override {
                    // Copied so that the attributes can be examined after the parse, when the
                    // handler is gone. Only "e" is taken; the root's start would otherwise fill
                    // the list first.
                    if (tag == u"e") *target = attributes;
                }
                void onEndElement(const String&, const String&) override {}
            };
            auto handler = std::make_shared<H>();
            handler->target = target;
            return handler;
        }
    } capture;
    capture.target = &seen;
    ASSERT_TRUE(capture.parseString(u"<root xmlns:r=\"urn:r\"><e a=\"1\" r:id=\"2\" id=\"3\"/></root>"));
    ASSERT_EQ(seen.getLength(), 3);
    // The order is that of the document: 0 is a, 1 is r:id and 2 is id. The default rule that an
    // attribute without a prefix has no namespace shows at index 0.
    EXPECT_EQ(seen.getQName(1), u"r:id");
    EXPECT_EQ(seen.getLocalName(1), u"id");
    EXPECT_EQ(seen.getURI(1), u"urn:r");
    EXPECT_EQ(seen.getURI(0), u"");
    EXPECT_EQ(seen.getValue(u"a"), u"1");
    // The prefixed attribute stands first and so hides the plain id="3" from a lookup by "id".
    // Reading the plain one here takes its index.
    EXPECT_EQ(seen.getValue(u"id"), u"2"); // the first attribute with that local name
    EXPECT_EQ(seen.getValue(u"r:id"), u"2");
    EXPECT_TRUE(seen.getValue(u"missing").isNull());
    // Indexes outside 0 to 2 give null, on either side, and do not throw.
    EXPECT_TRUE(seen.getValue(3).isNull());
    EXPECT_TRUE(seen.getLocalName(-1).isNull());
}

TEST(XmlParserTest, AttributesStringAndStartElement) {
    const auto events = eventsOf(u"<a one=\"1 &amp; 2\" two='say &quot;&lt;hi&gt;&quot;'/>");
    // The values are printed as resolved and are not escaped again, so quotes and angle brackets
    // appear bare. The result suits display or comparison, but it is not in general XML that can
    // be read back.
    EXPECT_EQ(events.at(1), "start a value=[] parent= attributes=[one=\"1 & 2\" two=\"say \"<hi>\"\"]");

    XmlAttributes attributes;
    // Without attributes there is no space before the closing bracket.
    EXPECT_EQ(XmlHandler::getStartElement(u"tag", attributes), u"<tag>");
    EXPECT_EQ(XmlHandler::getAttributesString(attributes), u"");
    // The attribute "x:id" is printed as "id", but the tag name is printed as passed in, prefix
    // included. An attribute with an empty value is still printed.
    attributes.addAttribute(u"", u"id", u"x:id", u"CDATA", u"7");
    attributes.addAttribute(u"", u"b", u"b", u"CDATA", u"");
    EXPECT_EQ(XmlHandler::getStartElement(u"x:tag", attributes), u"<x:tag id=\"7\" b=\"\">");
}

TEST(XmlParserTest, IllFormedInputFailsWithPlacedErrorText) {
    const char16_t* cases[] = {
        u"",                              // no root element
        u"   ",                           //
        u"<?xml version=\"1.0\"?>",       //
        u"<a>",                           // unclosed
        u"<a><b></a>",                    // mismatched
        u"<a x=\"1\" x=\"2\"/>",          // duplicate attribute
        u"text",                          //
        u"<a/><b/>",                      // two roots
        u"<p:a/>",                        // undeclared element prefix
        u"<a p:x=\"1\"/>",                // undeclared attribute prefix
        u"<a>&undefined;</a>",            // undeclared entity
        u"<a>\u0001</a>",                 // character not allowed in XML
    };
    // A new parser for each text is needed because an error message stays after a later parse.
    // Each failure must carry both line and column, even for empty input, which has no root to
    // point at.
    for (const char16_t* xml : cases) {
        RecordingParser parser;
        EXPECT_FALSE(parser.parseString(xml)) << String(xml);
        EXPECT_TRUE(isFormattedParseError(parser.getErrorMessage())) << parser.getErrorMessage();
    }
}

TEST(XmlParserTest, ErrorPositionIsTheReadersAndEndDocumentIsSkipped) {
    RecordingParser parser;
    EXPECT_FALSE(parser.parseString(u"<a>\n  <b></c>\n</a>"));
    EXPECT_EQ(parser.getErrorMessage(), u"Line 2 Column 8: mismatched tag");
    // The document end is not reported after an error, so a handler cannot rely on endDocument for
    // finishing or freeing what it holds.
    EXPECT_EQ(parser.handler->events.back(), "start b value=[\n  ] parent=a attributes=[]");

    RecordingParser unclosed;
    EXPECT_FALSE(unclosed.parseString(u"<a>"));
    // An input that ends too soon is placed just behind its last character: three characters, so
    // column 4.
    EXPECT_EQ(unclosed.getErrorMessage(), u"Line 1 Column 4: no element found");
}

TEST(XmlParserTest, ErrorTextLeavesOutUnknownParts) {
    struct Case {
        String message;
        int line, column;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"bad", 3, 9, u"Line 3 Column 9: bad"},
        {u"bad", 3, -1, u"Line 3 : bad"},
        {u"bad", -1, 9, u"Column 9: bad"},
        {u"bad", -1, -1, u"bad"},
        {String(), 0, 0, u"Line 0 Column 0: null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XmlParser::getErrorMessage(common::XmlParseException(c.message, c.line, c.column)), c.expected);
    }
}

// The message is null only until the first failure, and a successful parse does not clear it.
// Callers must go by the return value and read the message only after a false result.
TEST(XmlParserTest, ErrorMessageIsKeptAfterALaterSuccess) {
    RecordingParser parser;
    EXPECT_TRUE(parser.getErrorMessage().isNull());
    EXPECT_FALSE(parser.parseString(u"<a>"));
    EXPECT_TRUE(parser.parseString(u"<a/>"));
    EXPECT_EQ(parser.getErrorMessage(), u"Line 1 Column 4: no element found");
}

// Calling parse() without setting a stream gives a false result and a message, not an exception.
TEST(XmlParserTest, ParseWithoutInputFails) {
    RecordingParser parser;
    EXPECT_FALSE(parser.parse());
    EXPECT_FALSE(parser.getErrorMessage().isNull());
}

TEST(XmlParserTest, ByteOrderMarkAndDeclaredEncodingChooseTheDecoding) {
    // Three characters that take two, three and four bytes in UTF-8; the last also needs a
    // surrogate pair in UTF-16.
    const std::u16string text = u"\u00E9\u20AC\U0001F600";
    const std::string utf8 = String(text).toUtf8();
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string expected;
    };
    const Case cases[] = {
        {"UTF-8 without declaration", "<a>" + utf8 + "</a>", text},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF<a>" + utf8 + "</a>", text},
        {"UTF-16LE with byte-order mark", "\xFF\xFE" + utf16(u"<a>" + text + u"</a>", false), text},
        {"UTF-16BE with byte-order mark", "\xFE\xFF" + utf16(u"<a>" + text + u"</a>", true), text},
        {"UTF-16 declared, no byte-order mark",
         utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>" + text + u"</a>", false), text},
        {"ISO-8859-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9\xFF</a>", u"\u00E9\u00FF"},
        {"windows-1252 declared", "<?xml version='1.0' encoding='windows-1252'?><a>\x80\x93\xE9</a>",
         u"\u20AC\u201C\u00E9"},
        {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>" + utf8 + "</a>", text},
    };
    // A mark at the start settles the byte order and does not become part of the text. UTF-16
    // without a mark is recognised from its first bytes. In windows-1252, 0x80 is the euro sign
    // and 0x93 an opening quote, which differs from ISO-8859-1, so the two encodings must not
    // share one table.
    for (const Case& c : cases) {
        String error;
        EXPECT_EQ(textOfBytes(c.bytes, &error), String(c.expected)) << c.name << ": " << error;
    }
}

TEST(XmlParserTest, UndecodableInputFails) {
    const char* cases[] = {
        "<a>\xE9</a>",                                                      // Latin-1 byte in UTF-8
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a/>",               // multi-byte, not supported
        "<?xml version=\"1.0\" encoding=\"no-such-charset\"?><a/>",         //
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\x01</a>",       // not an XML character
    };
    for (const char* bytes : cases) {
        String error;
        // Null and not empty: the parse itself must fail, so a bad byte is neither dropped nor
        // replaced. The byte 0xE9 opens a three-byte sequence in UTF-8, and the "<" after it
        // cannot continue one.
        EXPECT_TRUE(textOfBytes(bytes, &error).isNull()) << bytes;
        EXPECT_TRUE(isFormattedParseError(error)) << error;
    }
}

// The text is already decoded, so an encoding named in its declaration does not apply. Following
// the ISO-8859-1 declaration would turn each character into several wrong ones. A leading mark is
// dropped here as well.
TEST(XmlParserTest, ParseStringReadsTheTextWhateverItsDeclarationSays) {
    const char16_t* cases[] = {
        u"<a>\u00E9\u20AC</a>",
        u"\uFEFF<a>\u00E9\u20AC</a>",
        u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\u00E9\u20AC</a>",
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\u00E9\u20AC</a>",
    };
    for (const char16_t* xml : cases) {
        RecordingParser parser;
        ASSERT_TRUE(parser.parseString(xml)) << String(xml) << ": " << parser.getErrorMessage();
        EXPECT_EQ(parser.handler->events.at(2), "end a text=[\xC3\xA9\xE2\x82\xAC] current=a parent=");
    }
}

TEST(XmlParserTest, LongTextAcrossReadChunksArrivesWhole) {
    std::u16string text;
    // The pattern takes 2, 4 and 1 bytes in turn, seven bytes in a round, so piece edges at even
    // sizes drift through the characters. In all, this makes 233,333 bytes of text.
    for (int i = 0; i < 100000; ++i) text += (i % 3 == 0) ? u"\u00E9" : (i % 3 == 1 ? u"\U0001F600" : u"x");
    const std::string bytes = "<a>" + String(text).toUtf8() + "</a>";
    // A stream that tells its length is read in one piece; one that cannot, in pieces whose
    // edges fall inside characters.
    EXPECT_EQ(textOfBytes(bytes), String(text));
    // A decoder that did not carry an unfinished sequence over to the next piece would fail here
    // and pass above.
    EXPECT_EQ(textOfUnseekableBytes(bytes), String(text));
}

TEST(XmlParserTest, CharactersOfEveryLengthAtEveryPlaceInAnAsciiRun) {
    // ASCII is decoded in runs of sixteen bytes: a longer sequence at every place of a run, and
    // at its ends, must come out whole.
    const char16_t* others[] = {u"\u00E9", u"\u20AC", u"\U0001F600"};
    for (const char16_t* other : others) {
        // Thirty-four letters span two full runs and two bytes more, so the longer character
        // visits each place within a run, both edges and the end.
        for (std::size_t at = 0; at <= 34; ++at) {
            std::u16string text(34, u'a');
            text.insert(at, other);
            text += u"bcdefghij";
            // The same character in front of the text shifts what follows by its own length, so
            // the positions differ between the two-, three- and four-byte cases. The nine
            // different letters at the end would show any loss or change of order.
            text.insert(0, other);
            EXPECT_EQ(textOfBytes("<a>" + String(text).toUtf8() + "</a>"), String(text)) << at;
        }
    }
}

TEST(XmlParserTest, ManyNamesKeepTheirOwnPartsInAnyOrder) {
    // More names than the reader keeps decoded (several times over), in namespaces with and
    // without a prefix, as elements and as attributes, given twice in different orders: each
    // start tells its own, with namespaces resolved or not.
    std::u16string xml = u"<r xmlns:p=\"urn:p\" xmlns:q=\"urn:q\">";
    std::vector<std::string> expected;
    // Writes one element and the start event it must give, so document and expectation grow
    // together. The remainder by 3 picks the prefix: n = 4 gives <q:e4 q:a4="4"/> and expects the
    // tag "q:e4" with the attribute a4="4", the attribute losing its prefix.
    auto add = [&](int n) {
        const std::u16string number = String::number(n).str();
        const std::u16string prefix = n % 3 == 0 ? u"p:" : n % 3 == 1 ? u"q:" : u"";
        xml += u"<" + prefix + u"e" + number + u" " + prefix + u"a" + number + u"=\"" + number + u"\"/>";
        expected.push_back("start " + String(prefix + u"e" + number).toUtf8() + " value=[] parent=r attributes=[a" +
                           String(number).toUtf8() + "=\"" + String(number).toUtf8() + "\"]");
    };
    // The first rounds repeat a small set of names forwards, backwards and with gaps, where names
    // should be met again soon. The 700 that follow push out what was kept, and the last round
    // asks for some of them again from the end. A stale entry would show as another element's name
    // or attribute.
    for (int n = 0; n < 45; ++n) add(n);
    for (int n = 44; n >= 0; n -= 2) add(n);
    for (int n = 0; n < 45; n += 3) add(n);
    for (int n = 0; n < 700; ++n) add(n);
    for (int n = 699; n >= 0; n -= 7) add(n);
    xml += u"</r>";
    for (const bool resolves : {true, false}) {
        RecordingParser parser(resolves);
        ASSERT_TRUE(parser.parseString(String(xml))) << parser.getErrorMessage();
        std::vector<std::string> starts;
        for (const std::string& event : parser.handler->events) {
            // Only the generated elements are compared: the root's start begins with "start r",
            // and the ends begin with "end".
            if (event.rfind("start e", 0) == 0 || event.rfind("start p:", 0) == 0 || event.rfind("start q:", 0) == 0) {
                starts.push_back(event);
            }
        }
        EXPECT_EQ(starts, expected) << "namespaces resolved: " << resolves;
    }
}

TEST(XmlParserTest, NamesAsWrittenWithoutUrisGiveTheSameEventsAndErrors) {
    // Left unresolved, namespaces change nothing but the URIs: the same events (names as
    // written, declarations not attributes, attributes by local name), and the same failures
    // where a prefix is undeclared, out of scope or undeclared again.
    const char16_t* wellFormed[] = {
        (u"<w:doc xmlns:w=\"urn:w\" xmlns=\"urn:d\" xmlns:r=\"urn:r\">"
         u"<w:p w:val=\"x\" r:id=\"rId1\" plain=\"1\" xml:lang=\"en\"/><item/></w:doc>"),
        u"<r><a xmlns:p=\"urn:p\"><p:x p:y=\"1\"><p:z/></p:x></a><b xmlns:p=\"urn:q\" p:y=\"2\"/></r>",
        u"<p:r xmlns:p=\"urn:p\"><p:a xmlns:p=\"urn:other\" xmlns:q=\"urn:q\"><q:b/></p:a><p:c/></p:r>",
        u"<a xmlns=\"urn:d\"><b xmlns=\"\">text<c x=\"1\"/></b></a>",
    };
    // Comparing the two modes with each other, and not with a written list, covers prefixes bound
    // again further in, a default namespace taken away, and a prefix that is used only by an
    // attribute on the element declaring it.
    for (const char16_t* xml : wellFormed) {
        EXPECT_EQ(eventsOf(xml, false), eventsOf(xml, true)) << String(xml);
    }
    const char16_t* failing[] = {
        u"<p:a/>",
        u"<a p:x=\"1\"/>",
        u"<r><a xmlns:p=\"urn:p\"/><p:b/></r>",
        u"<r><a xmlns:p=\"urn:p\"/><b p:x=\"1\"/></r>",
        u"<r xmlns:p=\"urn:p\"><a xmlns:q=\"urn:q\"><q:b/></a>\n<q:c/></r>",
        u"<r xmlns:p=\"urn:p\"><a xmlns:p=\"\"/></r>",
        u"<a><b></a>",
    };
    for (const char16_t* xml : failing) {
        // Both modes must agree on the full message, so the unresolved mode has to find the same
        // fault at the same line and column. That requires it to keep track of which prefixes are
        // in scope: in the fifth text, q is valid inside a and unknown after it ends.
        RecordingParser resolving(true);
        RecordingParser asWritten(false);
        EXPECT_FALSE(resolving.parseString(xml)) << String(xml);
        EXPECT_FALSE(asWritten.parseString(xml)) << String(xml);
        EXPECT_EQ(asWritten.getErrorMessage(), resolving.getErrorMessage()) << String(xml);
    }

    class UriParser : public XmlParser {
    public:
        // Set in the constructor, so the mode holds before the first parse.
        UriParser() { setResolvesNamespaces(false); }
        std::vector<std::string> uris;
        std::shared_ptr<XmlHandler> createHandler() override {
            class H : public XmlHandler {
            public:
                // Points into the parser object, which outlives the handler's run, so the results
                // can be read from it afterwards.
                std::vector<std::string>* uris;
                void onStartElement(const String&, const XmlAttributes& attributes) override {
                    for (int i = 0; i < attributes.getLength(); ++i) {
                        uris->push_back(attributes.getQName(i).toUtf8() + "=" + attributes.getURI(i).toUtf8());
                    }
                }
                void onEndElement(const String&, const String&) override {}
            };
            auto handler = std::make_shared<H>();
            handler->uris = &uris;
            return handler;
        }
    } uris;
    ASSERT_TRUE(uris.parseString(u"<root xmlns:r=\"urn:r\"><e a=\"1\" r:id=\"2\"/></root>"));
    // The qualified name is still complete, but the URI is empty even for the declared prefix r.
    // Code that tells attributes apart by URI needs the resolving mode.
    EXPECT_EQ(uris.uris, (std::vector<std::string>{"a=", "r:id="}));
}

TEST(XmlParserTest, SkippedContentIsNotDeliveredButStillChecked) {
    // A handler that skips the content of "skip" elements: their start and end come, the end with
    // no text, and nothing between; the text around them still reaches their parent, and a
    // skipped element of the same name inside one ends only the inner one.
    const std::u16string xml = u"<r xmlns:p=\"urn:p\">a<skip k=\"1\">b<c x=\"2\">d</c><skip><p:e/></skip>f</skip>g"
                               u"<h>i</h></r>";
    for (const bool resolves : {true, false}) {
        RecordingParser parser(resolves);
        parser.setUp = [](RecordingHandler& handler) {
            handler.onStart = [](RecordingHandler& h, const String& tag) {
                // Called at the element's start, it affects the content only; the end of the same
                // element is still delivered.
                if (tag == u"skip") h.skipContent();
            };
        };
        ASSERT_TRUE(parser.parseString(String(xml))) << parser.getErrorMessage();
        // The "a" before the skipped element is seen at its start, and the "g" after it at the
        // start of h. Nothing of "b", "d" or "f" leaks into either. The inner element of the same
        // name gives no event, and its end must not end the skipping, or "f" would appear.
        EXPECT_EQ(parser.handler->events, (std::vector<std::string>{
                                              "startDocument current=",
                                              "start r value=[] parent= attributes=[]",
                                              "start skip value=[a] parent=r attributes=[k=\"1\"]",
                                              "end skip text=[] current=skip parent=r",
                                              "start h value=[g] parent=r attributes=[]",
                                              "end h text=[i] current=h parent=r",
                                              "end r text=[] current=r parent=",
                                              "endDocument current=",
                                          }))
            << "namespaces resolved: " << resolves;
    }
    // Skipped content that is ill formed, nested too deep or uses an undeclared prefix fails the
    // parse as it would if it were delivered.
    std::u16string deep;
    // With r and skip around it, this nesting goes two levels past the limit, so depth must be
    // counted while skipping too.
    for (int i = 0; i < common::InputLimits::MaxXmlDepth; ++i) deep += u"<d>";
    for (int i = 0; i < common::InputLimits::MaxXmlDepth; ++i) deep += u"</d>";
    const std::u16string failing[] = {u"<r><skip><a></b></skip></r>", u"<r><skip><q:a/></skip></r>",
                                      u"<r><skip><a q:x=\"1\"/></skip></r>", u"<r><skip>" + deep + u"</skip></r>"};
    for (const std::u16string& bad : failing) {
        for (const bool resolves : {true, false}) {
            RecordingParser parser(resolves);
            parser.setUp = [](RecordingHandler& handler) {
                handler.onStart = [](RecordingHandler& h, const String& tag) {
                    if (tag == u"skip") h.skipContent();
                };
            };
            // The start of the text is enough to tell the cases apart; the deep one would flood
            // the output.
            EXPECT_FALSE(parser.parseString(String(bad))) << String(bad).toUtf8().substr(0, 40) << " " << resolves;
            EXPECT_TRUE(isFormattedParseError(parser.getErrorMessage())) << parser.getErrorMessage();
        }
    }
}

TEST(XmlParserTest, ParseFileSkipsByteOrderMarkAndHonoursDeclaration) {
    const std::string body = "<a>\xC3\xA9</a>";
    TempFile plain(body), withMark("\xEF\xBB\xBF" + body),
        latin1("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>"),
        utf16le("\xFF\xFE" + utf16(u"<a>\u00E9</a>", false));
    // Pointers are used because a list of TempFile objects would hold copies, and each copy would
    // remove the file when destroyed.
    for (const TempFile* file : {&plain, &withMark, &latin1, &utf16le}) {
        RecordingParser parser;
        ASSERT_TRUE(parser.parseFile(file->path())) << parser.getErrorMessage();
        // All four files hold the same single letter in different encodings, so one expected event
        // fits them all.
        EXPECT_EQ(parser.handler->events.at(2), "end a text=[\xC3\xA9] current=a parent=");
    }
}

TEST(XmlParserTest, ParseFileReportsMissingUnreadableAndIllFormedFiles) {
    const String missing(u"/nonexistent-kav-dir/settings.xml");
    RecordingParser parser;
    // Existence is checked before a handler is created, so the message names the path and has no
    // line or column.
    EXPECT_FALSE(parser.parseFile(missing));
    EXPECT_EQ(parser.getErrorMessage(), u"File does not exist: /nonexistent-kav-dir/settings.xml");
    EXPECT_EQ(parser.handler, nullptr); // no parse was started

    const String folder = String::fromUtf8(std::filesystem::temp_directory_path().string());
    RecordingParser folderParser;
    // A folder exists, so it passes the first check and fails on reading. The end of the message
    // is the system's own error text.
    EXPECT_FALSE(folderParser.parseFile(folder));
    EXPECT_EQ(folderParser.getErrorMessage(), u"Unable to create stream from file: " + folder + u". Error: Is a directory");

    TempFile illFormed("<a><b></a>");
    RecordingParser illFormedParser;
    EXPECT_FALSE(illFormedParser.parseFile(illFormed.path()));
    // Once the file can be read, errors take the same placed form as for text: "<a><b></" fills
    // eight columns, so the name is at 9.
    EXPECT_EQ(illFormedParser.getErrorMessage(), u"Line 1 Column 9: mismatched tag");
}

TEST(XmlParserTest, ExternalEntitiesAndDtdsAreNeverRead) {
    // Names that would give content if they were ever opened.
    const char16_t* cases[] = {
        u"<!DOCTYPE a SYSTEM \"/nonexistent/missing.dtd\"><a>x</a>",
        u"<!DOCTYPE a SYSTEM \"http://127.0.0.1:9/never.dtd\"><a>x</a>",
        u"<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><a>x&e;</a>",
        u"<!DOCTYPE a [<!ENTITY % p SYSTEM \"file:///etc/hostname\"> %p;]><a>x</a>",
        (u"<!DOCTYPE a PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
         u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"><a>x</a>"),
    };
    for (const char16_t* xml : cases) {
        // The parse must succeed with only "x" as the text: an external entity adds nothing and is
        // no error, nor is an external DTD that cannot be opened. Content read from the file would
        // show up after the "x".
        RecordingParser parser;
        ASSERT_TRUE(parser.parseString(xml)) << String(xml) << ": " << parser.getErrorMessage();
        EXPECT_EQ(parser.handler->events.at(2), "end a text=[x] current=a parent=") << String(xml);
    }
}

TEST(XmlParserTest, InternalEntitiesExpandWithinTheAmplificationLimit) {
    RecordingParser small;
    // Entities defined inside the document do work, and a reference within their value is resolved
    // as well.
    ASSERT_TRUE(small.parseString(u"<!DOCTYPE a [<!ENTITY e \"one &amp; two\">]><a>&e;</a>"));
    EXPECT_EQ(small.handler->events.at(2), "end a text=[one & two] current=a parent=");

    std::u16string bomb = u"<!DOCTYPE lolz [<!ENTITY lol0 \"lollollollollollollollollollol\">";
    // Each entity holds ten references to the one before, so the single reference to lol9 stands
    // for a thousand million copies of the first text. The document stays small while its
    // expansion would not fit in memory.
    for (int i = 1; i <= 9; ++i) {
        std::u16string previous = u"&lol" + String::number(i - 1).str() + u";";
        std::u16string ten;
        for (int j = 0; j < 10; ++j) ten += previous;
        bomb += u"<!ENTITY lol" + String::number(i).str() + u" \"" + ten + u"\">";
    }
    bomb += u"]><lolz>&lol9;</lolz>";
    RecordingParser parser;
    // The limit must end the parse as an ordinary, placed error and not by running out of memory.
    EXPECT_FALSE(parser.parseString(String(bomb)));
    EXPECT_TRUE(isFormattedParseError(parser.getErrorMessage())) << parser.getErrorMessage();
}

TEST(XmlParserTest, ErrorInTheHandlerEndsTheParseWithItsMessage) {
    struct Case {
        const char* name;
        std::function<void(RecordingHandler&)> setUp;
        const char16_t* xml;
    };
    // Declared before the cases because their lambdas hold a reference to it.
    const auto throwNumberFormat = [] { throw common::NumberFormatException("For input string: \"12x\""); };
    const Case cases[] = {
        {"in onEndElement",
         [&](RecordingHandler& h) { h.onEnd = [&](RecordingHandler&, const String&, const String&) { throwNumberFormat(); }; },
         u"<a><size>12x</size><b/></a>"},
        {"in onStartElement of an empty element",
         [&](RecordingHandler& h) { h.onStart = [&](RecordingHandler&, const String& tag) { if (tag == u"size") throwNumberFormat(); }; },
         u"<a><size/><b/></a>"},
    };
    for (const Case& c : cases) {
        RecordingParser parser;
        parser.setUp = c.setUp;
        // The exception does not leave parseString: it becomes a false result and its own text is
        // the whole message, without line and column, since the input itself is well formed.
        EXPECT_FALSE(parser.parseString(c.xml)) << c.name;
        EXPECT_EQ(parser.getErrorMessage(), u"For input string: \"12x\"") << c.name;
        for (const std::string& event : parser.handler->events) {
            // The element b follows the one that fails, so an event for it would mean that the
            // reader went on after the exception. The document end must be missing too.
            EXPECT_EQ(event.find("start b"), std::string::npos) << c.name << ": the parse went on";
            EXPECT_EQ(event.find("endDocument"), std::string::npos) << c.name;
        }
    }
}

// Covers the callbacks other than element ends: 0 fails while the handler is being made, 1 and 2
// at the start and end of the document, and 3 throws a plain number. A failure at the very end
// still turns an otherwise complete parse into a false result.
TEST(XmlParserTest, ErrorsOutsideTheHooksAlsoFailTheParse) {
    class Failing : public XmlParser {
    public:
        int where = 0;
        std::shared_ptr<XmlHandler> createHandler() override {
            if (where == 0) throw common::Exception("no handler today");
            class H : public XmlHandler {
            public:
                int where = 0;
                void startDocument() override {
                    if (where == 1) throw common::Exception("start failed");
                }
                void endDocument() override {
                    if (where == 2) throw common::Exception("end failed");
                }
                void onStartElement(const String&, const XmlAttributes&) override {
                    if (where == 3) throw 42; // not an exception class
                }
                void onEndElement(const String&, const String&) override {}
            };
            auto handler = std::make_shared<H>();
            // The handler gets its own copy of the number, as its class cannot reach the parser's
            // member.
            handler->where = where;
            return handler;
        }
    };
    const char16_t* expected[] = {u"no handler today", u"start failed", u"end failed"};
    for (int where = 0; where < 4; ++where) {
        Failing parser;
        parser.where = where;
        EXPECT_FALSE(parser.parseString(u"<a/>")) << where;
        // A thrown number carries no text, so only the presence of some message is asked for, and
        // the array has no fourth entry to compare with.
        if (where < 3) {
            EXPECT_EQ(parser.getErrorMessage(), expected[where]);
        } else {
            EXPECT_FALSE(parser.getErrorMessage().isNull());
        }
    }
}

TEST(XmlParserTest, StreamIsReadFromItsPosition) {
    std::istringstream input("ignored<a>x</a>");
    // Skips the seven letters of "ignored". A reader that went back to the start to measure the
    // stream would meet them and fail.
    input.seekg(7);
    RecordingParser parser;
    parser.setInputStream(input);
    ASSERT_TRUE(parser.parse()) << parser.getErrorMessage();
    EXPECT_EQ(parser.handler->events.at(2), "end a text=[x] current=a parent=");

    UnseekableBuffer buffer("ignored<a>y</a>");
    std::istream unseekable(&buffer);
    // The same through a stream without seeking, where the position can only be reached by reading
    // on.
    unseekable.ignore(7);
    RecordingParser second;
    second.setInputStream(unseekable);
    ASSERT_TRUE(second.parse()) << second.getErrorMessage();
    EXPECT_EQ(second.handler->events.at(2), "end a text=[y] current=a parent=");
}

TEST(XmlParserTest, AgreesWithXmllintOnTheUsxSamples) {
    const auto source = testenv::sourceDirIfSet();
    std::filesystem::path data = source ? *source / ".." / ".." / "shared" / "data" : std::filesystem::path();
    // Fallback location when the source folder is not set or has no data beside it.
    if (data.empty() || !std::filesystem::exists(data)) data = "/work/shared/data";
    data /= "usfm-cases";
    // The comparison needs both the samples and the tool; without either, the test is skipped and
    // not failed.
    if (!std::filesystem::exists(data) || std::system("xmllint --version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "needs the USX samples and xmllint";
    }
    std::vector<std::filesystem::path> files;
    std::string allFiles;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        // Only folders holding an origin.xml count; other entries are passed over.
        if (std::filesystem::exists(entry.path() / "origin.xml")) files.push_back(entry.path() / "origin.xml");
    }
    for (const auto& file : files) allFiles += " '" + file.string() + "'";
    // The exit code is the answer, zero meaning that each named file is well formed. Output is
    // thrown away, and network access is switched off.
    const auto isWellFormed = [](const std::string& names) {
        return std::system(("xmllint --noout --nonet" + names + " > /dev/null 2>&1").c_str()) == 0;
    };
    // One run when xmllint accepts them all, else one run per file.
    const bool allWellFormed = isWellFormed(allFiles);
    int checked = 0;
    for (const auto& file : files) {
        // When the joint run succeeds, the right side is not evaluated and no further process is
        // started. Otherwise each file needs its own verdict, since the joint run does not tell
        // which one failed.
        const bool wellFormed = allWellFormed || isWellFormed(" '" + file.string() + "'");
        RecordingParser parser;
        // The two must agree in both directions: a file that xmllint rejects has to be rejected
        // here as well.
        EXPECT_EQ(parser.parseFile(String::fromUtf8(file.string())), wellFormed)
            << file << ": " << parser.getErrorMessage();
        if (wellFormed) {
            EXPECT_EQ(parser.handler->events.back(), "endDocument current=") << file;
        }
        ++checked;
    }
    // Guards against passing without having compared much, as would happen with a nearly empty
    // folder.
    EXPECT_GT(checked, 100);
}

namespace {

// Gives exactly the asked number of levels on one line with three characters for each opening tag,
// so a column can be worked out from a depth.
std::u16string nested(int depth) {
    std::u16string xml;
    for (int i = 0; i < depth; ++i) xml += u"<a>";
    for (int i = 0; i < depth; ++i) xml += u"</a>";
    return xml;
}

} // namespace

TEST(XmlParserTest, NestingIsCappedAtTheLimitWithAPlacedError) {
    const int limit = common::InputLimits::MaxXmlDepth;
    RecordingParser atLimit;
    // The limit itself is still allowed; only the level after it fails.
    EXPECT_TRUE(atLimit.parseString(String(nested(limit)))) << atLimit.getErrorMessage();

    RecordingParser over;
    EXPECT_FALSE(over.parseString(String(nested(limit + 1))));
    // The error stands at the element one level too deep, and the events stop there.
    EXPECT_EQ(over.getErrorMessage(), String(u"Line 1 Column ")
                                          .appendNumber(3 * limit + 1)
                                          .append(u": elements nested deeper than the limit of ")
                                          .appendNumber(limit)
                                          .append(u" levels"));
    // Neither the start of the element that is too deep nor any end is delivered, so a handler is
    // not called for a level beyond the limit.
    EXPECT_EQ(over.handler->events.size(), static_cast<std::size_t>(limit + 1));  // startDocument + limit starts
}

TEST(XmlParserTest, AVeryDeepDocumentStopsEarlyInsteadOfGrowingWithIt) {
    // A megabyte of nothing but opening tags: the reader stops at the cap, long before the end.
    std::string xml;
    // No tag is closed, so a reader without the cap would also fail, but only at the end of the
    // input and for another reason. That is why the message is checked and not just the false
    // result.
    for (int i = 0; i < 350000; ++i) xml += "<a>";
    std::istringstream input(xml);
    RecordingParser parser;
    parser.setInputStream(input);
    EXPECT_FALSE(parser.parse());
    EXPECT_NE(parser.getErrorMessage().toUtf8().find("nested deeper than the limit"), std::string::npos)
        << parser.getErrorMessage();
}
