// The feed formats checked by independent npm readers and writers
// (third_party/assistant-oracles, installed by scripts/install-deps; the tests
// skip when node or the packages are missing): rss-parser reads what FeedWriter
// writes, feeds made by rss, feed and podcast are read by FeedParser, and
// htmlparser2 finds the feed and onboarding pages balanced.
#include "common/tests/writer/WriterTestSupport.h"

#include "common/config/TranslationMappings.h"
#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/media/Feed.h"
#include "common/media/Image.h"
#include "common/appdef/OnboardingScreen.h"
#include "common/media/OnboardingScreenImage.h"
#include "common/appdef/OnboardingScreens.h"
#include "common/parser/feed/FeedParser.h"
#include "common/writer/FeedDisplayWriter.h"
#include "common/writer/FeedWriter.h"
#include "common/writer/OnboardingDisplayWriter.h"
#include "common/tests/node/NodeOracles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace common::test {
namespace {

fs::path oracleModules() { return nodeoracles::modulesOf("assistant-oracles"); }

// These are the five packages that the skip message below names, so a package added for the runner
// belongs in both lists.
bool oraclesInstalled() {
    return nodeoracles::installed(oracleModules(), {"rss-parser", "rss", "feed", "podcast", "htmlparser2"});
}

// This is a macro because GTEST_SKIP returns from the function it stands in; inside a helper
// function it would leave the helper and the test would go on. It comes first in each test, before
// a temp folder is made or node is started.
#define SKIP_WITHOUT_ORACLES()                                                  \
    if (!oraclesInstalled())                                                    \
    GTEST_SKIP() << "node with rss-parser, rss, feed, podcast and htmlparser2 " \
                    "is needed (scripts/install-deps)"

/// Runs the runner in one node process and returns its output lines.
std::vector<std::string> runOracle(const std::string& arguments) {
    // __FILE__ is the path the compiler was given, so the script is looked for beside this source
    // file and the source tree has to be present when the tests run.
    const fs::path runner = fs::path(__FILE__).parent_path() / "feedOracleRunner.js";
    const nodeoracles::Run run = nodeoracles::run(oracleModules(), runner, arguments);
    // An ASSERT cannot be used in a function that returns a value. A failed run is therefore
    // recorded here, the lines it did print are still returned, and the calling test goes on with
    // them.
    EXPECT_EQ(run.status, 0) << "the runner failed: " << runner.string() << " " << arguments;
    std::vector<std::string> lines;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// "field<TAB>hex" lines as field -> text.
std::map<std::string, String> fieldsOf(const std::vector<std::string>& lines) {
    std::map<std::string, String> fields;
    for (const auto& line : lines) {
        const auto tab = line.find('\t');
        // Lines without a tab are not fields and are passed over.
        if (tab == std::string::npos)
            continue;
        std::string bytes;
        // Each pair of hex digits is one byte; the bound i + 1 < size drops an odd digit at the
        // end. For "0.title", a tab and "C3A9", the loop takes C3 and then A9. Hex lets a text
        // with line breaks or tabs travel on one line. A pair that does not start with a hex digit
        // makes std::stoi throw.
        for (std::size_t i = tab + 1; i + 1 < line.size(); i += 2) {
            bytes += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
        }
        // Decoding waits until all bytes are together, because one character can span several
        // pairs: C3 A9 is a single é. If a field comes twice, the later line replaces the earlier
        // one.
        fields[line.substr(0, tab)] = String::fromUtf8(bytes);
    }
    return fields;
}

// The folder is emptied first, so files left by a run that stopped early cannot be taken for new
// ones. As a call wipes the folder of that name, each test uses a name of its own.
fs::path tempFolder(const std::string& name) {
    const fs::path folder = fs::path(::testing::TempDir()) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void writeFile(const fs::path& file, const String& text) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before node is started on it. Binary mode leaves line ends as they are.
    std::ofstream(file, std::ios::binary) << text.toUtf8();
}

String readFile(const fs::path& file) {
    // A file that cannot be opened gives an empty text and no error here.
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return String::fromUtf8(bytes.str());
}

}  // namespace

TEST(FeedOracleTest, RssParserReadsTheWrittenTextsAsTheyWere) {
    SKIP_WITHOUT_ORACLES();
    Feed feed;
    // The texts of this feed hold what XML gives a meaning: ampersands, quotes and angle brackets,
    // and ]]>, which ends a CDATA section wherever it stands.
    feed.setWebsiteUrl(u"https://example.org/?a=1&b=<2>");
    auto first = feed.getItems().add(u"Fish & \"chips\" <today>", u"https://example.org/1?x=1&y=2",
                                     u"<p>Ends a section ]]> then more ]]]]> and <b>bold</b></p>");
    first->setId(u"guid-1");
    first->setPubDate(u"Sat, 19 Dec 2026 10:00:00 GMT");
    first->setImageUrl(u"https://example.org/p.jpg?w=1&h=2");
    // The characters take two, three and four bytes in UTF-8, the last being a surrogate pair in a
    // char16_t string. The text also ends in ]]>, right where a section around it would close.
    first->setContentEncoded(u"<p>\u00e9\u4e2d \U0001F600 it's</p>]]>");
    // This title looks like a CDATA section itself and has to come back as plain text, and the
    // description is nothing but an end mark.
    auto second = feed.getItems().add(u"<![CDATA[not a section]]> & ]]>", u"https://example.org/2", u"]]>");
    second->setId(u"a&b<c>");
    second->setContentEncoded(u"]]]]>>");

    const fs::path file = tempFolder("feed-oracle-read") / "written.xml";
    writeFile(file, FeedWriter().getFeedXml(feed));
    auto read = fieldsOf(runOracle("read '" + file.string() + "'"));

    // The expected texts come from the feed itself, so the samples above can change without
    // touching this list. The keys are the runner's field names, with the item's zero-based
    // position in front.
    const std::vector<std::pair<std::string, String>> expected = {
        {"link", feed.getWebsiteUrl()},
        {"items", u"2"},
        {"0.title", first->getTitle()},
        {"0.link", first->getLink()},
        {"0.guid", first->getId()},
        {"0.pubDate", first->getPubDate()},
        {"0.description", first->getDescription()},
        {"0.content", first->getContentEncoded()},
        {"0.thumbnail", first->getImageUrl()},
        {"1.title", second->getTitle()},
        {"1.guid", second->getId()},
        {"1.description", second->getDescription()},
        {"1.content", second->getContentEncoded()},
    };
    for (const auto& [field, text] : expected) {
        // A field that the runner did not print is created by read[field] as a default String and
        // fails the comparison, which is why the map is not const.
        EXPECT_EQ(read[field], text) << field << ": " << read[field].toUtf8() << " beside " << text.toUtf8();
    }
    fs::remove_all(file.parent_path());
}

TEST(FeedOracleTest, FeedsMadeByOtherWritersAreReadWhole) {
    SKIP_WITHOUT_ORACLES();
    const fs::path folder = tempFolder("feed-oracle-made");
    // The output lines are not needed here: the feeds are picked up as files from the folder, and
    // runOracle records a failed run by itself.
    runOracle("make '" + folder.string() + "'");
    // The runner gives every writer the same two items: the first with a picture
    // enclosure, the second with its picture only in the encoded content (the
    // podcast's enclosure is audio).
    struct Made {
        const char* file;
        const char16_t* website;
        const char16_t* ids[2];
    };
    for (const Made& made : {Made{"rss.xml", u"https://example.org/rss", {u"rss-1", u"rss-2"}},
                             Made{"feed.xml", u"https://example.org/feed", {u"feed-1", u"feed-2"}},
                             Made{"podcast.xml", u"https://example.org/podcast", {u"podcast-1", u"podcast-2"}}}) {
        // The checks below are shared by three rounds, and the trace adds the feed's file name to
        // a failure.
        SCOPED_TRACE(made.file);
        // Each file gets a new feed and parser, so the count of two items below cannot include
        // items of the round before.
        auto feed = std::make_shared<Feed>();
        FeedParser parser;
        parser.setFeed(feed);
        ASSERT_TRUE(parser.parseString(readFile(folder / made.file))) << parser.getErrorMessage().toUtf8();
        EXPECT_EQ(feed->getWebsiteUrl(), made.website);
        // The two items are fetched by position next, so the test stops here if they are not
        // there. The folder then stays behind until the next run empties it.
        ASSERT_EQ(feed->getItems().size(), 2);
        auto first = feed->getItems().get(0);
        auto second = feed->getItems().get(1);
        EXPECT_EQ(first->getTitle(), u"Fish & chips <today>");
        EXPECT_EQ(first->getLink(), u"https://example.org/1?x=1&y=2");
        EXPECT_EQ(first->getId(), made.ids[0]);
        EXPECT_EQ(first->getPubDate(), u"Sat, 19 Dec 2026 10:00:00 GMT");
        EXPECT_EQ(first->getDescription(), u"<p>Lead & more</p>");
        EXPECT_EQ(first->getImageUrl(), u"https://example.org/e1.jpg");
        EXPECT_EQ(second->getTitle(), u"Second");
        EXPECT_EQ(second->getLink(), u"https://example.org/2");
        EXPECT_EQ(second->getId(), made.ids[1]);
        EXPECT_EQ(second->getPubDate(), u"Fri, 18 Dec 2026 08:30:05 GMT");
        EXPECT_EQ(second->getDescription(), u"Plain");
        // Just the XML layer is taken off. The &amp; that is left belongs to the HTML inside the
        // content and must not be decoded a second time.
        EXPECT_EQ(second->getContentEncoded(),
                  u"<p>Fish &amp; chips</p><img alt=\"x\" "
                  u"src=\"https://example.org/in-content.png?size=2\">");
        // Without a picture enclosure the image is the src of the img in the content. For the
        // podcast this also means that the audio enclosure is not taken for a picture.
        EXPECT_EQ(second->getImageUrl(), u"https://example.org/in-content.png?size=2");
    }
    fs::remove_all(folder);
}

TEST(FeedOracleTest, FeedAndOnboardingPagesAreBalanced) {
    SKIP_WITHOUT_ORACLES();
    auto app = makeAppDefinition();
    auto& config = app->getAppConfig();
    config.getColorDefs().add(u"FeedItemTouchColor")->addColorMapping(u"Normal", u"#DDDDDD");
    config.getColorDefs().add(u"OnboardingBackgroundColor")->addColorMapping(u"Normal", u"#FAFAFA");
    // The theme has the name under which both colours above are mapped.
    config.setCurrentColorTheme(u"Normal");
    config.getTranslationMappings().setLanguage(u"en");

    // Publisher texts that are not balanced themselves.
    Feed feed;
    feed.setId(u"F012");
    feed.setTitle(u"News & <views>");
    // The title leaves one tag open and the description three; if they stayed open, they would run
    // on into the page around them.
    auto first = feed.getItems().add(u"<b>Bold title", u"https://example.org/1", u"<p>Unclosed <b>bold <i>and");
    first->setImageUrl(u"https://example.org/one.jpg");
    // The opposite case: end tags without a start, which would close the page's own div elements
    // if they were written as they are.
    feed.getItems().add(u"Second", u"https://example.org/2", u"</div></div>After <br> stray ends</p>");
    auto third = feed.getItems().add(u"Third", u"", u"");
    // Here HTML allows the end tags of cells, list items and paragraphs to be left out, yet the
    // page still has to come out balanced. The text is in the encoded content, as the description
    // is empty.
    third->setContentEncoded(u"<table><tr><td>cell</table><ul><li>one<li>two</ul><p>a<p>b");

    auto screen = app->getOnboardingScreens().addScreen();
    screen->getTopTitle().add(u"en", u"Welcome <b>in");
    // The stray end tag would close a container of the onboarding page.
    screen->getBottomSubtitle().add(u"en", u"Read </div> on");
    auto picture = screen->addImage();
    picture->setLanguage(u"default");
    picture->getImage()->setFilename(u"intro.png");

    FeedDisplayWriter feedWriter(app, ExportType::APP);
    feedWriter.setBaseUrl(u"file:///cache/");
    OnboardingDisplayWriter onboardingWriter(app, ExportType::APP);
    onboardingWriter.setBaseUrl(u"file:///assets/");
    // Each name serves twice: as the file name and as the key by which the runner's answer is
    // found again. The html is kept for the failure message.
    const std::vector<std::pair<std::string, String>> pages = {
        {"feed.html", feedWriter.getHtmlForFeed(feed)},
        {"item-1.html", feedWriter.getHtmlForFeedItem(feed, *first)},
        {"item-2.html", feedWriter.getHtmlForFeedItem(feed, *feed.getItems().get(1))},
        {"item-3.html", feedWriter.getHtmlForFeedItem(feed, *third)},
        {"onboarding.html", onboardingWriter.getHtmlForOnboardingScreen(0)},
    };
    const fs::path folder = tempFolder("feed-oracle-pages");
    std::string files;
    for (const auto& [name, html] : pages) {
        writeFile(folder / name, html);
        // Every path brings its own leading space and quotes, so the list can be put straight
        // after the word balance.
        files += " '" + (folder / name).string() + "'";
    }
    // The map also takes the good answer: a balanced page has the single line "checked".
    std::map<std::string, std::vector<std::string>> faults;
    for (const auto& line : runOracle("balance" + files)) {
        // A line such as "/tmp/x/feed.html: checked" is split at the first colon followed by a
        // space, giving the key "feed.html" and the text "checked". A colon without a space does
        // not split.
        const auto colon = line.find(": ");
        if (colon != std::string::npos)
            faults[fs::path(line.substr(0, colon)).filename().string()].push_back(line.substr(colon + 2));
    }
    for (const auto& [name, html] : pages) {
        // This has to come before faults[name], which would create the missing entry. A page that
        // the runner gave no line for fails here.
        ASSERT_TRUE(faults.count(name)) << name << " was not checked";
        // The whole list is compared, so a further line beside "checked" fails the page too.
        EXPECT_EQ(faults[name], std::vector<std::string>{"checked"}) << name << ":\n" << html.toUtf8();
    }
    fs::remove_all(folder);
}

}  // namespace common::test
