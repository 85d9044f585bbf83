// The search screens over a small publication, without a window: the entry screen hands the
// query over, the results screen runs the search in the background and adds each hit to its
// page as data, numbers the results, indexes the books, stops past the hit limit, opens a
// chosen result in the reading screen and stops the search when it goes; the range chooser
// limits the books searched; the keys insert their text; the keyboard register.
#include "../books/ManagerTestSupport.h"
#include "../support/FakeRizezivorPageDelegate.h"

#include "books/BookCollection.h"
#include "keyboards/KeyboardRegistry.h"
#include "keyboards/OnScreenKeyboard.h"
#include "search/SearchInfo.h"
#include "search/SearchRangeViewController.h"
#include "search/SearchResultsWebViewController.h"
#include "search/SearchReturn.h"
#include "search/SearchSelectViewController.h"
#include "search/SpecialCharacterCell.h"
#include "search/SpecialCharactersFlowLayout.h"
#include "common/config/keyboard/Keyboard.h"
#include "common/text/StringUtils.h"
#include "common/config/keyboard/LexicalModel.h"
#include "common/config/keyboard/LexicalModels.h"
#include "ios/SearchResultIOS.h"
#include "ios/SearchTaskIOS.h"
#include "platform/core/FakeKeyboardEngine.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/FakeWebView.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/search/SearchResult.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace searchscreens {

using common::String;

class RecordingReader : public testsupport::FakeRizezivorPageDelegate, public platform::Screen {
public:
    void gotoReference(const rizezivor::Reference& reference, bool highlight) override {
        opened.push_back(reference.getUsfmReferenceString().toUtf8() + (highlight ? " highlighted" : ""));
    }
    std::vector<std::string> opened;
};

class SearchScreensTest : public managertest::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        app::SearchInfo::resetSharedInstance();
        app::SearchResultsWebViewController::setWebViewFactory([this] {
            auto view = std::make_unique<platform::FakeWebView>();
            webView = view.get();
            return view;
        });
    }
    void TearDown() override {
        app::SearchResultsWebViewController::setWebViewFactory({});
        ManagerFixture::TearDown();
    }

    /// A collection (C01 unless named), the current one, whose books hold the given verses (chapter 1).
    void addBooks(const std::vector<std::pair<std::string, std::vector<std::string>>>& books,
                  const std::string& collectionId = "C01") {
        const String id = String::fromUtf8(collectionId);
        auto collection = library->addBookCollection(id);
        for (const auto& [bookId, verses] : books) {
            auto book = collection->addBook(String::fromUtf8(bookId));
            book->setFilename(String::fromUtf8(collectionId + "_" + bookId + ".sfm"));
            book->setGroup(bookId == "JHN" || bookId == "ROM" ? u"NT" : u"OT");
            // Named by their ids, so that a query can name a verse ("JHN 1:1").
            book->setName(String::fromUtf8(bookId));
            std::string text = testsupport::sfmBookStart(bookId) + testsupport::sfmChapterStart(1);
            for (std::size_t v = 0; v < verses.size(); ++v) text += testsupport::sfmVerse(static_cast<int>(v + 1), verses[v]);
            std::ofstream(folder / book->getFilenameForChapter(0).toUtf8(), std::ios::binary) << text;
        }
        auto app = std::make_shared<app::BookCollection>(id, context);
        app::BookCollection::loadBookCollection_bc_writer(*app, context->getDisplayWriter());
        manager().addBookCollection(app);
        manager().setCurrentBookCollection_bcId(id);
    }

    /// The entry screen on a navigation stack over a recording reading screen.
    std::shared_ptr<app::SearchSelectViewController> openEntry() {
        // Search screens of an earlier search leave first, as the reader's back button does.
        if (navigation) navigation->setViewControllers({reader}, false);
        navigation = platform::NavigationController::create(reader);
        auto entry = std::make_shared<app::SearchSelectViewController>();
        entry->mRizezivorController = reader;
        navigation->pushViewController(entry, false);
        entry->loadViewIfNeeded();
        return entry;
    }

    /// Types the query, starts the search, finishes the page load and waits for the search.
    std::shared_ptr<app::SearchResultsWebViewController> search(const char16_t* query, bool wholeWords = true) {
        auto entry = openEntry();
        entry->textChanged(query);
        entry->matchWholeWords = wholeWords;
        entry->startSearch();
        auto results = std::dynamic_pointer_cast<app::SearchResultsWebViewController>(navigation->topViewController());
        EXPECT_NE(results, nullptr);
        if (!results) return nullptr;
        webView->finishLoad();
        waitForSearch(*results);
        return results;
    }
    void waitForSearch(app::SearchResultsWebViewController& results) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            const bool running = results.getSearchTask()->isRunning();
            queue.runPending();
            if (!running && queue.runPending() == 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ADD_FAILURE() << "the search did not end";
    }
    /// The count line for that many hits, as the publication's text (or plain digits) gives it.
    String countShown(std::int64_t hits) const {
        const String format = context->getString(u"Search_Number_Found");
        return common::StringUtils::isBlank(format) ? String::number(hits)
                                : ios::SearchTaskIOS::getResultsString(static_cast<std::int32_t>(hits), format);
    }
    /// The rows handed to the page, as the JSON argument texts.
    std::vector<std::string> pageRows() const {
        std::vector<std::string> rows;
        for (const auto& call : webView->calls()) {
            if (call.functionName == u"addSearchResult") rows.push_back(call.jsonArguments.toUtf8());
        }
        return rows;
    }

    std::shared_ptr<RecordingReader> reader = std::make_shared<RecordingReader>();
    std::shared_ptr<platform::NavigationController> navigation;
    platform::FakeWebView* webView = nullptr;
};

