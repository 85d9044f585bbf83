// The task over the sample publication with the platform factory loading its books: a whole
// search, and a background search while the main thread keeps showing and dropping a book.
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include "SampleSearchFactory.h"

#include "ios/OnIOSSearch.h"
#include "ios/RizezivorFactoryIOS.h"
#include "ios/SearchTaskIOS.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/search/SearchResult.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using common::String;
using ios::SearchTaskIOS;
using namespace rizezivor::publicationtest;
using namespace std::chrono_literals;

namespace {

// The two lists grow together, so the same index gives a hit's reference and its context. No lock
// is needed: hits arrive on the test's own thread, either during startSearch or while that thread
// runs the queue.
class SampleListener : public ios::OnIOSSearch {
public:
    void onSearchResult(const rizezivor::SearchResult& result) override {
        references.push_back(result.getReference().getUsfmReferenceString().toUtf8());
        contexts.push_back(result.getContext().toUtf8());
    }
    std::vector<std::string> references;
    std::vector<std::string> contexts;
};

class SearchTaskSampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto folder = sampleFolder();
        // A skip in SetUp leaves out the test body, but TearDown still runs; it recognises this
        // case by the null mQueue.
        if (folder.empty()) GTEST_SKIP() << "sample publication not found";
        mQueue = std::make_unique<platform::ManualMainQueue>();
        // The global main queue is only a raw pointer to the fixture's object, so TearDown has to
        // unset it before mQueue is destroyed.
        platform::setMainQueue(mQueue.get());
        mPublication = SamplePublication::open(folder);
        mLibrary = mPublication->library();
        // The selection collection (Ruth, Jonah, Mark, Philemon) is the one searched.
        mSelection = mPublication->collection(u"C02");
        // A search covers the library's current collections, so the list is emptied first to leave
        // the selection alone in it.
        mLibrary->getCurrentBookCollections().clear();
        mLibrary->getCurrentBookCollections().add(mSelection);

        mFactory = ios::searchtest::makeSampleFactory(mLibrary, folder);
    }
    void TearDown() override {
        if (!mQueue) return;
        // Work still queued runs while the library and the factory exist, and before the queue is
        // unset.
        mQueue->runPending();
        platform::setMainQueue(nullptr);
    }

    // The caller must hold on to the listener: the task does not keep it alive, and hits for a
    // listener that is gone are dropped.
    std::unique_ptr<SearchTaskIOS> makeTask(const std::shared_ptr<SampleListener>& listener) {
        return std::make_unique<SearchTaskIOS>(mLibrary, nullptr, mFactory, listener);
    }

    std::unique_ptr<platform::ManualMainQueue> mQueue;
    std::unique_ptr<SamplePublication> mPublication;
    std::shared_ptr<rizezivor::AppLibrary> mLibrary;
    std::shared_ptr<rizezivor::BookCollection> mSelection;
    std::shared_ptr<ios::RizezivorFactoryIOS> mFactory;
};

} // namespace

// The query is in lower case while the marked hits read "Nineveh", so the match ignores case and
// the context keeps the spelling of the text. All hits must lie in Jonah, although four books are
// searched.
TEST_F(SearchTaskSampleTest, WholeSearchThroughTheFactory) {
    auto listener = std::make_shared<SampleListener>();
    auto task = makeTask(listener);
    EXPECT_TRUE(task->startSearch(u"nineveh", true, false));
    ASSERT_FALSE(listener->references.empty());
    EXPECT_EQ(listener->references.front(), "C02|JON.1.2");
    for (std::size_t i = 0; i < listener->references.size(); ++i) {
        EXPECT_EQ(listener->references[i].rfind("C02|JON.", 0), 0u) << listener->references[i];
        EXPECT_NE(listener->contexts[i].find("<b><u>Nineveh</u></b>"), std::string::npos) << listener->contexts[i];
    }
    // The books read for the search are released again.
    for (const auto& book : mSelection->getBooks()) EXPECT_FALSE(book->isLoaded()) << book->getBookId().toUtf8();
}

