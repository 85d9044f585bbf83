// Searching the prepared text of books whose source has a stamp: the same hits, contexts and
// counts as walking the books, the books read once while their stamps stay, read again when a
// stamp changes, and pausing as in the walk.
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

/// Verses with markup, notes, accents, full case folding, word bounds, typographic quotes and a
/// section heading, in a loaded book, one the initiator reads, and a chapter given as HTML.
void addBooks(SearchFixture& f) {
    f.page.library->getConfig().getFeatures().setValue(common::CommonFeatureName::SEARCH_ACCENTS_TO_REMOVE,
                                                       u"\\u0300 \\u0301 \u00E1>a \u00E9>e");
    f.addBook({u"\\id GEN", u"\\c 1", u"\\s The good news heading", u"\\p",
               u"\\v 1 In the beginning, God\\f + \\ft The Hebrew word\\f* created",
               u"\\v 2 the \\add good\\add* news, the good news", u"\\q1 \\wj living water\\wj*",
               u"\\v 3 \\w Abba|lemma=\"abba\"\\w*, Father", u"\\c 2", u"\\p", u"\\v 1 \u00C9l dijo: \\add caf\u00E9\\add*",
               u"\\v 2 die Stra\u00DFe, grace", u"\\v 3 the the end; bathe the", u"\\v 4 aaaaa baaa aa",
               // Characters that bound a word or not on either side of a literal, and folds to one unit.
               u"\\v 5 \u00ABthe\u00BB \u201Cthe\u201D \u2018the\u2019 the\u2019s the-end (the) the\u00A0the the\u200Bthe",
               u"\\v 6 1the the2 _the the_ \u00E9the the\u0301 the\u00E9 \u212Aing kings \u017Fin SIN",
               u"\\v 7 \u03BB\u03CC\u03B3\u03BF\u03C2 \u039B\u039F\u0393\u039F\u03A3 \u03BB\u03BF\u03B3\u03BF\u03C2 \U0001D400the the",
               // Typed and typographic apostrophes and quotation marks, one for the search.
               u"\\v 8 don\u2019t change; \u201Cdon't\u201D, DON\u2018T, don\u02BCt \\add don\u2019t\\add* \"go\""});
    f.addUnloadedBook(u"EXO", {u"\\id EXO", u"\\c 1", u"\\p", u"\\v 1 grace upon grace", u"\\v 2 cafe\u0301 and cafe"});
    auto html = f.addBook({u"\\id LEV", u"\\c 1", u"\\p", u"\\v 1 unused"});
    html->getChapter(1)->setContentHtml(
        String(u"<html><head><title>grace</title></head><body><p class=\"x\">by grace, the good news</p></body></html>"));
}

void stampAll(SearchFixture& f) {
    for (const char16_t* id : {u"GEN", u"EXO", u"LEV"}) f.initiator.stamps[String(id)] = String(u"1");
}

struct Outcome {
    std::vector<std::string> results;
    int matches = 0;
    bool operator==(const Outcome&) const = default;
};

Outcome run(SearchFixture& f, const String& query, bool literal, bool wholeWords, bool matchAccents) {
    f.initiator.results.clear();
    f.searcher.setLiteralQuery(literal ? query : String());
    // The literal's patterns below all match where the literal starts.
    f.searcher.setMatchesStartAtLiteral(literal);
    const String body = literal ? common::Regex::quote(query) : query;
    auto params = wholeWords ? f.search(query, wholeWordPattern(body), true, matchAccents)
                             : f.search(query, u"(" + body + u")", false, matchAccents);
    Outcome outcome;
    for (const auto& result : f.initiator.results) {
        outcome.results.push_back(result->getReference().getUsfmReferenceString().toUtf8() + " " +
                                  result->getContext().toUtf8());
    }
    outcome.matches = params->getNumMatches();
    return outcome;
}

} // namespace

TEST(SearcherPreparedTest, EveryQueryAndOptionGivesWhatTheWalkGives) {
    const std::vector<const char16_t*> queries = {u"God created", u"the good news", u"living water", u"Abba, Father",
                                                  u"cafe",        u"STRASSE",       u"grace",        u"the",
                                                  u"heading",     u"cafe\u0301",    u"g.ace",        u"zzz",
                                                  u"aa",          u"AAA",           u"king",         u"sin",
                                                  u"(the)",       u"the\u2019s",    u"\u03BB\u03BF\u03B3\u03BF\u03C3",
                                                  u"don't",       u"DON\u2019T change", u"\u201Cdon't\u201D", u"\"go\"",
                                                  u"the's",       u"don"};
    // One library each, searched again and again: the prepared one keeps its texts and the
    // folded forms of every option between the searches.
    SearchFixture walked;
    addBooks(walked);
    SearchFixture prepared;
    addBooks(prepared);
    stampAll(prepared);
    for (const char16_t* text : queries) {
        for (const bool literal : {true, false}) {
            for (const bool wholeWords : {false, true}) {
                for (const bool matchAccents : {true, false}) {
                    const String query(text);
                    SCOPED_TRACE(query.toUtf8() + (literal ? " literal" : " pattern") + (wholeWords ? " words" : "") +
                                 (matchAccents ? " accents" : " folded"));
                    const Outcome expected = run(walked, query, literal, wholeWords, matchAccents);
                    EXPECT_EQ(run(prepared, query, literal, wholeWords, matchAccents), expected);
                }
            }
        }
    }
    EXPECT_TRUE(prepared.initiator.callsOf("loadBook").size() == 1u) << "EXO is read once";
}

