// Right answers over the whole World English Bible of the sample: for a table of words and
// phrases the verses of the search, and the hits in each, equal those of an independent script
// that strips the USFM markers itself (scripts/search-oracle.py). The books are read once and
// kept, so the table's searches scan text only.
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include "SampleSearchFactory.h"

#include "ios/OnIOSSearch.h"
#include "ios/RizezivorFactoryIOS.h"
#include "ios/SearchTaskIOS.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/search/SearchResult.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using common::String;
using namespace rizezivor::publicationtest;

namespace {

/// The hits of each verse: a verse of several pieces of text (lines of poetry) adds them up.
class VerseListener : public ios::OnIOSSearch {
public:
    void onSearchResult(const rizezivor::SearchResult& result) override {
        const auto& reference = result.getReference();
        const std::string verse = reference.getBookId().toUtf8() + "." + std::to_string(reference.getChapterNumber()) +
                                  "." + reference.getVerseRange().toUtf8();
        const std::string context = result.getContext().toUtf8();
        for (auto at = context.find("<b><u>"); at != std::string::npos; at = context.find("<b><u>", at + 6)) {
            ++hits[verse];
        }
    }
    std::map<std::string, int> hits;
};

/// The oracle's verses of each query, each with its number of hits.
std::map<std::string, std::map<std::string, int>> oracle(const std::string& folder, const std::vector<std::string>& queries,
                                                       bool words) {
    std::string command = "python3 '" + std::string(KAV_ORACLE_SCRIPT) + "' '" + folder + "'" + (words ? " --words" : "");
    for (const auto& query : queries) {
        std::string quoted;
        for (char c : query) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += " '" + quoted + "'";
    }
    std::map<std::string, std::map<std::string, int>> lists;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return lists;
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
    std::stringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        std::stringstream refs(line.substr(tab + 1));
        auto& list = lists[line.substr(0, tab)];
        for (std::string ref; refs >> ref;) {
            const auto colon = ref.rfind(':');
            list[ref.substr(0, colon)] = std::atoi(ref.c_str() + colon + 1);
        }
    }
    return lists;
}

TEST(SearchOracleTest, WholeBibleVersesAndTheirHitsEqualTheIndependentScript) {
    const auto folder = sampleFolder();
    if (folder.empty()) GTEST_SKIP() << "sample publication not found";
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    auto publication = SamplePublication::open(folder);
    auto library = publication->library();
    auto bible = publication->collection(u"C01");
    library->getCurrentBookCollections().clear();
    library->getCurrentBookCollections().add(bible);
    auto factory = ios::searchtest::makeSampleFactory(library, folder);
    // Read once and kept: the searches of the table scan text only.
    for (const auto& book : bible->getBooks()) factory->loadBookIfNotAlready(bible, book);

    struct Case {
        std::string query;
        bool words;
    };
    const std::vector<Case> cases = {
        {"living water", true}, {"living water", false}, {"love", true}, {"Jerusalem", true},
        {"don\u2019t", true},        {"well-known", false},   {"the the", false}, {"LORD of Armies", true},
        // Phrases whose words stand on both sides of markup: a footnote ("God\f + ...\f* created"),
        // an added word ("And \add blessed\add*"), a glossary word ("\+w Abba\+w*").
        {"God created", true},  {"Yahweh God", true},    {"and blessed", false}, {"Abba", true},
        {"half-tribe", true},
        // Typed apostrophes and quotation marks find the text's typographic ones.
        {"don't change", true}, {"don't", true},          {"\"Come", false},
        // Every hit of a common word, counted verse by verse.
        {"the", true},
    };
    std::vector<std::string> wordQueries;
    std::vector<std::string> textQueries;
    for (const auto& c : cases) (c.words ? wordQueries : textQueries).push_back(c.query);
    const auto expectedWords = oracle(folder.string(), wordQueries, true);
    const auto expectedText = oracle(folder.string(), textQueries, false);
    ASSERT_FALSE(expectedWords.empty()) << "the oracle script gave nothing";

    for (const auto& c : cases) {
        SCOPED_TRACE(c.query + (c.words ? " (whole words)" : ""));
        auto listener = std::make_shared<VerseListener>();
        ios::SearchTaskIOS task(library, nullptr, factory, listener);
        task.startSearch(String::fromUtf8(c.query), c.words, true);
        const auto& expected = (c.words ? expectedWords : expectedText).at(c.query);
        // Verses of one side only, or of both with other numbers of hits: "REF:ours/theirs".
        std::vector<std::string> differences;
        for (const auto& [verse, hits] : expected) {
            const auto ours = listener->hits.find(verse);
            const int found = ours == listener->hits.end() ? 0 : ours->second;
            if (found != hits) differences.push_back(verse + ":" + std::to_string(found) + "/" + std::to_string(hits));
        }
        for (const auto& [verse, hits] : listener->hits) {
            if (!expected.count(verse)) differences.push_back(verse + ":" + std::to_string(hits) + "/0");
        }
        EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
        int total = 0;
        for (const auto& [verse, hits] : expected) total += hits;
        std::printf("[ oracle   ] %-16s %s %zu verses, %d hits\n", c.query.c_str(), c.words ? "words" : "text ",
                    expected.size(), total);
    }
}

}  // namespace
