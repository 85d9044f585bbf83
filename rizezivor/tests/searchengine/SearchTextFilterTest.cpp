// The quick test that passes over texts before the search pattern runs: it must never turn down
// a text in which the pattern finds the literal, and a literal query must find exactly what the
// pattern alone finds, through markup and folding.
#include "SearchEngineSupport.h"

#include "../publicationsupport/SamplePublication.h"

#include "common/text/Regex.h"
#include "common/text/StringUtils.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/search/SearchTextFilter.h"
#include "rizezivor/writer/TextWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using common::String;
using namespace rizezivor;
using namespace rizezivor::searchtest;

namespace {

/// Whether the case-insensitive pattern of the quoted literal finds it in the text.
bool patternFinds(const String& literal, const String& text) {
    return common::Regex::compile(u"(" + common::Regex::quote(literal) + u")", common::Regex::CaseInsensitive)
        .find(text);
}

/// A literal, a text, and whether the filter lets the text through.
struct FilterCase {
    const char16_t* literal;
    const char16_t* text;
    bool mayHold;
};

} // namespace

TEST(SearchTextFilterTest, NeverTurnsDownATextInWhichThePatternFindsTheLiteral) {
    const std::vector<FilterCase> cases = {
        {u"living water", u"he would have given you living water.", true},
        {u"living water", u"LIVING WATER", true},
        {u"living water", u"living  water", false},
        {u"living water", u"living wate", false},
        {u"living water", u"", false},
        {u"water", u"Wat", false},
        // Characters that fold to the literal's: the Kelvin sign to k, the long s to s.
        {u"king", u"the \u212Aing", true},
        {u"son", u"the \u017Fon", true},
        // A character whose folding is longer than itself lets the text through.
        {u"strasse", u"die Stra\u00DFe", true},
        {u"ss", u"\u00DF", true},
        // So does a surrogate pair.
        {u"water", u"\U0001F30A waves", true},
        // Folding is Unicode's, not only ASCII: Greek and Cyrillic capitals.
        {u"\u03BB\u03CC\u03B3\u03BF\u03C2", u"\u039B\u038C\u0393\u039F\u03A3", true},
        {u"\u043C\u0438\u0440", u"\u041C\u0418\u0420", true},
        {u"\u00E9", u"e\u0301", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.literal).toUtf8() + " in " + String(c.text).toUtf8());
        const auto filter = SearchTextFilter::forLiteral(c.literal, true);
        ASSERT_TRUE(filter.has_value());
        EXPECT_EQ(filter->mayHold(String(c.text).view()), c.mayHold);
        if (patternFinds(c.literal, c.text)) { EXPECT_TRUE(filter->mayHold(String(c.text).view())); }
    }
}


// The typographic apostrophes and quotation marks compare as the typed ones, with case ignored
// and exactly, also where only cutting markup out could bring the literal together.
TEST(SearchTextFilterTest, TypographicAndTypedQuotesCompareAsOne) {
    const std::vector<FilterCase> cases = {
        {u"don't change", u"For I, Yahweh, don\u2019t change;", true},
        {u"don\u2019t", u"don't", true},
        {u"don't", u"don\u02BCt", true},
        {u"don't", u"don\u2018t", true},
        {u"\"go\"", u"\u201Cgo\u201D", true},
        {u"\u201Cgo\u201D", u"\"go\"", true},
        {u"\"go\"", u"\u2018go\u2019", false},
        {u"don't", u"dont", false},
    };
    for (const bool ignoreCase : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(String(c.literal).toUtf8() + " in " + String(c.text).toUtf8() + (ignoreCase ? "" : " exactly"));
            const auto filter = SearchTextFilter::forLiteral(c.literal, ignoreCase);
            ASSERT_TRUE(filter.has_value());
            EXPECT_EQ(filter->mayHold(String(c.text).view()), c.mayHold);
        }
        const auto filter = SearchTextFilter::forLiteral(u"don't", ignoreCase);
        EXPECT_TRUE(filter->mayHoldAfterCuts(u"don\u2019\\f x\\f*t", u"\\"));
    }
}

TEST(SearchTextFilterTest, LiteralsItCannotCompareGetNoFilterAndCaseCanCount) {
    EXPECT_FALSE(SearchTextFilter::forLiteral(String(), true).has_value());
    EXPECT_FALSE(SearchTextFilter::forLiteral(u"", true).has_value());
    EXPECT_FALSE(SearchTextFilter::forLiteral(u"stra\u00DFe", true).has_value());
    EXPECT_FALSE(SearchTextFilter::forLiteral(u"\U0001F30A", true).has_value());
    const auto exact = SearchTextFilter::forLiteral(u"Water", false);
    ASSERT_TRUE(exact.has_value());
    EXPECT_TRUE(exact->mayHold(u"the Water"));
    EXPECT_FALSE(exact->mayHold(u"the water"));
    // Compared exactly, a literal that case folding would refuse is fine.
    EXPECT_TRUE(SearchTextFilter::forLiteral(u"stra\u00DFe", false).has_value());
}

