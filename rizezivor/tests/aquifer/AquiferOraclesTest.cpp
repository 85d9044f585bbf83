// Converted Aquifer articles read by independent readers (scripts/install-deps installs them
// from third_party/aquifer-oracles): every document is valid USFM to usfm-grammar, and every
// passage link's target names the passage its label names, by bible-passage-reference-parser.
#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "common/writer/PageEscapes.h"
#include "rizezivor/parser/aquifer/AquiferHtmlContentConverter.h"
#include "common/tests/node/NodeOracles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

namespace fs = std::filesystem;
using common::String;

fs::path oracleModules() { return nodeoracles::modulesOf("aquifer-oracles"); }

// The result carries its own quotes, since callers place it directly between commas and brackets.
std::string jsonText(const std::string& utf8) { return common::PageEscapes::jsonString(String::fromUtf8(utf8)).toUtf8(); }

/// Articles with every element and inline form the converter knows, hostile ones included.
const char* const kArticles[] = {
    "<h2><strong>Creation</strong></h2><p>In the <strong>beginning</strong> God made the <em>heavens</em> "
    "<data class=\"bible-ref\" data-start-ref=\"01001001\" data-end-ref=\"01001005\">Gen 1:1-5</data>; see "
    "<span data-bnType=\"resourceReference\" data-resourceId=\"12345\">the note</span>"
    "<span data-bnType=\"footnote\"><span>Or <em>skies</em></span></span> &amp; more.</p>"
    "<ul><li>One</li><li><p>Two</p></li></ul>",
    "<blockquote><p>Quoted <sup>1</sup> <u>under</u></p><p>Second</p></blockquote><ol><li>First</li>"
    "<li>Nested<ul><li>inner</li></ul></li></ol>",
    "<table><tr><th>Head</th><th>Other</th></tr><tr><td>a <em>b</em></td><td>c</td></tr></table>",
    "Stray text <p>then a block</p> and after <span data-bnType=\"implied\">implied</span>",
    "<p><data class=\"bible-ref\" data-start-ref=\"43003016\" data-end-ref=\"44001001\">John 3:16-Acts 1:1</data> "
    "<data class=\"bible-ref\" data-start-ref=\"19119001\" data-end-ref=\"\">Psalm 119:1</data></p>",
    "<p>Unclosed <strong>bold <em>and <span data-bnType=\"footnote\"><span>note</p>",
};

/// Passage links: eight-digit start and end, and the label a reader sees.
struct Link {
    // Two digits of book, three of chapter and three of verse: "01050026" is Genesis 50:26. An
    // empty end makes the link a single verse.
    const char* start;
    const char* end;
    const char* label;
};
// The rows cover a range in one chapter, across chapters and across books, an empty end, an end
// equal to the start, and book names that begin with a number or hold several words.
const Link kLinks[] = {
    {"01001001", "01001005", "Genesis 1:1-5"},
    {"01001001", "01002003", "Genesis 1:1-2:3"},
    {"01050026", "02001001", "Genesis 50:26-Exodus 1:1"},
    {"19119001", "19119176", "Psalm 119:1-176"},
    {"19023001", "", "Psalm 23:1"},
    {"22002001", "22002001", "Song of Songs 2:1"},
    {"40005003", "40005012", "Matthew 5:3-12"},
    {"43003016", "43003017", "John 3:16-17"},
    {"46013001", "46013013", "1 Corinthians 13:1-13"},
    {"62001001", "62003002", "1 John 1:1-3:2"},
    {"65001001", "65001025", "Jude 1:1-25"},
    {"66022021", "66022021", "Revelation 22:21"},
};

// Writes {"documents":[...],"links":[[target,label],...]} to a file in the test's temporary folder
// and hands its path to the script beside this source. Error output is merged into the returned
// text, so a script failure shows up in the messages of the assertions that read it.
std::string runOracles(const std::vector<std::string>& documents, const std::vector<std::pair<std::string, std::string>>& links) {
    const fs::path folder = fs::path(::testing::TempDir()) / "aquifer-oracles";
    fs::create_directories(folder);
    std::string json = "{\"documents\":[";
    for (std::size_t i = 0; i < documents.size(); ++i) json += (i ? "," : "") + jsonText(documents[i]);
    json += "],\"links\":[";
    for (std::size_t i = 0; i < links.size(); ++i) {
        // The std::string is needed here: without it the comma and the bracket would be two
        // character pointers, which cannot be added.
        json += std::string(i ? "," : "") + "[" + jsonText(links[i].first) + "," + jsonText(links[i].second) + "]";
    }
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the script opens it.
    std::ofstream(folder / "input.json") << json << "]}";
    const fs::path runner = fs::path(__FILE__).parent_path() / "aquiferOracles.js";
    const std::string output =
        nodeoracles::run(oracleModules(), runner, "'" + (folder / "input.json").string() + "' 2>&1").output;
    return output;
}