TEST_F(SearchScreensTest, HitsArriveInBookOrderNumberedWithOneIndexRowPerBookAndOpenTheChosenVerse) {
    addBooks({{"GEN", {"living water here", "no hit"}},
              {"EXO", {"nothing", "more living water, living water"}},
              {"JHN", {"he gives living water"}}});
    auto results = search(u"living water");
    ASSERT_NE(results, nullptr);
    auto info = results->getSearchInfo();
    EXPECT_EQ(info->entryCount(), 3);
    EXPECT_EQ(info->getResultCount(), 4) << "two hits in Exodus 1:2";
    EXPECT_NE(results->countText().toUtf8().find('4'), std::string::npos) << results->countText().toUtf8();
    EXPECT_EQ(results->progressText(), u"");
    EXPECT_FALSE(results->activityShown());
    ASSERT_EQ(results->numberOfRows(), 3);
    EXPECT_EQ(info->getBook(0), std::make_pair(std::int64_t{0}, std::int64_t{1}));
    EXPECT_EQ(info->getBook(2), std::make_pair(std::int64_t{2}, std::int64_t{3}));
    const auto rows = pageRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[0].find("href=\\\"R-1\\\""), std::string::npos) << rows[0];
    EXPECT_NE(rows[2].find("href=\\\"R-3\\\""), std::string::npos) << rows[2];
    EXPECT_EQ(rows[0].find('\n'), std::string::npos);

    // A tap on the third result: the reading screen shows it, highlighted, and the search
    // screens leave the stack.
    EXPECT_EQ(results->decidePolicy({u"file:///assets/R-3"}), platform::NavigationDecision::Cancel);
    EXPECT_EQ(reader->opened, std::vector<std::string>{"C01|JHN.1.1 highlighted"});
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(SearchScreensTest, LinkDecisionsOfTheResultsPage) {
    addBooks({{"GEN", {"water"}}});
    auto results = search(u"water");
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->decidePolicy({u""}), platform::NavigationDecision::Allow);
    EXPECT_EQ(results->decidePolicy({u"file:///assets/"}), platform::NavigationDecision::Allow);
    EXPECT_EQ(results->decidePolicy({u"file:///assets/style.css"}), platform::NavigationDecision::Allow);
    // A link code that names no result pauses the search and does nothing else.
    for (const char16_t* code : {u"file:///assets/R-x", u"file:///assets/R-99", u"file:///assets/R-0"}) {
        EXPECT_EQ(results->decidePolicy({code}), platform::NavigationDecision::Cancel);
    }
    EXPECT_TRUE(reader->opened.empty());
    EXPECT_TRUE(results->isStopped());
}

