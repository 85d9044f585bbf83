/*
 * Parses small configuration documents into an AppLibrary and checks what arrives there, how
 * errors are reported and how inline markup in text is handled. The fixture's parse helper runs a
 * real ConfigParser, while HandlerParser and a recording handler expose state that is otherwise
 * gone after a parse. The last test leaves XML aside and drives a ConfigActionRegistry directly,
 * to fix the order in which its actions run.
 */
#include "rizezivor/parser/config/ConfigParser.h"

#include "common/appdef/AppDefinition.h"
#include "common/lang/Create.h"
#include "common/parser/ConfigActionRegistry.h"
#include "common/parser/ConfigTag.h"
#include "common/text/StringUtils.h"
#include "common/xml/XmlParser.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/parser/config/RizezivorConfigHandler.h"

#include <gtest/gtest.h>

#include <sstream>

namespace rizezivor {
namespace {

using common::String;
using common::TomewrightProgram;

// QELMO is the starting edition, so a test that ends with another one shows that the root element
// set it.
std::shared_ptr<AppLibrary> makeLibrary() { return common::create<AppLibrary>(TomewrightProgram::QELMO); }

// Runs the scripture handler with the library and keeps it for inspection after the parse.
class HandlerParser : public common::XmlParser {
public:
    explicit HandlerParser(const std::shared_ptr<AppLibrary>& library) {
        mHandler = std::make_shared<RizezivorConfigHandler>();
        // The handler needs the library before any element arrives, so it is set here and not at
        // the parse.
        mHandler->setLibrary(library);
    }
    std::shared_ptr<RizezivorConfigHandler> mHandler;

protected:
    // Returns the one stored handler instead of a new one, so its state can be read once the parse
    // is over.
    std::shared_ptr<common::XmlHandler> createHandler() override { return mHandler; }
};

class ConfigParserTest : public ::testing::Test {
protected:
    // The parser and the stream live only for this call; results remain in mLibrary, and the
    // message is copied to mError for the test to read.
    bool parse(const std::string& xml) {
        ConfigParser parser;
        parser.setLibrary(mLibrary);
        std::istringstream input(xml);
        parser.setInputStream(input);
        bool ok = parser.parse();
        mError = parser.getErrorMessage();
        return ok;
    }

