// Running searches through the task: on the calling thread, on the task's own thread with hits
// posted to the main queue, and stopping or dropping a task while it searches.
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include "common/config/SearchParameters.h"
#include "ios/OnIOSSearch.h"
#include "ios/SearchTaskIOS.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/search/SearchResult.h"
#include "rizezivor/search/SearchResults.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using common::String;
using ios::SearchTaskIOS;
using namespace std::chrono_literals;

namespace {

class Listener : public ios::OnIOSSearch {
public:
    void onSearchResult(const rizezivor::SearchResult& result) override {
        references.push_back(result.getReference().getUsfmReferenceString().toUtf8());
        contexts.push_back(result.getContext().toUtf8());
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> references;
    std::vector<std::string> contexts;
    std::vector<std::thread::id> threads;
};

class SearchTaskRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        mQueue = std::make_unique<platform::ManualMainQueue>();
        platform::setMainQueue(mQueue.get());
        mPage.addBook(rizezivor::pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 In the beginning (God) created.",
                                                u"\\v 2 The earth was formless; God moved.", u"\\c 2", u"\\p",
                                                u"\\v 1 godly words"}));
    }
    void TearDown() override {
        mTask.reset();
        mQueue->runPending();
        platform::setMainQueue(nullptr);
    }

    SearchTaskIOS& task() {
        if (!mTask) mTask = std::make_unique<SearchTaskIOS>(mPage.library, nullptr, nullptr, mListener);
        return *mTask;
    }

    /// 60 books of 200 verses that each hold "light" once: a search that takes a while.
    void addManyBooks() {
        for (int b = 0; b < 60; ++b) {
            const std::u16string id = {u'X', static_cast<char16_t>(u'A' + b % 26), static_cast<char16_t>(u'A' + b / 26)};
            common::StringList lines = {String(u"\\id " + id), String(u"\\c 1"), String(u"\\p")};
            for (int v = 1; v <= 200; ++v) {
                lines.emplace_back(u"\\v " + String::number(v).str() + u" and God said, let there be light.");
            }
            mPage.addBook(lines);
        }
    }

    /// Runs the main queue until the background search has finished; false when it did not in time.
    bool runUntilFinished(bool& finished) {
        for (int i = 0; i < 200 && !finished; ++i) mQueue->waitAndRun(50ms);
        return finished;
    }

    rizezivor::pagetest::PageFixture mPage = rizezivor::pagetest::PageFixture::make();
    std::unique_ptr<platform::ManualMainQueue> mQueue;
    std::shared_ptr<Listener> mListener = std::make_shared<Listener>();
    std::unique_ptr<SearchTaskIOS> mTask;
};

} // namespace

TEST_F(SearchTaskRunTest, SearchOnTheCallingThreadReportsEachHitDuringTheCall) {
    EXPECT_TRUE(task().startSearch(u"  god ", false, false));
    EXPECT_EQ(mListener->references, (std::vector<std::string>{"C01|GEN.1.1", "C01|GEN.1.2", "C01|GEN.2.1"}));
    EXPECT_EQ(mListener->contexts[2], "<b><u>god</u></b>ly words");
    for (const auto& thread : mListener->threads) EXPECT_EQ(thread, std::this_thread::get_id());
    // The library keeps the parameters (with the count) and a fresh result list.
    ASSERT_TRUE(mPage.library->getSearchParams());
    EXPECT_EQ(mPage.library->getSearchParams()->getNumMatches(), 3);
    ASSERT_TRUE(mPage.library->getSearchResults());
    EXPECT_TRUE(mPage.library->getSearchResults()->isEmpty());
}

TEST_F(SearchTaskRunTest, WholeWordsAndTheQueryTakenLiterally) {
    task().startSearch(u"god", true, false);
    EXPECT_EQ(mListener->references, (std::vector<std::string>{"C01|GEN.1.1", "C01|GEN.1.2"}));
    // A parenthesis is a character of the query: the marks stay on the hit, nothing is lost.
    mListener->references.clear();
    mListener->contexts.clear();
    task().startSearch(u"(God)", true, false);
    EXPECT_EQ(mListener->contexts, (std::vector<std::string>{"In the beginning <b><u>(God)</u></b> created."}));
}

TEST_F(SearchTaskRunTest, RegularExpressionQueries) {
    task().setRegularExpression(true);
    task().startSearch(u"g(o)d", true, false);
    // The query's own group sits between the boundary groups; the marks still hold the whole hit.
    EXPECT_EQ(mListener->contexts,
              (std::vector<std::string>{"In the beginning (<b><u>God</u></b>) created.",
                                        "The earth was formless; <b><u>God</u></b> moved."}));
    // A query that does not compile searches nothing and still answers true.
    mListener->contexts.clear();
    EXPECT_TRUE(task().startSearch(u"(God", false, false));
    EXPECT_TRUE(mListener->contexts.empty());
}