TEST_F(SearchScreensTest, BookTextReachesThePageAsEscapedDataAndNoMatchSaysSo) {
    addBooks({{"GEN", {"it's <b>\\\\ \"quoted\" \u2028 water"}}});
    auto results = search(u"water");
    ASSERT_NE(results, nullptr);
    const auto rows = pageRows();
    ASSERT_EQ(rows.size(), 1u);
    const std::string& row = rows[0];
    EXPECT_EQ(row.front(), '[');
    EXPECT_NE(row.find("\\u2028"), std::string::npos) << row;
    EXPECT_NE(row.find("&lt;b&gt;"), std::string::npos) << row;
    EXPECT_NE(row.find("<b><u>water<\\/u><\\/b>"), std::string::npos) << row;

    auto none = search(u"absent");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->progressText(), context->getString(u"Search_No_Matches_Found"));
    EXPECT_NE(none->countText().toUtf8().find('0'), std::string::npos);
    EXPECT_FALSE(none->indexShown());
}

/// Hits before the last verse, that verse's text, and what the list and the count show.
struct HitLimitCase {
    int before;
    const char* last;
    std::int64_t listed;
    std::int64_t counted;
    bool limit;
};

class SearchHitLimitTest : public SearchScreensTest, public ::testing::WithParamInterface<HitLimitCase> {};

TEST_P(SearchHitLimitTest, AResultThatWouldPassTheLimitIsNotListedAndTheCountAgreesWithTheLimit) {
    const HitLimitCase& c = GetParam();
    std::string many;
    for (int i = 0; i < c.before; ++i) many += "x ";
    addBooks({{"GEN", {many}}, {"EXO", {c.last}}});
    auto results = search(u"x");
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->getSearchInfo()->entryCount(), c.listed);
    EXPECT_EQ(results->getSearchInfo()->getResultCount(), c.counted);
    EXPECT_EQ(results->countText(), countShown(c.counted));
    EXPECT_EQ(pageRows().size(), static_cast<std::size_t>(c.listed));
    EXPECT_EQ(results->limitReached(), c.limit);
    EXPECT_EQ(results->isStopped(), c.limit);
    // The screen says that the search stopped at its limit, also once the search call returned.
    EXPECT_EQ(results->progressText(),
              c.limit ? ios::SearchTaskIOS::getResultsString(5000, app::SearchResultsWebViewController::LimitReachedFormat)
                      : String(u""));
    EXPECT_FALSE(results->activityShown());
}

INSTANTIATE_TEST_SUITE_P(SearchScreens, SearchHitLimitTest,
                         ::testing::Values(
                             // Exactly the limit: nothing is left out, nothing said of a limit.
                             HitLimitCase{4999, "x", 2, 5000, false},
                             // The one hit past it: "Found: 5001" beside a limit of 5000 before.
                             HitLimitCase{5000, "x", 1, 5000, true},
                             // A verse whose three hits would pass it.
                             HitLimitCase{4998, "x x x", 1, 4998, true}));

TEST_F(SearchScreensTest, AFirstResultPastTheHitLimitIsListedWholeAndTheStopSaysItsHits) {
    std::string many;
    for (int i = 0; i < 5001; ++i) many += "x ";
    addBooks({{"GEN", {many, "x again"}}, {"EXO", {"x"}}});
    auto results = search(u"x");
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->getSearchInfo()->entryCount(), 1);
    EXPECT_EQ(results->getSearchInfo()->getResultCount(), 5001);
    EXPECT_TRUE(results->isStopped());
    EXPECT_EQ(pageRows().size(), 1u);
    EXPECT_TRUE(results->limitReached());
    EXPECT_EQ(results->progressText(),
              ios::SearchTaskIOS::getResultsString(5001, app::SearchResultsWebViewController::LimitPassedFormat));
}

