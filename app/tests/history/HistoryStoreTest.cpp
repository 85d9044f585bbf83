// The app's history store over the sample publication: places recorded and saved at once,
// "history.xml" rewritten and deleted, loading, the page and the entries it names.
#include "../support/LoadingFixture.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "history/History.h"
#include "rizezivor/history/History.h"
#include "rizezivor/history/HistoryItem.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Exercises the store by itself, without a page, web view or main queue. The data home comes from
// the loading fixture, and the file helpers look at the stored result directly instead of asking
// the store.
class HistoryStoreTest : public testsupport::LoadingFixture {
protected:
    void SetUp() override {
        testsupport::LoadingFixture::SetUp();
        const auto sample = rizezivor::publicationtest::sampleFolder();
        // TearDown also runs after a skip; history is then null and resetting it does nothing.
        if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
        context = contextOver(sample);
        context->loadLibrary();
        app::History::resetSharedInstance();
        // Held here as well as by the shared instance, so the old object outlives a reset. That
        // makes the later comparison of old and new sound: the new object cannot have been given
        // the old one's address.
        history = app::History::sharedInstance();
    }
    void TearDown() override {
        history.reset();
        app::History::resetSharedInstance();
        testsupport::LoadingFixture::TearDown();
    }
    std::shared_ptr<app::Book> book(const char16_t* id) {
        auto collection = context->getBookManager().getCurrentBookCollection();
        // The array is asked for ahead of the lookup and its result is not used. Callers
        // dereference the returned book at once, so the id must belong to the current collection.
        collection->getBookArray();
        return collection->getBookById(id);
    }
    std::filesystem::path file() const { return dataHome.path / "org.kav.reader" / "History" / "history.xml"; }
    // A file that cannot be opened reads as an empty string, not as an error, which is why the
    // tests check separately that it exists.
    std::string fileText() const {
        std::ifstream in(file());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::shared_ptr<app::Vedodurod> context;
    std::shared_ptr<app::History> history;
};

TEST_F(HistoryStoreTest, EachPlaceIsSavedAtOnceAndComesBackInOrderAfterALoad) {
    history->addItem(*book(u"JHN"), 3, u"16");
    ASSERT_TRUE(std::filesystem::exists(file()));
    // The stored form is collection, a bar, then book, chapter and verse joined by dots.
    EXPECT_NE(fileText().find("ref=\"C01|JHN.3.16\""), std::string::npos) << fileText();
    // The list keeps the rule of places passed through: only the reading that stays counts.
    history->getLibraryHistory()->addItem(std::make_shared<rizezivor::Reference>(u"C01", u"ROM", 8),
                                          *history->getLibraryHistory()->get(0)->getDate() + std::chrono::seconds(6));
    // John stays because Romans was dated six seconds after it. Psalm 23 then takes the place of
    // Romans, so the list remains at two entries: John at 0 and the psalm at 1.
    history->addItem(*book(u"PSA"), 23, u"");
    EXPECT_EQ(history->getLibraryHistory()->size(), 2) << "Psalm 23 came within 5 s of Romans 8";

    app::History::resetSharedInstance();
    auto again = app::History::sharedInstance();
    EXPECT_NE(again, history);
    EXPECT_TRUE(again->isEmpty()) << "empty until loaded";
    // Making the shared instance reads nothing; the stored list appears only after this call.
    again->loadHistoryFromFile();
    ASSERT_EQ(again->getLibraryHistory()->size(), 2);
    EXPECT_EQ(again->getLibraryHistory()->get(0)->getReference()->getBookId(), u"JHN");
    const auto& psalm = *again->getLibraryHistory()->get(1)->getReference();
    EXPECT_EQ(psalm.getBookId(), u"PSA");
    EXPECT_EQ(psalm.getChapterNumber(), 23);
    EXPECT_FALSE(psalm.hasFromVerse()) << "an empty verse gives a chapter reference";
}

TEST_F(HistoryStoreTest, ThePageNamesEntriesByPositionAndClearingDeletesTheFile) {
    history->loadHistoryFromFile();
    EXPECT_TRUE(history->isEmpty()) << "no file: an empty list";
    EXPECT_NE(history->getHtmlForHistory().toUtf8().find("There is no history"), std::string::npos);
    history->addItem(*book(u"JHN"), 3, u"16");
    history->getLibraryHistory()->addItem(std::make_shared<rizezivor::Reference>(u"C01", u"MRK", 4),
                                          *history->getLibraryHistory()->get(0)->getDate() + std::chrono::seconds(9));
    const std::string page = history->getHtmlForHistory().toUtf8();
    EXPECT_LT(page.find("Mark 4"), page.find("John 3:16")) << page;
    // Indexes follow the list, oldest first, although the page shows the newest first. Mark, dated
    // nine seconds after John, is at the top of the page but has index 1.
    auto newest = history->getHistoryItem(1);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->getReference()->getBookId(), u"MRK");
    // One below the range, one past the end of a two-entry list, and a value that would become 0
    // if it were cut to 32 bits and so would wrongly find John.
    for (std::int64_t outside : {-1LL, 2LL, 1LL << 40}) EXPECT_EQ(history->getHistoryItem(outside), nullptr) << outside;

    // Clearing removes the file altogether instead of writing an empty list, and loading without a
    // file gives an empty list too, so both states read the same.
    history->clearHistory();
    EXPECT_TRUE(history->isEmpty());
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_NE(history->getHtmlForHistory().toUtf8().find("There is no history"), std::string::npos);
}

}  // namespace