// Every line gets a line break, the last one too, so only an empty list gives empty text. The
// check that an article converted to something relies on this.
std::string linesText(const common::StringList& lines) {
    std::string out;
    for (const String& line : lines) out += line.toUtf8() + "\n";
    return out;
}

class AquiferOraclesTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so a machine without the Node modules
    // reports a skip and not a failure.
    void SetUp() override {
        if (!nodeoracles::installed(oracleModules(), {"usfm-grammar"})) {
            GTEST_SKIP() << "the Aquifer oracles are not installed (scripts/install-deps installs them)";
        }
    }
};

// Every article's lines, after a book, chapter, paragraph and verse (the grammar takes notes
// only in verse text), validate; every link the converter writes names its label's passage.
TEST_F(AquiferOraclesTest, ConvertedArticlesAndLinksAgreeWithIndependentReaders) {
    AquiferHtmlContentConverter converter;
    std::vector<std::string> documents;
    std::vector<std::pair<std::string, std::string>> links;
    // Group 1 is the label up to the bar, group 2 the target in the quotes. In \xt Gen
    // 1:1|link-href="GEN 1:1"\xt* they are "Gen 1:1" and "GEN 1:1". The four backslashes are one
    // literal backslash after C++ and regex escaping.
    const std::regex link("\\\\xt ([^|]*)\\|link-href=\"([^\"]*)\"\\\\xt\\*");
    for (const char* article : kArticles) {
        const std::string lines = linesText(converter.convert(String::fromUtf8(article)));
        ASSERT_FALSE(lines.empty()) << article;
        documents.push_back("\\id GEN\n\\c 1\n\\p\n\\v 1\n" + lines);
        // The iterator points into the text of lines, which therefore has to stay alive and
        // unchanged during the loop. The pair is stored target first, the reverse of the group
        // order, because the script's input expects that order.
        for (std::sregex_iterator it(lines.begin(), lines.end(), link), end; it != end; ++it) {
            links.emplace_back((*it)[2].str(), (*it)[1].str());
        }
    }
    for (const Link& l : kLinks) {
        const std::string html = std::string("<p><data class=\"bible-ref\" data-start-ref=\"") + l.start +
                                 "\" data-end-ref=\"" + l.end + "\">" + l.label + "</data></p>";
        // Kept in a named variable because the match result below refers to its characters and
        // does not copy them.
        const std::string lines = linesText(converter.convert(String::fromUtf8(html)));
        std::smatch found;
        ASSERT_TRUE(std::regex_search(lines, found, link)) << lines;
        // The label must pass through the converter unchanged, or the comparison with the
        // independent reader would test some other text.
        EXPECT_EQ(found[1].str(), l.label);
        links.emplace_back(found[2].str(), l.label);
    }
    // One script run handles all documents and links. Results are matched to inputs by position
    // only, so the sizes are asserted before each loop indexes into them.
    const std::string output = runOracles(documents, links);
    auto result = common::JsonParser().parse(String::fromUtf8(output));
    ASSERT_TRUE(result && result->getValueAsArray(u"documents")) << output;
    const auto& validated = *result->getValueAsArray(u"documents");
    ASSERT_EQ(static_cast<std::size_t>(validated.size()), documents.size()) << output;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        // The verdict is compared through its text form; anything but "true" fails and prints the
        // document with the whole output.
        EXPECT_EQ(validated.get(static_cast<int>(i)).getString(), u"true") << documents[i] << "\n" << output;
    }
    const auto& parsed = *result->getValueAsArray(u"links");
    ASSERT_EQ(static_cast<std::size_t>(parsed.size()), links.size()) << output;
    for (std::size_t i = 0; i < links.size(); ++i) {
        // Each result is a pair: what the reader made of the target, then what it made of the
        // label.
        auto pair = parsed.get(static_cast<int>(i)).getArray();
        ASSERT_TRUE(pair && pair->size() == 2) << output;
        const String target = pair->get(0).getString();
        // Without this check, a target and a label that both came back empty would compare equal
        // and pass.
        EXPECT_FALSE(target.isEmpty()) << links[i].first;
        EXPECT_EQ(target, pair->get(1).getString()) << links[i].first << " / " << links[i].second;
    }
}

} // namespace
} // namespace rizezivor