TEST_F(SearchScreensTest, AVerseTheQueryNamesIsCountedAsTheHitItLists) {
    // "JHN 1:1" names a verse (the books' names are their ids here): one result without marks.
    addBooks({{"GEN", {"water"}}, {"JHN", {"he gives living water", "more"}}});
    auto results = search(u"JHN 1:1");
    ASSERT_NE(results, nullptr);
    auto info = results->getSearchInfo();
    ASSERT_EQ(info->entryCount(), 1);
    EXPECT_EQ(info->getSearchResult(0)->getReference().getUsfmReferenceString(), u"C01|JHN.1.1");
    EXPECT_EQ(info->getResultCount(), 1);
    EXPECT_EQ(results->countText(), countShown(1));
}

TEST_F(SearchScreensTest, AHitOfAnotherCollectionIsListedByItsOwnBookWithoutAnIndexRow) {
    // The library searches another collection when the current one has no text: its hits name
    // books the current collection may lack.
    addBooks({{"GEN", {"water"}}});
    auto other = library->addBookCollection(u"C02");
    other->addBook(u"MRK")->setName(u"Mark");
    auto results = search(u"water");
    ASSERT_NE(results, nullptr);
    rizezivor::Reference reference(u"MRK", 1, u"1");
    reference.setBookCollectionId(u"C02");
    results->onSearchResult(rizezivor::SearchResult(reference, u"living <b><u>water</u></b>"));
    auto info = results->getSearchInfo();
    ASSERT_EQ(info->entryCount(), 2);
    EXPECT_EQ(info->getSearchResult(1)->getBookName(), u"Mark");
    EXPECT_EQ(info->getResultCount(), 2);
    ASSERT_EQ(results->numberOfRows(), 1) << "only Genesis has a row";
    EXPECT_EQ(info->getBook(0), std::make_pair(std::int64_t{0}, std::int64_t{1}));
    EXPECT_EQ(pageRows().size(), 2u);
}

TEST_F(SearchScreensTest, TheRangeChooserLimitsTheSearchToTheNewTestament) {
    addBooks({{"GEN", {"living water"}}, {"JHN", {"living water"}}, {"ROM", {"water"}}});
    auto entry = openEntry();
    auto range = std::make_shared<app::SearchRangeViewController>();
    range->searchSelectController = entry;
    range->loadViewIfNeeded();
    ASSERT_EQ(range->tableData.size(), 3u);
    EXPECT_EQ(range->tableData[0], u"Whole Bible");
    range->rowPicked(2);
    EXPECT_EQ(entry->rangeButtonText(), range->tableData[2]);
    EXPECT_EQ(context->searchRange, range->tableData[2]);
    EXPECT_EQ(context->searchGroup, u"NT");
    auto results = search(u"water");
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->getSearchInfo()->entryCount(), 2);
    EXPECT_EQ(results->getSearchInfo()->getBook(0).first, 1) << "John, the second book";
    range->rowPicked(0);
    EXPECT_EQ(context->searchGroup, u"");
    EXPECT_EQ(search(u"water")->getSearchInfo()->entryCount(), 3);
}