TEST_F(SearchTaskSampleTest, BackgroundSearchWhileTheMainThreadShowsAndDropsABook) {
    auto quietListener = std::make_shared<SampleListener>();
    // This undisturbed run on the calling thread gives the expected hits. The temporary task may
    // go at the end of the statement because startSearch returns only when the search is over.
    makeTask(quietListener)->startSearch(u"the", true, false);
    ASSERT_FALSE(quietListener->references.empty());

    auto listener = std::make_shared<SampleListener>();
    auto task = makeTask(listener);
    bool finished = false;
    // A plain bool is enough for the end signal, since the callback runs on this thread, inside
    // waitAndRun.
    task->startSearchInBackground(u"the", true, false, [&] { finished = true; });
    auto mark = mPublication->book(mSelection, u"MRK");
    int rounds = 0;
    // At least three rounds run even if the search ends at once, and 2000 rounds bound the wait if
    // it never does.
    for (int i = 0; i < 2000 && (!finished || rounds < 3); ++i) {
        {
            // One hold of the book's lock spans loading, counting and clearing, so no other holder
            // can drop the chapters in between. The inner block releases it before the queue is
            // run, which leaves the search a chance to take it.
            std::scoped_lock lock(mark->getLock());
            mFactory->loadBookIfNotAlready(mSelection, mark);
            int elements = 0;
            for (const auto& chapter : mark->getChapters()) {
                mFactory->loadChapterIfNotAlready(mSelection, mark, chapter, false);
                elements += chapter->getElements()->size();
            }
            EXPECT_GT(elements, 0);
            // Clearing makes the next round load the book anew.
            mark->clearForReload();
        }
        ++rounds;
        mQueue->waitAndRun(1ms);
    }
    ASSERT_TRUE(finished);
    // Equal lists mean that no hit was lost, doubled or reordered by the book coming and going.
    EXPECT_EQ(listener->references, quietListener->references);
}

// The test edits a book, so it works on a temporary copy and leaves the sample itself untouched.
TEST(SearchTaskSampleFilesTest, ABookFileChangedBetweenTwoSearchesIsReadAgain) {
    const auto sample = sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "sample publication not found";
    std::string pattern = (std::filesystem::temp_directory_path() / "kav-sample-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the string it is given, hence the modifiable
    // pattern.
    const std::filesystem::path folder = mkdtemp(pattern.data());
    std::filesystem::copy(sample, folder, std::filesystem::copy_options::recursive);
    {
        auto publication = SamplePublication::open(folder);
        auto library = publication->library();
        library->getCurrentBookCollections().clear();
        library->getCurrentBookCollections().add(publication->collection(u"C02"));
        auto factory = ios::searchtest::makeSampleFactory(library, folder);
        // Each call makes a new task but shares the factory and library, so any stale text kept by
        // those would show in the later searches.
        const auto search = [&](const char16_t* query) {
            auto listener = std::make_shared<SampleListener>();
            SearchTaskIOS(library, nullptr, factory, listener).startSearch(query, true, false);
            return listener->references;
        };
        const auto before = search(u"Nineveh");
        ASSERT_FALSE(before.empty());
        EXPECT_TRUE(search(u"Zorbatown").empty());
        // The first Nineveh of Jonah becomes another word, the file a little longer.
        const auto jonah = folder / "AaA33-JONeng-web.usfm";
        std::ifstream in(jonah, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const auto at = text.find("Nineveh");
        ASSERT_NE(at, std::string::npos);
        // Seven is the length of "Nineveh"; the new word has nine letters, so the file grows by
        // two bytes.
        text.replace(at, 7, "Zorbatown");
        // The temporary stream closes at the end of this statement, so the whole text is written
        // before the next search reads it.
        std::ofstream(jonah, std::ios::binary | std::ios::trunc) << text;
        // The new word must be found exactly where the first Nineveh stood, and the old word must
        // have one hit fewer.
        EXPECT_EQ(search(u"Zorbatown"), std::vector<std::string>{before.front()});
        EXPECT_EQ(search(u"Nineveh").size(), before.size() - 1);
    }
    // The inner block has ended by now, so the publication and the factory are destroyed before
    // their folder is removed.
    std::filesystem::remove_all(folder);
}
