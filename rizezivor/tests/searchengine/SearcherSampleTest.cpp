// The searcher over the sample publication: real books read on demand, and a search that runs
// while another thread keeps loading, reading and clearing a book it scans.
#include "../publicationsupport/SamplePublication.h"

#include "common/config/SearchParameters.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/search/RizezivorSearcher.h"
#include "rizezivor/search/SearchInitiator.h"
#include "rizezivor/search/SearchResult.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using common::String;
using namespace rizezivor;
using namespace rizezivor::publicationtest;

namespace {

/// Loads books through the publication and records the hits.
class SampleInitiator : public SearchInitiator {
public:
    // The publication is held by reference and must outlive the initiator; the tests ensure this
    // by declaring the fixture first.
    SampleInitiator(SamplePublication& publication)
        : mPublication(publication),
          mWriter(std::make_shared<DisplayWriter>(publication.library(), common::ExportType::APP)) {}

    // A call may carry no result. Skipping null here lets references() and the tests dereference
    // every stored entry.
    void onFoundResult(std::shared_ptr<const SearchResult> result) override {
        if (result) results.push_back(result);
    }
    std::shared_ptr<DisplayWriter> getDisplayWriter() override { return mWriter; }
    void loadBook(const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book) override {
        mPublication.loadBookIfNotAlready(collection, book);
    }
    // Nothing is left to do per chapter: loading the book already fills its chapters, which the
    // threaded test relies on when it counts elements after that load alone.
    void loadChapter(const std::shared_ptr<BookCollection>&, const std::shared_ptr<Book>&,
                     const std::shared_ptr<Chapter>&) override {}

    // Keeps the order in which hits were reported, so comparing two of these lists checks order as
    // well as content.
    std::vector<std::string> references() const {
        std::vector<std::string> found;
        for (const auto& result : results) found.push_back(result->getReference().getUsfmReferenceString().toUtf8());
        return found;
    }

    std::vector<std::shared_ptr<const SearchResult>> results;

private:
    SamplePublication& mPublication;
    std::shared_ptr<DisplayWriter> mWriter;
};

// Both pointers are null until open() succeeds, so setParams() must come after it. When open()
// returns false the tests skip themselves.
struct SampleFixture {
    std::unique_ptr<SamplePublication> publication;
    std::shared_ptr<BookCollection> selection;

    /// The sample publication with its selection collection (Ruth, Jonah, Mark, Philemon) current.
    bool open() {
        const auto folder = sampleFolder();
        if (folder.empty()) return false;
        publication = SamplePublication::open(folder);
        selection = publication->collection(u"C02");
        // The library's own list is changed in place; clearing it first limits the search to this
        // one collection.
        auto& current = publication->library()->getCurrentBookCollections();
        current.clear();
        current.add(selection);
        return true;
    }

    // The parameters live in the library, not in the searcher, so they must be set before
    // search(). The match count is later read back from the same place.
    void setParams(const String& text, const String& pattern, bool wholeWords) {
        auto params = std::make_shared<common::SearchParameters>();
        params->setSearchText(text);
        params->setSearchRegEx(pattern);
        params->setMatchWholeWords(wholeWords);
        params->setMatchAccents(true);
        params->setSearchOptions(66);
        publication->library()->setSearchParams(params);
    }
};

// Counts hits, not verses: a context with two marked words gives 2, and one without marks gives 0.
// Searching on from at + 1 moves past the mark just found, so none is counted twice.
int countMarks(const String& context) {
    int count = 0;
    for (int at = context.indexOf(RizezivorSearcher::RESULT_START.view()); at >= 0;
         at = context.indexOf(RizezivorSearcher::RESULT_START.view(), at + 1)) {
        ++count;
    }
    return count;
}

} // namespace

TEST(SearcherSampleTest, FindsEveryVerseOfAWordAndReleasesTheBooksItRead) {
    SampleFixture f;
    if (!f.open()) GTEST_SKIP() << "sample publication not found";
    SampleInitiator initiator(*f.publication);
    RizezivorSearcher searcher(initiator);
    searcher.setLibrary(f.publication->library());
    // The lower-case pattern must still find "Nineveh", and the context must keep the capital of
    // the text.
    f.setParams(u"nineveh", u"(nineveh)", false);
    searcher.search();

    const auto references = initiator.references();
    // Stops here on an empty list, since front() is called on it below.
    ASSERT_FALSE(references.empty());
    int marks = 0;
    for (const auto& result : initiator.results) {
        EXPECT_EQ(result->getReference().getBookId(), u"JON");
        EXPECT_EQ(result->getReference().getBookCollectionId(), u"C02");
        EXPECT_TRUE(result->getContext().contains(u"<b><u>Nineveh</u></b>")) << result->getContext().toUtf8();
        marks += countMarks(result->getContext());
    }
    EXPECT_EQ(references.front(), "C02|JON.1.2");
    // The searcher's count is of hits, so it is compared with the sum of marks; a verse holding
    // the word twice is one result but two matches.
    EXPECT_EQ(marks, f.publication->library()->getSearchParams()->getNumMatches());
    EXPECT_GE(marks, 9);
    // Every book of the selection was read for the search only and is released again.
    for (const auto& book : f.selection->getBooks()) EXPECT_FALSE(book->isLoaded()) << book->getBookId().toUtf8();
}

TEST(SearcherSampleTest, AnotherThreadLoadingAndClearingABookNeverSpoilsTheScan) {
    SampleFixture f;
    if (!f.open()) GTEST_SKIP() << "sample publication not found";
    f.setParams(u"Nineveh", u"(Nineveh)", false);
    // This is the book object that the searching thread also scans, which is what makes the two
    // threads compete.
    auto jonah = f.publication->book(f.selection, u"JON");

    // The hits of a quiet search.
    SampleInitiator quiet(*f.publication);
    RizezivorSearcher quietSearcher(quiet);
    quietSearcher.setLibrary(f.publication->library());
    // Runs to its end before the second thread starts, giving an undisturbed result to compare
    // with.
    quietSearcher.search();
    ASSERT_FALSE(quiet.results.empty());

    // The second search has its own initiator and searcher, so the threads share only the
    // publication and its library.
    SampleInitiator busy(*f.publication);
    RizezivorSearcher busySearcher(busy);
    busySearcher.setLibrary(f.publication->library());
    std::atomic<bool> done{false};
    std::thread search([&] {
        busySearcher.search();
        done = true;
    });
    // Meanwhile this thread keeps showing and dropping Jonah, as a screen does, under the lock.
    int rounds = 0;
    // At least three rounds run even if the search finishes first.
    while (!done || rounds < 3) {
        // Taken anew in each round, so load, read and clear form one step and a thread waiting for
        // the lock can get in between rounds.
        std::scoped_lock lock(jonah->getLock());
        f.publication->loadBookIfNotAlready(f.selection, jonah);
        int elements = 0;
        for (const auto& chapter : jonah->getChapters()) elements += chapter->getElements()->size();
        // An ASSERT here would return from the test with the thread still joinable, and its
        // destructor would end the whole program.
        EXPECT_GT(elements, 0);
        // Without this the next loadBookIfNotAlready would find the book loaded and do nothing.
        jonah->clearForReload();
        ++rounds;
    }
    // The results belong to the other thread until it has been joined, so they are read only
    // afterwards.
    search.join();
    EXPECT_EQ(busy.references(), quiet.references());
}