TEST_F(SearchScreensTest, LeavingTheResultsStopsTheSearchAndResetsTheState) {
    addBooks({{"GEN", {"water"}}, {"EXO", {"water"}}});
    auto entry = openEntry();
    entry->textChanged(u"water");
    entry->startSearch();
    auto results = std::dynamic_pointer_cast<app::SearchResultsWebViewController>(navigation->topViewController());
    ASSERT_NE(results, nullptr);
    webView->finishLoad();
    navigation->popViewController(false);
    EXPECT_TRUE(results->isStopped());
    EXPECT_FALSE(results->getSearchTask()->isRunning()) << "the search is stopped, not left to run on";
    queue.runPending();
    EXPECT_EQ(results->getSearchInfo()->entryCount(), 0);
    EXPECT_EQ(results->getSearchInfo()->searchString(), u"");
    EXPECT_TRUE(pageRows().empty() || pageRows().size() <= 2u);
}

// A search the reading screen keeps for a return: a hit opened leaves the results with their
// page and state; the chapter of the hit offers them back; the same query gives them back at once
// (its search is not run again), from an entry screen opened on it; a hit the page answers after
// the results were left opens nothing; another query lets them go and searches anew, with a state
// of its own.
TEST_F(SearchScreensTest, AKeptSearchIsGivenBackForItsHitsChapterAndItsQueryUntilAnotherReplacesIt) {
    addBooks({{"GEN", {"water here", "no"}}, {"JHN", {"he gives water", "water again"}}});
    auto kept = std::make_shared<app::SearchReturn>();
    auto entry = openEntry();
    entry->searchReturn = kept;
    entry->textChanged(u"water");
    entry->startSearch();
    auto results = std::dynamic_pointer_cast<app::SearchResultsWebViewController>(navigation->topViewController());
    ASSERT_NE(results, nullptr);
    webView->finishLoad();
    waitForSearch(*results);
    EXPECT_NE(app::SearchInfo::sharedInstance(), results->getSearchInfo()) << "the next search screens get a state of their own";
    EXPECT_EQ(results->decidePolicy({u"file:///assets/R-2"}), platform::NavigationDecision::Cancel);
    EXPECT_EQ(reader->opened, std::vector<std::string>{"C01|JHN.1.1 highlighted"});
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(results->isStopped());
    EXPECT_EQ(results->getSearchInfo()->entryCount(), 3) << "left with its results";
    EXPECT_EQ(results->getSearchInfo()->searchString(), u"water");
    EXPECT_EQ(kept->resultsFromHit(u"C01", u"JHN", 1), results);
    EXPECT_EQ(kept->resultsFromHit(u"", u"JHN", 1), results);
    EXPECT_EQ(kept->resultsFromHit(u"C01", u"JHN", 2), nullptr) << "another chapter";
    EXPECT_EQ(kept->resultsFromHit(u"C01", u"GEN", 1), nullptr);

    // Opened again on the last query: its Return gives the same results back, not a new search.
    auto again = std::make_shared<app::SearchSelectViewController>();
    again->mRizezivorController = reader;
    again->searchReturn = kept;
    ASSERT_TRUE(kept->lastQuery());
    again->reopen(*kept->lastQuery());
    navigation->pushViewController(again, false);
    again->loadViewIfNeeded();
    EXPECT_EQ(again->fieldText, u"water");
    EXPECT_TRUE(again->matchWholeWords) << "the options of the last query, not the publication's defaults";
    EXPECT_TRUE(again->searchButtonEnabled());
    const std::size_t calls = webView->calls().size();
    again->startSearch();
    EXPECT_EQ(navigation->topViewController(), results);
    EXPECT_EQ(webView->calls().size(), calls) << "the page is the one left";
    // Back to the entry: still kept; a late answer of its page to a hit opens nothing.
    navigation->popViewController(false);
    EXPECT_EQ(results->getSearchInfo()->entryCount(), 3);
    EXPECT_EQ(results->decidePolicy({u"file:///assets/R-1"}), platform::NavigationDecision::Cancel);
    EXPECT_EQ(reader->opened.size(), 1u) << "a hit chosen after its results were left";

    // Another query: the kept results go, and the new search has its own state and query.
    std::weak_ptr<app::SearchResultsWebViewController> gone = results;
    results.reset();
    again->textChanged(u"again");
    again->startSearch();
    EXPECT_TRUE(gone.expired()) << "the kept results are let go before the next search starts";
    auto next = std::dynamic_pointer_cast<app::SearchResultsWebViewController>(navigation->topViewController());
    ASSERT_NE(next, nullptr);
    webView->finishLoad();
    waitForSearch(*next);
    EXPECT_EQ(next->getSearchInfo()->searchString(), u"again");
    EXPECT_EQ(next->getSearchInfo()->entryCount(), 1);
    EXPECT_EQ(kept->resultsFor(*kept->lastQuery()), next);
}

