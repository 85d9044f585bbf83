// How the searcher finds and marks hits in one piece of text: groups, whole words, case,
// typographic and typed quotes, accent folding, empty matches and the cut of long contexts.
#include "SearchEngineSupport.h"

#include "common/features/CommonFeatureName.h"
#include "common/features/Features.h"
#include "common/text/Regex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using common::String;
using namespace rizezivor;
using namespace rizezivor::searchtest;

namespace {

const std::string kStart = "<b><u>";
const std::string kEnd = "</u></b>";

std::string marked(const std::string& word) { return kStart + word + kEnd; }

} // namespace

TEST(SearcherMarkingTest, OneResultPerVerseHoweverManyHitsAndEveryHitCounted) {
    SearchFixture f;
    f.addBook({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 grace upon grace, and grace.", u"\\v 2 no hit here"});
    auto params = f.searchText(u"grace");
    ASSERT_EQ(f.initiator.results.size(), 1u);
    EXPECT_EQ(f.contexts()[0], marked("grace") + " upon " + marked("grace") + ", and " + marked("grace") + ".");
    EXPECT_EQ(params->getNumMatches(), 3);
    const Reference& reference = f.initiator.results[0]->getReference();
    EXPECT_EQ(reference.getBookId(), u"GEN");
    EXPECT_EQ(reference.getChapterNumber(), 1);
    EXPECT_EQ(reference.getVerseRange(), u"1");
    EXPECT_EQ(reference.getBookCollectionId(), u"C01");
}

TEST(SearcherMarkingTest, WholeWordsKeepBoundariesOutsideTheMarks) {
    struct Case {
        const char16_t* verse;
        const char16_t* query;
        std::string context;  // "" when nothing is found
    };
    const std::vector<Case> cases = {
        // Boundaries look around without taking the character: adjacent hits are all found.
        {u"the the end", u"the", marked("the") + " " + marked("the") + " end"},
        {u"the,the.the", u"the", marked("the") + "," + marked("the") + "." + marked("the")},
        {u"bathe the", u"the", "bathe " + marked("the")},
        // A hit at the very start has an empty leading group.
        {u"grace to you", u"grace", marked("grace") + " to you"},
        {u"by grace.", u"grace", "by " + marked("grace") + "."},
        // Inside a longer word: no hit.
        {u"disgraceful", u"grace", ""},
        // Guillemets and typographic quotation marks bound words.
        {u"\u00ABgrace\u00BB", u"grace", "\u00AB" + marked("grace") + "\u00BB"},
        {u"\u201Cgrace\u201D", u"grace", "\u201C" + marked("grace") + "\u201D"},
        {u"\u2018grace\u2019", u"grace", "\u2018" + marked("grace") + "\u2019"},
        // The modifier apostrophe is an apostrophe: it bounds a word as the typed one does.
        {u"don't", u"don", marked("don") + "'t"},
        {u"don\u02BCt", u"don", marked("don") + "\u02BCt"},
        // Case is ignored by Unicode rules, and the context keeps the text's own case.
        {u"GRACE and \u00C9COLE", u"\u00E9cole", "GRACE and " + marked("\u00C9COLE")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.verse).toUtf8());
        SearchFixture f;
        f.addBook({u"\\id GEN", u"\\c 1", u"\\p", (std::u16string(u"\\v 1 ") + c.verse).c_str()});
        f.searchWords(c.query);
        if (c.context.empty()) {
            EXPECT_TRUE(f.initiator.results.empty());
        } else {
            ASSERT_EQ(f.initiator.results.size(), 1u);
            EXPECT_EQ(f.contexts()[0], c.context);
        }
    }
}

TEST(SearcherMarkingTest, GroupsInsideTheQueryDoNotShiftTheMarks) {
    // A regular-expression query with groups of its own: the trailing boundary is still the
    // pattern's last group, so the context neither loses a character nor repeats the hit.
    SearchFixture f;
    f.addBook({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 the grace of God"});
    f.search(u"(gr)(ace)", wholeWordPattern(u"(gr)(ace)"), true);
    ASSERT_EQ(f.initiator.results.size(), 1u);
    EXPECT_EQ(f.contexts()[0], "the " + marked("grace") + " of God");
}

TEST(SearcherMarkingTest, AccentFoldingWithTheDefaultTable) {
    SearchFixture f;
    f.addBook({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 caf\u00E9 and cafe\u0301 and cafe"});
    auto params = f.searchText(u"cafe", /*matchAccents=*/false);
    ASSERT_EQ(f.initiator.results.size(), 1u);
    // The context shows the folded text.
    EXPECT_EQ(f.contexts()[0], marked("cafe") + " and " + marked("cafe") + " and " + marked("cafe"));
    EXPECT_EQ(params->getNumMatches(), 3);

    // The query folded as the text is: an accented query finds every spelling.
    SearchFixture g;
    g.addBook({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 caf\u00E9 and cafe\u0301 and cafe"});
    for (const char16_t* query : {u"caf\u00E9", u"cafe\u0301", u"CAF\u00E9"}) {
        SCOPED_TRACE(String(query).toUtf8());
        const String folded = g.searcher.foldQuery(query);
        g.initiator.results.clear();
        auto counted = g.searchText(folded, false);
        ASSERT_EQ(g.initiator.results.size(), 1u);
        EXPECT_EQ(counted->getNumMatches(), 3);
    }

    // Matching accents leaves the text alone.
    SearchFixture h;
    h.addBook({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 caf\u00E9"});
    h.searchText(u"cafe", true);
    EXPECT_TRUE(h.initiator.results.empty());
}

// The library's own search, with the pattern as its caller wrote it: an accented query is folded
// as the text is, so "café" finds "café" (it found nothing, the text being folded and the pattern
// not), with whole words too.
TEST(SearcherMarkingTest, AnAccentedPatternFindsItsOwnFoldedText) {
    for (const bool words : {false, true}) {
        SCOPED_TRACE(words ? "whole words" : "text");
        SearchFixture f;
        f.addBook({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 caf\u00E9 and cafe\u0301 and cafe", u"\\v 2 tea"});
        const String query(u"caf\u00E9");
        auto params = words ? f.search(query, wholeWordPattern(query), true, false)
                            : f.search(query, u"(" + query + u")", false, false);
        ASSERT_EQ(f.initiator.results.size(), 1u);
        EXPECT_EQ(f.contexts()[0], marked("cafe") + " and " + marked("cafe") + " and " + marked("cafe"));
        EXPECT_EQ(params->getNumMatches(), 3);
    }
}

// Typed and typographic apostrophes and quotation marks are one, in the text and in the query,
// as case is: "don't change" finds "don’t change", and the context shows the text as written.
TEST(SearcherMarkingTest, TypedAndTypographicQuotesAreOne) {
    struct Case {
        const char16_t* verse;
        const char16_t* query;
        std::string context;  // "" when nothing is found
    };
    const std::vector<Case> cases = {
        {u"For I, Yahweh, don\u2019t change;", u"don't change", "For I, Yahweh, " + marked("don\u2019t change") + ";"},
        {u"For I, Yahweh, don't change;", u"don\u2019t change", "For I, Yahweh, " + marked("don't change") + ";"},
        {u"DON\u2018T", u"don't", marked("DON\u2018T")},
        {u"don\u02BCt go", u"don\u2019t", marked("don\u02BCt") + " go"},
        {u"he said, \u201Ccome\u201D", u"\"come\"", "he said, " + marked("\u201Ccome\u201D")},
        {u"he said, \"come\"", u"\u201Ccome\u201D", "he said, " + marked("\"come\"")},
        // An apostrophe is no quotation mark.
        {u"he said, \u2018come\u2019", u"\"come\"", ""},
    };
    for (const Case& c : cases) {
        for (const bool literal : {true, false}) {
            SCOPED_TRACE(String(c.verse).toUtf8() + (literal ? " literal" : " pattern"));
            SearchFixture f;
            f.addBook({u"\\id GEN", u"\\c 1", u"\\p", (std::u16string(u"\\v 1 ") + c.verse).c_str()});
            const String query(c.query);
            f.searcher.setLiteralQuery(literal ? query : String());
            f.searcher.setMatchesStartAtLiteral(literal);
            const String body = literal ? common::Regex::quote(query) : query;
            auto params = f.search(query, u"(" + body + u")", false);
            if (c.context.empty()) {
                EXPECT_TRUE(f.initiator.results.empty());
                continue;
            }
            ASSERT_EQ(f.initiator.results.size(), 1u);
            EXPECT_EQ(f.contexts()[0], c.context);
            EXPECT_EQ(params->getNumMatches(), 1);
        }
    }
}

// A pattern that matches the empty text marks no empty hit in every verse: only its matches
// that hold text are hits.
TEST(SearcherMarkingTest, AMatchOfTheEmptyTextIsNoHit) {
    for (const bool words : {false, true}) {
        SCOPED_TRACE(words ? "whole words" : "text");
        SearchFixture f;
        f.addBook({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 no hit here", u"\\v 2 aa b a", u"\\v 3 bbb"});
        auto params = words ? f.search(u"a*", wholeWordPattern(u"a*"), true) : f.search(u"a*", u"(a*)", false);
        ASSERT_EQ(f.initiator.results.size(), 1u);
        EXPECT_EQ(f.contexts()[0], marked("aa") + " b " + marked("a"));
        EXPECT_EQ(params->getNumMatches(), 2);
    }
}

TEST(SearcherMarkingTest, AnEmptyFoldingTableChangesNothing) {
    SearchFixture f;
    f.page.library->getConfig().getFeatures().setValue(common::CommonFeatureName::SEARCH_ACCENTS_TO_REMOVE, u"");
    f.addBook({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 caf\u00E9"});
    f.searchText(u"cafe", false);
    EXPECT_TRUE(f.initiator.results.empty());
    EXPECT_FALSE(f.searcher.hasAccentsPattern());
    EXPECT_TRUE(f.searcher.getReplacements().empty());
}

TEST(SearcherMarkingTest, FoldingTableItems) {
    struct Case {
        const char16_t* table;
        const char16_t* text;
        const char16_t* folded;
    };
    const std::vector<Case> cases = {
        {u"\\u0300 \\u0301 \\u0302 \u00E1>a \u00E0>a \u00E8>e \u00E9>e", u"\u00E1\u00E0\u00E8\u00E9 o\u0300o\u0301o\u0302",
         u"aaee ooo"},
        // Escapes on either side of a pair, in either case of hex digits.
        {u"\\u00e9>\\u0045", u"\u00E9t\u00E9", u"EtE"},
        // An escape next to ">" belongs to a pair, never to the deletions; plain characters
        // outside a pair name nothing.
        {u"x \\u0301>", u"x\u0301", u"x\u0301"},
        // A character beyond the basic plane is one item.
        {u"\U0001D400>A", u"\U0001D400B", u"AB"},
        {u"", u"\u00E9", u"\u00E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.table).toUtf8());
        SearchFixture f;
        f.searcher.setAccentTable(c.table);
        EXPECT_EQ(f.searcher.removeAccents(c.text), c.folded);
    }
}

TEST(SearcherMarkingTest, LongContextsAreCutToThePhrasesHoldingTheHits) {
    SearchFixture f;
    const String hundred(std::u16string(94, u'x') + u"<b><u>");  // 100 units, no phrase end
    struct Case {
        String text;
        String expected;
    };
    const String before(u"First phrase here. ");
    const String hit(u"<b><u>word</u></b>");
    const String filler(std::u16string(90, u'y'));
    const std::vector<Case> cases = {
        // 100 units or fewer: unchanged.
        {hundred, hundred},
        // Cut after the phrase end before the first hit (keeping the space) and after the one
        // following the last hit (keeping it).
        {before + filler + hit + u" tail! More after.", String(u" ") + filler + hit + u" tail!"},
        // No phrase end before the first hit or after the last: the beginning and the end stay.
        {filler + hit + u" and on" + filler, filler + hit + u" and on" + filler},
        // Position 0 is never a cut.
        {String(u".") + filler + hit, String(u".") + filler + hit},
        // No mark at all (a reference result): cut after the first phrase end from position 7 on.
        {String(u"Ab. Cde. ") + filler + u" end. more", String(u"Ab. Cde.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toUtf8());
        EXPECT_EQ(f.searcher.getReducedLengthContextString(c.text), c.expected);
    }
}