TEST_F(SearchTaskRunTest, WithAccentsIgnoredTheQueryIsFoldedAsTheText) {
    // Three spellings of one word: precomposed, with a combining accent, and plain.
    mPage.addBook(rizezivor::pagetest::usfm({u"\\id EXO", u"\\c 1", u"\\p", u"\\v 1 un caf\u00E9 noir",
                                            u"\\v 2 un cafe\u0301 cr\u00E8me", u"\\v 3 un cafe"}));
    struct Case {
        const char16_t* query;
        bool wholeWords;
        bool matchAccents;
        std::vector<std::string> references;
    };
    const std::vector<Case> cases = {
        {u"caf\u00E9", false, false, {"C01|EXO.1.1", "C01|EXO.1.2", "C01|EXO.1.3"}},
        {u"caf\u00E9", true, false, {"C01|EXO.1.1", "C01|EXO.1.2", "C01|EXO.1.3"}},
        {u"cafe\u0301", true, false, {"C01|EXO.1.1", "C01|EXO.1.2", "C01|EXO.1.3"}},
        {u"cafe", true, false, {"C01|EXO.1.1", "C01|EXO.1.2", "C01|EXO.1.3"}},
        {u"cr\u00E8me", true, false, {"C01|EXO.1.2"}},
        // Matching accents leaves query and text alone.
        {u"caf\u00E9", true, true, {"C01|EXO.1.1"}},
        {u"cafe", true, true, {"C01|EXO.1.3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.query).toUtf8() + (c.matchAccents ? " matching accents" : ""));
        mListener->references.clear();
        mListener->contexts.clear();
        task().startSearch(c.query, c.wholeWords, c.matchAccents);
        EXPECT_EQ(mListener->references, c.references);
    }
    // The context shows the folded text, the hit marked.
    mListener->contexts.clear();
    task().startSearch(u"caf\u00E9 noir", false, false);
    EXPECT_EQ(mListener->contexts, (std::vector<std::string>{"un <b><u>cafe noir</u></b>"}));
}

TEST_F(SearchTaskRunTest, BlankQueriesSearchNothing) {
    for (const char16_t* query : {u"", u"   ", u"\t\n "}) {
        EXPECT_TRUE(task().startSearch(query, false, false));
    }
    EXPECT_TRUE(mListener->references.empty());
    EXPECT_FALSE(mPage.library->getSearchParams());
}

TEST_F(SearchTaskRunTest, TheStartOfBookSignalNeverReachesTheListener) {
    task().onFoundResult(nullptr);
    EXPECT_TRUE(mListener->references.empty());
    task().onFoundResult(std::make_shared<rizezivor::SearchResult>(rizezivor::Reference(u"GEN", 1, u"1"), u"x"));
    EXPECT_EQ(mListener->references.size(), 1u);
}

TEST_F(SearchTaskRunTest, BackgroundSearchPostsHitsThenTheEndToTheMainQueue) {
    bool finished = false;
    task().startSearchInBackground(u"god", false, false, [&] { finished = true; });
    ASSERT_TRUE(runUntilFinished(finished));
    EXPECT_FALSE(task().isRunning());
    EXPECT_EQ(mListener->references, (std::vector<std::string>{"C01|GEN.1.1", "C01|GEN.1.2", "C01|GEN.2.1"}));
    // Delivered on the main thread (the thread that runs the queue).
    for (const auto& thread : mListener->threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(SearchTaskRunTest, HitsNotYetShownAreDroppedWhenTheListenerOrTheTaskIsGone) {
    bool finished = false;
    task().startSearchInBackground(u"god", false, false, [&] { finished = true; });
    // Wait for the thread without running the queue: its hits wait there.
    for (int i = 0; i < 400 && task().isRunning(); ++i) std::this_thread::sleep_for(5ms);
    ASSERT_FALSE(task().isRunning());
    std::weak_ptr<Listener> watch = mListener;
    mListener.reset();
    EXPECT_TRUE(watch.expired());
    mQueue->runPending();
    EXPECT_TRUE(finished);

    // The task destroyed with hits still queued: none is shown, the end is not announced.
    auto listener = std::make_shared<Listener>();
    auto other = std::make_unique<SearchTaskIOS>(mPage.library, nullptr, nullptr, listener);
    bool otherFinished = false;
    other->startSearchInBackground(u"god", false, false, [&] { otherFinished = true; });
    for (int i = 0; i < 400 && other->isRunning(); ++i) std::this_thread::sleep_for(5ms);
    other.reset();
    mQueue->runPending();
    EXPECT_TRUE(listener->references.empty());
    EXPECT_FALSE(otherFinished);
}

TEST_F(SearchTaskRunTest, DroppingATaskWhileItSearchesStopsAndJoinsIt) {
    addManyBooks();
    bool finished = false;
    task().startSearchInBackground(u"light", true, false, [&] { finished = true; });
    // Until the search has posted its first hits, none of them run: the whole search may end
    // meanwhile on a loaded machine, and running the queue then would announce its end.
    for (int i = 0; i < 400 && mQueue->pendingCount() == 0; ++i) std::this_thread::sleep_for(5ms);
    ASSERT_GT(mQueue->pendingCount(), 0u) << "the search posted nothing";
    const std::size_t shownBeforeCancel = mListener->references.size();
    mTask.reset();  // cancels and joins
    mQueue->runPending();
    EXPECT_EQ(mListener->references.size(), shownBeforeCancel);
    EXPECT_FALSE(finished);
}

TEST_F(SearchTaskRunTest, PausingFromTheMainThreadWhileItRunsEndsTheSearchWithoutFurtherChapters) {
    addManyBooks();
    bool finished = false;
    task().startSearchInBackground(u"light", false, false, [&] { finished = true; });
    // Paused once the search has posted its first hit, as a reader's pause comes while it runs;
    // what it has posted by then, counted after the pause, bounds what came before the pause.
    for (int i = 0; i < 400 && mQueue->pendingCount() == 0; ++i) std::this_thread::sleep_for(5ms);
    task().setPaused(true);
    const std::size_t posted = mQueue->pendingCount();
    ASSERT_TRUE(runUntilFinished(finished));
    // Past those, at most the chapter in hand when the pause came (200 verses) of the 12000 hits.
    EXPECT_LE(mListener->references.size(), posted + 200u);
}
