// The sample publication loaded through the app's factory from end to end: its app
// definition, every book of every collection, and pages.

#include "FactoryTestSupport.h"

#include "common/writer/ExportType.h"
#include "ios/DisplayWriterIOS.h"
#include "common/utils/StringManager.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/parser/config/ConfigParser.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"
#include "rizezivor/config/LayoutMode.h"

using namespace factorytest;

namespace {

// Runs the tests against a library filled from the sample's own definition, in place of the small
// hand-built one that the base fixture wires up.
class FactorySamplePublicationTest : public FactoryTest {
protected:
    void SetUp() override {
        FactoryTest::SetUp();
        mSample = rizezivor::publicationtest::sampleFolder();
        if (mSample.empty()) GTEST_SKIP() << "the sample publication is not available";
        // The new library has to exist before wire(), which hands mLibrary to the file manager and
        // the factory. Otherwise they would go on filling the one made by the base SetUp.
        mLibrary = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
        wire(std::make_shared<ios::IOSFileManager>(), std::make_unique<ios::IOSFactory>());
        const String folder = String::fromUtf8(mSample.string());
        // wire() has just pointed both objects at the temporary assets folder, so the sample's
        // path must be set on each of them after it.
        mFileManager->setAssetsPath(folder);
        mFactory->setAssetsPath(folder);
        // The sample's definition is plain text; reading it tells whether the books are compressed.
    mLibrary->setDataCompressed(false);
    rizezivor::ConfigParser parser;
        // A fatal failure here ends SetUp and keeps the test body from running, so the tests can
        // rely on a parsed definition.
        ASSERT_TRUE(mFactory->parseConfigFile(parser, rizezivor::FactoryCommon::CONFIG_FILENAME,
                                              String(u"app definition")));
        ASSERT_TRUE(parser.getProblems().empty());
        rizezivor::FactoryCommon::setMappings(*mLibrary);
    }

    void TearDown() override {
        // The mappings sit in one StringManager shared by the whole process, so they are taken out
        // here or later tests would run with this sample's mappings.
        common::StringManager::INSTANCE.setMappings(nullptr);
        FactoryTest::TearDown();
    }

    std::filesystem::path mSample;
};

} // namespace

TEST_F(FactorySamplePublicationTest, EveryBookOfEveryCollectionLoadsAndShowsItsPages) {
    // SetUp set the flag to false before parsing, so this checks that the definition did not turn
    // it on.
    ASSERT_FALSE(mLibrary->isDataCompressed());
    ASSERT_EQ(mFactory->getNumberOfBookCollections(), 4);
    ios::DisplayWriterIOS writer(mLibrary, common::ExportType::APP);
    int books = 0;
    for (const auto& collection : mLibrary->getBookCollections()) {
        for (const auto& book : collection->getBooks()) {
            SCOPED_TRACE(ios::RizezivorFactoryIOS::getBcBookCode(collection, book).toUtf8());
            ++books;
            // A book that fails to load stops the whole test at once, whereas a page that comes
            // out too short is noted and the loop goes on.
            ASSERT_TRUE(mFactory->loadBook(collection, book));
            ASSERT_TRUE(book->isLoaded());
            if (book->hasIntroduction()) {
                EXPECT_GT(mFactory->getIntroduction(writer, collection, book).length(), 100);
            }
            // A book may have no chapters, and then there is no first one to prepare.
            if (!book->getChapters().isEmpty()) {
                const auto first = book->getChapters().get(0);
                EXPECT_GT(mFactory->prepareChapter(writer, book, first, collection).length(), 100);
            }
            mFactory->updateCurrentBook(book, false);
        }
    }
    EXPECT_GT(books, 80);
    // Work posted to the manual queue waits until this call, so the annotation log is checked only
    // after it.
    mQueue->runPending();
    EXPECT_FALSE(mAnnotations->calls.keys().empty());
}

TEST_F(FactorySamplePublicationTest, TwoPanesLoadTheOtherCollectionsBookUnlessItSharesTheFile) {
    // The mode is set before the load because it is loadBook that fills the other pane: loading
    // Ruth in C02 also loads Ruth in C03.
    mLibrary->getConfig().setLayoutMode(rizezivor::LayoutMode::TWO_PANE);
    auto c1 = mLibrary->getBookCollection(String(u"C01"));
    auto c2 = mLibrary->getBookCollection(String(u"C02"));
    auto c3 = mLibrary->getBookCollection(String(u"C03"));
    ASSERT_TRUE(c1 && c2 && c3);
    auto ruth2 = c2->getBook(String(u"RUT"));
    ASSERT_TRUE(mFactory->loadBook(c2, ruth2));
    EXPECT_FALSE(c1->getBook(String(u"RUT"))->isLoaded()) << "C01 reads the same Ruth file";
    auto ruth3 = c3->getBook(String(u"RUT"));
    EXPECT_TRUE(ruth3->isLoaded());
    EXPECT_EQ(ruth3->getChapters().size(), 2);
    EXPECT_EQ(c1->getBook(String(u"GEN"))->isLoaded(), false);

    // The first pages of the start book, as the reading screen opens it.
    ios::DisplayWriterIOS writer(mLibrary, common::ExportType::APP);
    auto genesis = c1->getBook(String(u"GEN"));
    mFactory->loadBookIfNotAlready(c1, genesis);
    // The loads above may have logged timings already. Clearing the log leaves only what
    // prepareChapters asks for.
    mAudio->calls.clear();
    mFactory->prepareChapters(writer, genesis, c1);
    // The first field is "-" because audio timings are requested without a collection.
    EXPECT_EQ(mAudio->calls.keys(), (std::vector<std::string>{"-|GEN|1", "-|GEN|2"})) << "starts at GEN.1";
}