// The kept results are of the collection they searched: once the reader reads another one, the
// same query searches that one, instead of giving back the other's hits; back in the first, its
// query searches it anew too, as the kept search is let go with the second's.
TEST_F(SearchScreensTest, AKeptSearchIsGivenBackOnlyInTheCollectionItSearched) {
    addBooks({{"GEN", {"water in the first"}}});
    addBooks({{"GEN", {"no hit"}}, {"JHN", {"water in the second", "water again"}}}, "C02");
    auto kept = std::make_shared<app::SearchReturn>();
    const auto searchKept = [&](const char16_t* collectionId) {
        manager().setCurrentBookCollection_bcId(collectionId);
        auto entry = openEntry();
        entry->searchReturn = kept;
        if (kept->lastQuery()) entry->reopen(*kept->lastQuery());
        entry->textChanged(u"water");
        entry->startSearch();
        auto results = std::dynamic_pointer_cast<app::SearchResultsWebViewController>(navigation->topViewController());
        if (results && !results->getSearchInfo()->searchComplete) {
            webView->finishLoad();
            waitForSearch(*results);
        }
        return results;
    };
    const struct {
        const char16_t* collection;
        std::vector<std::string> hits;
    } cases[] = {
        {u"C01", {"C01|GEN.1.1"}},
        {u"C02", {"C02|JHN.1.1", "C02|JHN.1.2"}},
        {u"C01", {"C01|GEN.1.1"}},
    };
    std::shared_ptr<app::SearchResultsWebViewController> before;
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.collection).toUtf8());
        auto results = searchKept(c.collection);
        ASSERT_NE(results, nullptr);
        EXPECT_NE(results.get(), before.get()) << "a search of its own";
        std::vector<std::string> hits;
        const auto info = results->getSearchInfo();
        for (std::int64_t i = 0; i < info->entryCount(); ++i) {
            hits.push_back(info->getSearchResult(i)->getReference().getUsfmReferenceString().toUtf8());
        }
        EXPECT_EQ(hits, c.hits);
        before = results;
    }
    // In the collection it searched, the same query still gives it back.
    EXPECT_EQ(searchKept(u"C01").get(), before.get());
}

// Escape in the query field goes back also once the field holds text, as from every screen.
TEST_F(SearchScreensTest, EscapeInTheQueryFieldGoesBackWithTextInIt) {
    addBooks({{"GEN", {"water"}}});
    auto entry = openEntry();
    entry->textChanged(u"love");
    ASSERT_EQ(navigation->topViewController(), entry);
    entry->escapePressed();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(navigation->topViewController(), reader);
}

TEST_F(SearchScreensTest, EntryScreenValidatesAndHandsTheQueryOverUnchanged) {
    addBooks({{"GEN", {"love"}}});
    auto entry = openEntry();
    EXPECT_FALSE(entry->searchButtonEnabled());
    entry->textChanged(u" love ");
    EXPECT_TRUE(entry->searchButtonEnabled());
    EXPECT_EQ(entry->queryText(), u" love ") << "the system field's text goes as typed";
    entry->textChanged(u"");
    EXPECT_FALSE(entry->searchButtonEnabled());
    entry->textChanged(u"love");
    entry->matchAccents = false;
    entry->startSearch();
    auto info = entry->getSearchInfo();
    EXPECT_EQ(info->searchString(), u"love") << "no character is lost";
    EXPECT_FALSE(info->matchAccents());
}