TEST(SearchTextFilterTest, TheBeginningOfTheLiteralBeforeACutLetsTheTextThrough) {
    const std::vector<FilterCase> cases = {
        {u"God created", u"In the beginning, God\\f + \\ft The Hebrew word\\f* created", true},
        {u"god", u"Go\\add d\\add*", true},
        {u"god", u"G\\wj od\\wj*", true},
        {u"living water", u"living|strong=\"x\" water", true},
        // The last letter of "dog" begins "god": a cut after it may join it to more.
        {u"god", u"dog\\f + note\\f* run", true},
        {u"god", u"cat\\f + note\\f* run", false},
        {u"god", u"\\f + note\\f* dog", false},
        // A cut at the very start has nothing before it.
        {u"god", u"\\god", true},
        {u"odd", u"\\odd", true},
        {u"good", u"\\go", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.literal).toUtf8() + " in " + String(c.text).toUtf8());
        const auto filter = SearchTextFilter::forLiteral(c.literal, true);
        ASSERT_TRUE(filter.has_value());
        EXPECT_EQ(filter->mayHoldAfterCuts(String(c.text).view(), TextWriter::kRemovalCutStarts), c.mayHold);
    }
}

TEST(SearchTextFilterTest, ALiteralQueryFindsWhatThePatternAloneFinds) {
    // Each verse holds its query once its markup is removed, some only across the markup; the
    // Spanish one only once its accents are folded, the German one only by full case folding.
    struct Case {
        const char16_t* verse;
        const char16_t* query;
        bool matchAccents;
    };
    const std::vector<Case> cases = {
        {u"\\v 1 In the beginning, God\\f + \\ft The Hebrew word\\f* created", u"God created", true},
        {u"\\v 1 the \\add good\\add* news", u"the good news", true},
        {u"\\v 1 \\wj living water\\wj*", u"living water", true},
        {u"\\v 1 \\w Abba|lemma=\"abba\"\\w*, Father", u"Abba, Father", true},
        {u"\\v 1 a \\rb \u6F22|\u304B\u3093\\rb* b", u"\u6F22(\u304B\u3093)", true},
        {u"\\v 1 two~words", u"two words", true},
        {u"\\v 1 see [the link](https://example.org) here", u"see the link here", true},
        {u"\\v 1 \u00C9l dijo: \\add caf\u00E9\\add*", u"cafe", false},
        {u"\\v 1 die Stra\u00DFe", u"STRASSE", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.verse).toUtf8());
        const String query(c.query);
        std::vector<std::string> withoutFilter;
        std::vector<std::string> withFilter;
        for (const bool literal : {false, true}) {
            SearchFixture f;
            f.addBook({u"\\id GEN", u"\\c 1", u"\\p", c.verse});
            f.searcher.setLiteralQuery(literal ? query : String());
            f.search(query, u"(" + common::Regex::quote(query) + u")", false, c.matchAccents);
            (literal ? withFilter : withoutFilter) = f.contexts();
        }
        EXPECT_EQ(withoutFilter.size(), 1u);
        EXPECT_EQ(withFilter, withoutFilter);
    }
}

TEST(SearchTextFilterTest, EveryPhraseOfTheSamplesMarkedVersesSurvivesTheCuts) {
    // Every two-word phrase of the plain text of each verse with markup, in four books full of
    // notes, additions and words of Jesus: the filter lets the marked text through.
    const auto folder = publicationtest::sampleFolder();
    if (folder.empty()) GTEST_SKIP() << "sample publication not found";
    auto publication = publicationtest::SamplePublication::open(folder);
    auto bible = publication->collection(u"C01");
    TextWriter writer(publication->library(), common::ExportType::APP);
    int phrases = 0;
    for (const char16_t* id : {u"GEN", u"PSA", u"MAT", u"JHN"}) {
        auto book = publication->book(bible, id);
        publication->loadBookIfNotAlready(bible, book);
        for (const auto& chapter : book->getChapters()) {
            const auto elements = chapter->getElements();
            for (int i = 0; elements && i < elements->size(); ++i) {
                const String& content = elements->get(i)->getContent();
                if (!TextWriter::mayHoldInlineMarkup(content.view()) || !TextWriter::removalOnlyCuts(content)) continue;
                const common::StringList words = common::StringUtils::split(writer.removeAllInlineMarkup(content), u' ');
                for (std::size_t w = 0; w + 1 < words.size(); ++w) {
                    const String phrase = words[w] + u" " + words[w + 1];
                    const auto filter = SearchTextFilter::forLiteral(phrase, true);
                    if (!filter) continue;
                    ++phrases;
                    EXPECT_TRUE(filter->mayHoldAfterCuts(content.view(), TextWriter::kRemovalCutStarts))
                        << phrase.toUtf8() << " in " << content.toUtf8();
                }
            }
        }
    }
    EXPECT_GT(phrases, 10000);
}
