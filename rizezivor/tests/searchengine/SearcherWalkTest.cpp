// How the searcher walks a collection: references first, books loaded on demand and released,
// the order of its calls, the pieces of text it skips, chapters given as HTML and pausing.
#include "SearchEngineSupport.h"

#include "rizezivor/library/Chapter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using common::String;
using namespace rizezivor;
using namespace rizezivor::searchtest;

namespace {

const std::string kMarkStart = "<b><u>";

/// John 3 with verses 16 to 18 and a section heading.
void addJohn(SearchFixture& f) {
    auto book = f.addBook({u"\\id JHN", u"\\h John", u"\\c 3", u"\\s God loves the world", u"\\p",
                           u"\\v 16 For God so loved the world.", u"\\v 17 For God did not send his Son.",
                           u"\\v 18 He who believes is not judged."});
    book->setName(u"John");
}

} // namespace

TEST(SearcherWalkTest, ANamedVerseIsReportedFirstWithItsTextAlone) {
    SearchFixture f;
    addJohn(f);
    auto params = f.searchText(u"John 3:16");
    ASSERT_FALSE(f.initiator.results.empty());
    const auto& first = *f.initiator.results[0];
    EXPECT_EQ(first.getReference().getUsfmReferenceString(), u"C01|JHN.3.16");
    EXPECT_EQ(first.getContext(), u"For God so loved the world.");
    // The reference result comes before the first start-of-book signal, and counts one match.
    const auto firstResult = std::find(f.initiator.calls.begin(), f.initiator.calls.end(), "result C01|JHN.3.16");
    const auto firstSignal = std::find(f.initiator.calls.begin(), f.initiator.calls.end(), "signal");
    EXPECT_LT(firstResult, firstSignal);
    EXPECT_EQ(params->getNumMatches(), 1);
}

TEST(SearcherWalkTest, ReferenceFormsTable) {
    struct Case {
        const char16_t* query;
        std::vector<std::string> references;  // the reference results, in order
        std::string firstContext;
    };
    const std::vector<Case> cases = {
        // A range keeps its verses; the context is the first verse only.
        {u"John 3:16-18", {"C01|JHN.3.16-18"}, "For God so loved the world."},
        // No verse: the chapter's first verse.
        {u"John 3", {"C01|JHN.3.16"}, "For God so loved the world."},
        // A verse or a chapter the book lacks gives nothing.
        {u"John 3:40", {}, ""},
        {u"John 9:1", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.query).toUtf8());
        SearchFixture f;
        addJohn(f);
        // The text search afterwards finds nothing for these queries as text.
        f.search(c.query, u"(zzzz)", false);
        std::vector<std::string> references;
        for (const auto& result : f.initiator.results) {
            references.push_back(result->getReference().getUsfmReferenceString().toUtf8());
        }
        EXPECT_EQ(references, c.references);
        if (!c.references.empty()) {
            EXPECT_EQ(f.initiator.results[0]->getContext().toUtf8(), c.firstContext);
        }
    }
}