TEST(SearcherPreparedTest, ABookIsReadOnceWhileItsStampStaysAndAgainWhenItChanges) {
    SearchFixture f;
    f.addUnloadedBook(u"EXO", {u"\\id EXO", u"\\c 1", u"\\p", u"\\v 1 God spoke", u"\\c 2", u"\\p", u"\\v 1 God again"});
    f.initiator.stamps[String(u"EXO")] = String(u"a");
    f.searchText(u"God");
    EXPECT_EQ(f.initiator.callsOf("loadBook"), std::vector<std::string>{"loadBook EXO"});
    const std::vector<std::string> first = f.initiator.callsOf("result");
    EXPECT_EQ(first, (std::vector<std::string>{"result C01|EXO.1.1", "result C01|EXO.2.1"}));

    f.initiator.calls.clear();
    f.searchText(u"God");
    EXPECT_TRUE(f.initiator.callsOf("loadBook").empty());
    EXPECT_TRUE(f.initiator.callsOf("loadChapter").empty());
    EXPECT_EQ(f.initiator.callsOf("result"), first);
    EXPECT_EQ(f.initiator.callsOf("signal").size(), 1u) << "the start-of-book signal still comes";

    // The source changed: the book is read again and its new text found.
    f.initiator.sources[String(u"EXO")] = pagetest::usfm({u"\\id EXO", u"\\c 1", u"\\p", u"\\v 1 God spoke anew"});
    f.initiator.stamps[String(u"EXO")] = String(u"b");
    f.initiator.calls.clear();
    f.initiator.results.clear();
    f.searchText(u"anew");
    EXPECT_EQ(f.initiator.callsOf("loadBook"), std::vector<std::string>{"loadBook EXO"});
    EXPECT_EQ(f.initiator.callsOf("result"), std::vector<std::string>{"result C01|EXO.1.1"});
}

TEST(SearcherPreparedTest, ABookThatCouldNotBeReadIsNotKeptAsEmpty) {
    SearchFixture f;
    // No source: loading leaves the book unread.
    auto book = f.addUnloadedBook(u"EXO", {u"\\id EXO", u"\\c 1", u"\\p", u"\\v 1 God spoke"});
    const auto lines = f.initiator.sources[String(u"EXO")];
    f.initiator.sources.clear();
    f.initiator.stamps[String(u"EXO")] = String(u"a");
    f.searchText(u"God");
    EXPECT_TRUE(f.initiator.results.empty());
    // Readable again, under the same stamp: the book is read and found.
    f.initiator.sources[String(u"EXO")] = lines;
    f.initiator.calls.clear();
    f.searchText(u"God");
    EXPECT_EQ(f.initiator.callsOf("loadBook"), std::vector<std::string>{"loadBook EXO"});
    EXPECT_EQ(f.initiator.callsOf("result"), std::vector<std::string>{"result C01|EXO.1.1"});
    EXPECT_FALSE(book->isLoaded()) << "a book read for the search is released";
}

TEST(SearcherPreparedTest, PausingStopsTheBookAndUnpausingResumesAtTheNext) {
    SearchFixture f;
    f.addBook({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 God one", u"\\v 2 God two", u"\\c 2", u"\\p", u"\\v 1 God three"});
    f.addBook({u"\\id EXO", u"\\c 1", u"\\p", u"\\v 1 God four"});
    f.initiator.stamps[String(u"GEN")] = String(u"1");
    f.initiator.stamps[String(u"EXO")] = String(u"1");
    f.searchText(u"nothing");  // the texts are made and kept
    f.initiator.calls.clear();
    f.initiator.afterCall = [&](const SearchResult* result) {
        if (result) f.searcher.setPaused(true);
    };
    f.searchText(u"God");
    EXPECT_EQ(f.initiator.callsOf("result"), (std::vector<std::string>{"result C01|GEN.1.1"}));
    EXPECT_EQ(f.initiator.callsOf("signal").size(), 2u);

    f.searcher.setPaused(false);
    f.initiator.calls.clear();
    f.initiator.afterCall = [&](const SearchResult* result) {
        if (result) f.searcher.setPaused(true);
        if (!result && f.searcher.isPaused()) f.searcher.setPaused(false);
    };
    f.searchText(u"God");
    EXPECT_EQ(f.initiator.callsOf("result"), (std::vector<std::string>{"result C01|GEN.1.1", "result C01|EXO.1.1"}));
}
