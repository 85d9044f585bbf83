// One thread loads and switches books for the screens while another loads chapters as the
// search does. Run under the thread and address sanitizers, this shows the per-book locks.

#include "FactoryTestSupport.h"

#include "common/writer/ExportType.h"
#include "ios/DisplayWriterIOS.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/parser/config/ConfigParser.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <atomic>
#include <mutex>
#include <thread>

using namespace factorytest;

TEST_F(FactoryTest, ScreensAndSearchLoadTheSameBooksFromTwoThreads) {
    const std::filesystem::path sample = rizezivor::publicationtest::sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "the sample publication is not available";
    mLibrary = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    wire(std::make_shared<ios::FileManagerIOS>(), std::make_unique<ios::RizezivorFactoryIOS>());
    mFileManager->setAssetsPath(String::fromUtf8(sample.string()));
    mFactory->setAssetsPath(String::fromUtf8(sample.string()));
    // The sample's definition is plain text; reading it tells whether the books are compressed.
    mLibrary->setDataCompressed(false);
    rizezivor::ConfigParser parser;
    ASSERT_TRUE(mFactory->parseConfigFile(parser, String(u"Config.xml"), String(u"app definition")));

    auto collection = mLibrary->getBookCollection(String(u"C02"));
    ASSERT_TRUE(collection);
    std::vector<BookPtr> books;
    for (const auto& book : collection->getBooks()) books.push_back(book);
    ASSERT_GE(books.size(), 3u);

    constexpr int kRounds = 8;
    std::atomic<bool> failed{false};
    std::thread screens([&] {
        ios::DisplayWriterIOS writer(mLibrary, common::ExportType::APP);
        for (int round = 0; round < kRounds; ++round) {
            for (const BookPtr& book : books) {
                mFactory->loadBookIfNotAlready(collection, book);
                mFactory->updateCurrentBook(book, round % 2 == 1);
                mFactory->getChapter(writer, book, 1, collection);
            }
        }
    });
    std::thread search([&] {
        for (int round = 0; round < kRounds; ++round) {
            for (const BookPtr& book : books) {
                mFactory->loadBookIfNotAlready(collection, book);
                // The search scans a book under its lock; the chapters it holds stay alive.
                std::scoped_lock lock(book->getLock());
                for (const ChapterPtr& chapter : book->getChapters().items()) {
                    mFactory->loadChapterIfNotAlready(collection, book, chapter,
                                                      ios::RizezivorFactoryIOS::LOAD_JUST_THIS_CHAPTER);
                    if (!chapter->getElements()) failed = true;
                }
            }
        }
    });
    screens.join();
    search.join();
    EXPECT_FALSE(failed);

    // Work for the main thread waited on the main queue; it runs there now.
    mQueue->runPending();
    for (auto id : mAnnotations->calls.threads()) EXPECT_EQ(id, std::this_thread::get_id());
    for (auto id : mResources->calls.threads()) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_FALSE(mAnnotations->calls.keys().empty());

    // Every book still loads whole afterwards.
    for (const BookPtr& book : books) {
        mFactory->loadBookIfNotAlready(collection, book);
        EXPECT_EQ(book->getChapters().size(), book->getChapterCount()) << book->getBookId().toUtf8();
    }
}