TEST(SearcherWalkTest, BooksAreLoadedOnDemandReleasedAfterAndCalledInOrder) {
    SearchFixture f;
    auto loaded = f.addBook({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 In the beginning God"});
    auto unloaded = f.addUnloadedBook(u"EXO", {u"\\id EXO", u"\\c 1", u"\\p", u"\\v 1 God spoke", u"\\c 2",
                                               u"\\p", u"\\v 1 nothing", u"\\v 2 God again"});
    f.searchText(u"God");
    const std::vector<std::string> expected = {
        "writer",        "signal", "loadChapter GEN 1", "result C01|GEN.1.1", "signal", "loadBook EXO",
        "loadChapter EXO 1", "result C01|EXO.1.1", "loadChapter EXO 2", "result C01|EXO.2.2",
    };
    EXPECT_EQ(f.initiator.calls, expected);
    // The book loaded for the search is released again; the one loaded before stays.
    EXPECT_TRUE(loaded->isLoaded());
    EXPECT_FALSE(unloaded->isLoaded());
}

TEST(SearcherWalkTest, ABookGroupLimitsTheWalkButNotTheNamedReferences) {
    SearchFixture f;
    auto genesis = f.addBook({u"\\id GEN", u"\\h Genesis", u"\\c 1", u"\\p", u"\\v 1 God made light"});
    genesis->setGroup(u"OT");
    genesis->setName(u"Genesis");
    f.addUnloadedBook(u"EXO", {u"\\id EXO", u"\\c 1", u"\\p", u"\\v 1 God spoke"})->setGroup(u"OT");
    f.addBook({u"\\id JHN", u"\\h John", u"\\c 3", u"\\p", u"\\v 16 For God so loved"})->setGroup(u"NT");
    f.searcher.setBookGroup(u"NT");
    f.searchText(u"God");
    EXPECT_EQ(f.initiator.callsOf("result"), std::vector<std::string>{"result C01|JHN.3.16"});
    EXPECT_EQ(f.initiator.callsOf("loadBook"), std::vector<std::string>{}) << "books outside the range are not read";
    EXPECT_EQ(f.initiator.callsOf("signal").size(), 1u);
    // A verse the query names is reported whatever its group.
    f.initiator.calls.clear();
    f.initiator.results.clear();
    f.search(u"Genesis 1:1", u"(Genesis 1:1)", false);
    EXPECT_EQ(f.initiator.callsOf("result"), std::vector<std::string>{"result C01|GEN.1.1"});
    // The empty group walks every book again.
    f.initiator.calls.clear();
    f.searcher.setBookGroup(u"");
    f.searchText(u"God");
    EXPECT_EQ(f.initiator.callsOf("result").size(), 3u);
}

TEST(SearcherWalkTest, HeadingsAndCommentsNeverGiveResultsAndTextBeforeTheFirstVerseHasNoVerse) {
    SearchFixture f;
    f.addBook({u"\\id GEN", u"\\c 1", u"\\s Light heading", u"\\rem Light comment", u"\\p Light before verses",
               u"\\v 1 Light in the verse"});
    f.searchText(u"Light");
    std::vector<std::string> references;
    for (const auto& result : f.initiator.results) {
        references.push_back(result->getReference().getUsfmReferenceString().toUtf8());
    }
    EXPECT_EQ(references, (std::vector<std::string>{"C01|GEN.1", "C01|GEN.1.1"}));
    EXPECT_EQ(f.contexts()[0], kMarkStart + "Light</u></b> before verses");
}

TEST(SearcherWalkTest, EveryHitIsInAChapterItsNumberOpens) {
    // A "\\c 0" chapter stands in the chapter list, but chapter 0 is the introduction's place:
    // a hit there could never be opened. With and without an introduction.
    for (const bool introduction : {false, true}) {
        SCOPED_TRACE(introduction ? "with an introduction" : "without an introduction");
        SearchFixture f;
        auto book = introduction ? f.addBook({u"\\id GEN", u"\\ip water of the introduction", u"\\c 0", u"\\p",
                                              u"\\v 1 water of chapter zero", u"\\c 1", u"\\p",
                                              u"\\v 1 water of chapter one"})
                                 : f.addBook({u"\\id GEN", u"\\c 0", u"\\p", u"\\v 1 water of chapter zero",
                                              u"\\c 1", u"\\p", u"\\v 1 water of chapter one"});
        f.searchText(u"water");
        ASSERT_FALSE(f.initiator.results.empty());
        for (const auto& result : f.initiator.results) {
            const Reference& reference = result->getReference();
            SCOPED_TRACE(reference.getUsfmReferenceString().toUtf8());
            auto chapter = book->getChapter(reference.getChapterNumber());
            ASSERT_NE(chapter, nullptr);
            EXPECT_NE(result->getContext().toUtf8().find("chapter one"), std::string::npos);
        }
    }
}

TEST(SearcherWalkTest, InlineMarkupIsRemovedBeforeMatching) {
    SearchFixture f;
    f.addBook({u"\\id GEN", u"\\c 1", u"\\p",
               u"\\v 1 the \\add good\\add* news\\f + \\ft good footnote\\f* and good news"});
    f.searchText(u"good news");
    ASSERT_EQ(f.initiator.results.size(), 1u);
    EXPECT_EQ(f.contexts()[0], "the " + kMarkStart + "good news</u></b> and " + kMarkStart + "good news</u></b>");
}

TEST(SearcherWalkTest, ChapterGivenAsHtmlIsSearchedFromAfterTheHead) {
    SearchFixture f;
    auto book = f.addBook({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 unused"});
    book->getChapter(1)->setContentHtml(String(
        u"<html><head><title>grace</title></head><body><p class=\"x\">by grace</p>"
        u"<p data-X='1'>grace kept</p></body></html>"));
    f.searchText(u"grace");
    ASSERT_EQ(f.initiator.results.size(), 1u);
    EXPECT_EQ(f.initiator.results[0]->getReference().getUsfmReferenceString(), u"C01|GEN.1");
    // Simple tags go; a tag with a single-quoted attribute stays; nothing of the head is left.
    EXPECT_EQ(f.contexts()[0], "by " + kMarkStart + "grace</u></b><p data-X='1'>" + kMarkStart + "grace</u></b> kept");
}

TEST(SearcherWalkTest, APatternThatDoesNotCompileGivesNoCallbackAtAll) {
    SearchFixture f;
    addJohn(f);
    for (const char16_t* pattern : {u"(", u"(a", u"[z-a]", u""}) {
        SCOPED_TRACE(String(pattern).toUtf8());
        f.initiator.calls.clear();
        f.search(u"(", pattern, false);
        EXPECT_TRUE(f.initiator.calls.empty());
    }
}

TEST(SearcherWalkTest, APatternPastItsTimeLimitEndsTheSearch) {
    SearchFixture f;
    const std::u16string line = u"\\v 1 " + std::u16string(40, u'a') + u"!";
    f.addBook({u"\\id GEN", u"\\c 1", u"\\p", line.c_str()});
    f.addBook({u"\\id EXO", u"\\c 1", u"\\p", u"\\v 1 b"});
    // Exponential backtracking on a run of "a" without a following "b".
    f.search(u"x", u"((a|aa)+)+b", false);
    EXPECT_TRUE(f.initiator.results.empty());
    // The search stopped in the first book.
    EXPECT_EQ(f.initiator.callsOf("signal").size(), 1u);
}

TEST(SearcherWalkTest, PausedBeforeTheStartStillGivesReferencesAndEveryBookSignal) {
    SearchFixture f;
    addJohn(f);
    f.addUnloadedBook(u"EXO", {u"\\id EXO", u"\\c 1", u"\\p", u"\\v 1 John 3 again"});
    f.searcher.setPaused(true);
    f.searchText(u"John 3");
    EXPECT_EQ(f.initiator.callsOf("result"), (std::vector<std::string>{"result C01|JHN.3.16"}));
    EXPECT_EQ(f.initiator.callsOf("signal").size(), 2u);
    EXPECT_TRUE(f.initiator.callsOf("loadChapter EXO").empty());
    // The flag stays set after the search.
    EXPECT_TRUE(f.searcher.isPaused());
}

TEST(SearcherWalkTest, PausingStopsTheCurrentChapterAfterTheElementInHand) {
    SearchFixture f;
    f.addBook({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 God one", u"\\v 2 God two", u"\\c 2", u"\\p",
               u"\\v 1 God three"});
    f.addBook({u"\\id EXO", u"\\c 1", u"\\p", u"\\v 1 God four"});
    f.initiator.afterCall = [&](const SearchResult* result) {
        if (result) f.searcher.setPaused(true);
    };
    f.searchText(u"God");
    EXPECT_EQ(f.initiator.callsOf("result"), (std::vector<std::string>{"result C01|GEN.1.1"}));
    EXPECT_EQ(f.initiator.callsOf("signal").size(), 2u);
    EXPECT_EQ(f.initiator.callsOf("loadChapter"), (std::vector<std::string>{"loadChapter GEN 1"}));
}

TEST(SearcherWalkTest, UnpausingResumesAtTheNextBook) {
    SearchFixture f;
    f.addBook({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 God one", u"\\c 2", u"\\p", u"\\v 1 God two"});
    f.addBook({u"\\id EXO", u"\\c 1", u"\\p", u"\\v 1 God three"});
    f.initiator.afterCall = [&](const SearchResult* result) {
        if (result) f.searcher.setPaused(true);
        if (!result && f.searcher.isPaused()) f.searcher.setPaused(false);
    };
    f.searchText(u"God");
    // GEN 2 is skipped for good; EXO is searched again.
    EXPECT_EQ(f.initiator.callsOf("result"),
              (std::vector<std::string>{"result C01|GEN.1.1", "result C01|EXO.1.1"}));
}

TEST(SearcherWalkTest, NoLibraryOrNoParametersOrNoSearchableCollection) {
    SearchFixture f;
    RizezivorSearcher withoutLibrary(f.initiator);
    withoutLibrary.search();
    EXPECT_TRUE(f.initiator.calls.empty());
    // Library without parameters.
    f.searcher.search();
    EXPECT_TRUE(f.initiator.calls.empty());
    // No book with text: the pattern compiles and the writer is asked for, nothing else.
    f.searchText(u"God");
    EXPECT_EQ(f.initiator.calls, (std::vector<std::string>{"writer"}));
}