TEST(SearchKeysTest, KeyGridAndInsertionAtTheCursor) {
    app::SpecialCharactersFlowLayout layout({{u"a", u"b", u"c"}, {u"d"}});
    const std::vector<app::SpecialCharactersFlowLayout::Frame> expected = {
        {0, 0, 35, 35}, {35, 0, 35, 35}, {70, 0, 35, 35}, {0, 35, 35, 35}};
    EXPECT_EQ(layout.layoutAttributesForElements(), expected);
    EXPECT_EQ(layout.collectionViewContentSize(), std::make_pair(105.0, 70.0));
    EXPECT_EQ(app::SpecialCharactersFlowLayout({}).collectionViewContentSize(), std::make_pair(0.0, 0.0));

    struct Case {
        const char16_t* text;
        int start, end;
        const char16_t* key;
        const char16_t* result;
        int cursor;
    };
    const Case cases[] = {
        {u"", 0, 0, u"\u00E9", u"\u00E9", 1},
        {u"cafe", 3, 4, u"\u00E9", u"caf\u00E9", 4},
        {u"ab", 1, 1, u"\u0301", u"a\u0301b", 2},
        {u"ab", 9, 9, u"x", u"abx", 3},
        {u"ab", 1, 1, u"", u"ab", 1},
    };
    for (const Case& c : cases) {
        const auto edit = app::SpecialCharacterCell::insert(c.text, c.start, c.end, c.key);
        EXPECT_EQ(edit.text, c.result) << String(c.text).toUtf8();
        EXPECT_EQ(edit.cursor, c.cursor) << String(c.text).toUtf8();
    }
}

TEST(SearchIndexTest, IndexSizeFollowsItsRowsAndLeavesRoomInTheView) {
    using Screen = app::SearchResultsWebViewController;
    EXPECT_EQ(Screen::indexSize({42.7}, 1, 700), std::make_pair(43.0, 36.0));
    EXPECT_EQ(Screen::indexSize(std::vector<double>(40, 20), 40, 700), std::make_pair(21.0, 600.0));
    EXPECT_EQ(Screen::indexSize({20}, 1, 80), std::make_pair(21.0, 0.0)) << "never negative";
}

TEST_F(SearchScreensTest, KeyboardRegisterInstallsPackagesFromThePublicationOnly) {
    platform::FakeKeyboardEngine engine;
    platform::KeyboardEngine::setShared(&engine);
    auto& config = library->getConfig();
    config.getKeyboards().add(u"tpi.kmp")->put(common::Keyboard::KEYBOARD_ID, u"kb");
    config.getKeyboards().get(0)->put(common::Keyboard::LANGUAGE_ID, u"TPI");
    config.getKeyboards().add(u"../../outside.kmp")->put(common::Keyboard::KEYBOARD_ID, u"kb");
    config.getKeyboards().get(1)->put(common::Keyboard::LANGUAGE_ID, u"en");
    app::KeyboardRegistry registry;
    registry.initialize(config, u"/pub");
    registry.initialize(config, u"/pub");
    ASSERT_EQ(registry.getKeyboards().size(), 2u);
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"installKeyboard kb tpi /pub/cloud/tpi.kmp",
                                                      "installKeyboard kb tpi /pub/cloud/tpi.kmp"}))
        << "the name that leads out of the folder installs nothing";
    EXPECT_EQ(registry.getKeyboardById(u"kb"), registry.getKeyboards()[0]);
    EXPECT_EQ(registry.getKeyboardById(u"KB"), nullptr);
    engine.calls.clear();
    EXPECT_TRUE(registry.getKeyboards()[0]->setActive());
    EXPECT_EQ(engine.calls, std::vector<std::string>{"setKeyboard kb tpi"});
    platform::KeyboardEngine::setShared(nullptr);
    EXPECT_FALSE(registry.getKeyboards()[0]->setActive()) << "the desktop has no such engine";
}

}  // namespace searchscreens