    std::shared_ptr<AppLibrary> mLibrary = makeLibrary();
    String mError;
};

TEST_F(ConfigParserTest, RootSetsEditionAndProgramVersion) {
    struct Case {
        const char* root;
        TomewrightProgram edition;
        const char16_t* version;
    };
    // The type must match in letter case: "tolve" is not taken and the edition stays QELMO. A
    // blank or absent program-version leaves the 9.0 that was set before the parse.
    const Case cases[] = {
        {R"(<app-definition type="TOLVE" program-version="10.2"/>)", TomewrightProgram::TOLVE, u"10.2"},
        {R"(<app-definition type="tolve" program-version="10.2"/>)", TomewrightProgram::QELMO, u"10.2"},
        {R"(<app-definition program-version=" "/>)", TomewrightProgram::QELMO, u"9.0"},
        {R"(<app-definition type="MIWEN"/>)", TomewrightProgram::MIWEN, u"9.0"},
    };
    for (const Case& c : cases) {
        // A new library for each case keeps the edition of one root from reaching the next.
        mLibrary = makeLibrary();
        mLibrary->setProgramVersion(u"9.0");
        ASSERT_TRUE(parse(c.root)) << c.root;
        EXPECT_EQ(mLibrary->getConfig().getProgram(), c.edition) << c.root;
        EXPECT_EQ(mLibrary->getProgramVersion(), c.version) << c.root;
    }
}

TEST_F(ConfigParserTest, FrameElementsAreReadUntrimmedInsideUnknownWrappers) {
    // The unknown wrapper does not hide the project name inside it, and an unknown element with a
    // child is passed over without an error. The entity is resolved, while the leading space and
    // the line break are kept.
    ASSERT_TRUE(parse("<app-definition type=\"QELMO\"><wrapper><project-name> My &amp; App\n</project-name></wrapper>"
                      "<project-description>D</project-description><project-group>G</project-group>"
                      "<database-filename>data.sqlite</database-filename>"
                      "<unknown-element a=\"1\"><x/></unknown-element>"
                      "<compression enabled=\"FALSE\"/></app-definition>"));
    EXPECT_EQ(mLibrary->getProjectName(), u" My & App\n");
    EXPECT_EQ(mLibrary->getProjectDescription(), u"D");
    EXPECT_EQ(mLibrary->getProjectGroup(), u"G");
    EXPECT_EQ(mLibrary->getDatabaseFilename(), u"data.sqlite");
    EXPECT_FALSE(mLibrary->isDataCompressed());
}

TEST_F(ConfigParserTest, CompressionWithoutAttributeKeepsTheFlag) {
    // Starting from false proves that the element without its attribute changes nothing, since a
    // default of true would show.
    mLibrary->setDataCompressed(false);
    ASSERT_TRUE(parse("<app-definition><compression/></app-definition>"));
    EXPECT_FALSE(mLibrary->isDataCompressed());
    ASSERT_TRUE(parse("<app-definition><compression enabled=\"True\"/></app-definition>"));
    EXPECT_TRUE(mLibrary->isDataCompressed());
}

TEST_F(ConfigParserTest, XmlErrorNamesLineAndColumnAndKeepsWhatWasRead) {
    // The root's type takes effect at its start tag and the project name at its end tag. Both come
    // before the mismatch on the third line, so both survive it.
    EXPECT_FALSE(parse("<app-definition type=\"TOLVE\">\n<project-name>Kept</project-name>\n<broken></app-definition>"));
    EXPECT_TRUE(mError.startsWith(u"Line 3 Column")) << mError.toUtf8();
    EXPECT_EQ(mLibrary->getProjectName(), u"Kept");
    EXPECT_EQ(mLibrary->getConfig().getProgram(), TomewrightProgram::TOLVE);
}

TEST_F(ConfigParserTest, ParseWithoutLibraryFails) {
    ConfigParser parser;
    EXPECT_FALSE(parser.parseString(u"<app-definition/>"));
    EXPECT_TRUE(common::StringUtils::isNotBlank(parser.getErrorMessage()));
}

TEST_F(ConfigParserTest, RootTagTellsBookDetailsFiles) {
    struct Case {
        const char16_t* xml;
        RizezivorConfigTag firstTag;
        bool bookDetails;
    };
    // The first tag is fixed by the root alone: app-definition gives UNKNOWN, and the books
    // element inside it does not replace that.
    const Case cases[] = {
        {u"<book-details><n>x</n></book-details>", RizezivorConfigTag::BOOK_DETAILS, true},
        {u"<books id=\"C01\"/>", RizezivorConfigTag::BOOKS, false},
        {u"<app-definition><books/></app-definition>", RizezivorConfigTag::UNKNOWN, false},
    };
    for (const Case& c : cases) {
        HandlerParser parser(makeLibrary());
        ASSERT_TRUE(parser.parseString(c.xml));
        EXPECT_EQ(parser.mHandler->getFirstTag(), c.firstTag);
        EXPECT_EQ(parser.mHandler->isBookDetailsXml(), c.bookDetails);
    }
}

TEST_F(ConfigParserTest, InlineMarkupRebuildsTheText) {
    HandlerParser parser(mLibrary);
    // A text value that is not null makes the handler collect text with its markup. Without this
    // call the value would stay null, as the test of markup outside footers shows.
    parser.mHandler->setTextValue(u""); // as a footer's start does
    ASSERT_TRUE(parser.parseString(u"<note-x>Read <b>this</b> now, <a href=\"p.html\">here</a> <a>x</a></note-x>"));
    // A link without an address is written back with an empty href, so the rebuilt text is not
    // always identical to the input.
    EXPECT_EQ(parser.mHandler->getTextValue(), u"Read <b>this</b> now, <a href=\"p.html\">here</a> <a href=\"\">x</a>");
}

// Records the text that each end tag of "x" delivers.
class RecordingHandler : public RizezivorConfigHandler {
public:
    std::vector<String> texts;
    void onEndElement(const String& tag, const String& text) override {
        // Recorded before the base class runs, so the list holds the text exactly as it was
        // delivered; the call below keeps the normal handling going.
        if (tag == u"x") texts.push_back(text);
        RizezivorConfigHandler::onEndElement(tag, text);
    }
};

TEST_F(ConfigParserTest, InlineMarkupOutsideFootersKeepsTheWholeText) {
    struct Case {
        const char16_t* xml;
        const char16_t* text;
    } cases[] = {
        {u"<x>one <b>two</b> three</x>", u"one two three"},
        {u"<x>one <b>two <i>three</i> four</b> five</x>", u"one two three four five"},
        {u"<x><a href=\"p.html\">link</a></x>", u"link"},
        {u"<x>a<u></u>b</x>", u"ab"},
        {u"<r><x>plain</x><b>outside</b></r>", u"plain"},
    };
    for (const Case& c : cases) {
        // The parser and its handler are made anew for each case, so the count of one text below
        // is not disturbed by earlier cases.
        struct Parser : common::XmlParser {
            std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
            std::shared_ptr<common::XmlHandler> createHandler() override { return handler; }
        } parser;
        parser.handler->setLibrary(mLibrary);
        ASSERT_TRUE(parser.parseString(c.xml));
        ASSERT_EQ(parser.handler->texts.size(), 1u);
        EXPECT_EQ(parser.handler->texts[0], c.text) << String(c.xml).toUtf8();
        // No footer was started, so inline markup must not have created a text value.
        EXPECT_TRUE(parser.handler->getTextValue().isNull());
    }
}

TEST_F(ConfigParserTest, CallerPresetsReachTheHandler) {
    // Presets are given before the parse. The checks cover the library getter and the success of
    // both parses, not the contents of the collection.
    auto collection = std::make_shared<BookCollection>(u"C01", TomewrightProgram::QELMO);
    ConfigParser parser;
    parser.setLibrary(mLibrary);
    parser.setBookCollection(collection);
    EXPECT_EQ(parser.getLibrary(), mLibrary);
    EXPECT_TRUE(parser.parseString(u"<book-details/>"));
    EXPECT_TRUE(parser.parseString(u"<book-details/>")); // a parser serves several parses
}

// A stand-in handler and vocabulary show the dispatch rules that areas rely on.
struct Probe {
    std::vector<std::string> calls;
};
using ProbeRegistry = common::ConfigActionRegistry<Probe, common::ConfigTag>;

TEST(ConfigActionRegistryTest, DeclinedEndFallsThroughToTheChainInOrder) {
    ProbeRegistry registry;
    // An end action returns true when it has dealt with the element and false to decline it. Chain
    // actions for a name run in the order registered until one returns true, so chain-3 is never
    // reached. End steps are registered here in reverse, to show that their numbers decide.
    registry.onEnd(common::ConfigTag::URL, [](Probe& p, const String&) { p.calls.push_back("url-end"); return false; })
        .onEnd(common::ConfigTag::NAME, [](Probe& p, const String&) { p.calls.push_back("name-end"); return true; })
        .onChain(u"url", [](Probe& p, const String&) { p.calls.push_back("chain-1"); return false; })
        .onChain(u"url", [](Probe& p, const String& t) { p.calls.push_back("chain-2:" + t.toUtf8()); return true; })
        .onChain(u"url", [](Probe& p, const String&) { p.calls.push_back("chain-3"); return true; })
        .atEnd(20, [](Probe& p) { p.calls.push_back("step-20"); })
        .atEnd(3, [](Probe& p) { p.calls.push_back("step-3"); });
    Probe probe;
    // The registry does not go on to the chain by itself; the caller does so when end returns
    // false. URL declines and reaches the chain, NAME does not.
    if (!registry.end(probe, common::ConfigTag::URL, u"u")) registry.chain(probe, u"url", u"u");
    if (!registry.end(probe, common::ConfigTag::NAME, u"n")) registry.chain(probe, u"name", u"n");
    // A name without chain actions and a tag without a start action are accepted silently and add
    // no call.
    registry.chain(probe, u"not-registered", u"");
    registry.start(probe, common::ConfigTag::FONT, common::XmlAttributes());
    registry.runEndSteps(probe);
    // Step 3 comes before step 20, which is numeric order and not the order of registration.
    const std::vector<std::string> expected = {"url-end", "chain-1", "chain-2:u", "name-end", "step-3", "step-20"};
    EXPECT_EQ(probe.calls, expected);
}

} // namespace
} // namespace rizezivor
