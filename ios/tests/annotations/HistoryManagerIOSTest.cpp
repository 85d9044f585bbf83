/*
 * Drives HistoryManagerIOS against a real temporary folder and checks both what it returns and
 * what it leaves on disk. A history is built in memory, saved under a bare file name and read back
 * through the same manager, while the file is inspected, cut short or removed in between. Where
 * there is nothing to read, the result is an empty history, not a null pointer; a refused save
 * returns false. The last test forks a process that saves without pause and kills it, then reads
 * what is left.
 */
#include "ios/HistoryManagerIOS.h"

#include "common/tests/io/IoTestSupport.h"
#include "ios/FileManagerIOS.h"
#include "rizezivor/history/History.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace ios {
namespace {

using common::String;
namespace fs = std::filesystem;

class HistoryManagerIOSTest : public common::testing::TempFolderTest {
protected:
    // The base set-up comes first because mFolder is used right after it. The History folder is
    // named here but not created, so the first save must cope without it.
    void SetUp() override {
        TempFolderTest::SetUp();
        mHistoryFolder = (mFolder / "History").string();
        mManager = std::make_unique<HistoryManagerIOS>(nullptr, std::make_shared<FileManagerIOS>(), String(u"/assets"),
                                                       String::fromUtf8(mHistoryFolder));
    }

    std::string mHistoryFolder;
    std::unique_ptr<HistoryManagerIOS> mManager;
};

TEST_F(HistoryManagerIOSTest, SavedHistoryReadsBackAndEmptyHistoryRemovesTheFile) {
    EXPECT_TRUE(mManager->readHistoryFromFile(u"history.xml")->isEmpty());

    rizezivor::History history;
    const auto date = rizezivor::History::getDateFromString(u"2024-03-05 07:09:00");
    history.addItem(date, std::make_shared<rizezivor::Reference>(String(u"C01|GEN.1.1")));
    // Both items carry the same date, so the checks below also show that equal dates neither merge
    // entries nor change their order.
    history.addItem(date, std::make_shared<rizezivor::Reference>(String(u"EXO.2")));
    ASSERT_TRUE(mManager->saveHistory(history, u"history.xml"));
    const std::string file = mHistoryFolder + "/history.xml";
    EXPECT_EQ(mManager->getHistoryFilenameWithPath(u"history.xml").toUtf8(), file);
    // xmllint exits with 0 for well-formed XML, so the test needs that tool on the path. The
    // quotes keep a folder name with spaces in one argument.
    EXPECT_EQ(std::system(("xmllint --noout '" + file + "'").c_str()), 0);

    auto read = mManager->readHistoryFromFile(u"history.xml");
    ASSERT_EQ(read->size(), 2);
    EXPECT_EQ(read->get(1)->getReference()->getUsfmReferenceString(), u"EXO.2");
    EXPECT_EQ(read->get(0)->getDate(), date);

    ASSERT_TRUE(mManager->saveHistory(rizezivor::History(), u"history.xml"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(mManager->readHistoryFromFile(u"history.xml")->isEmpty());
    // The file is already gone here: having nothing to remove still counts as a successful save.
    EXPECT_TRUE(mManager->saveHistory(rizezivor::History(), u"history.xml"));
}

TEST_F(HistoryManagerIOSTest, DamagedHistoryIsCopiedAsideAndPartlyRead) {
    fs::create_directories(mHistoryFolder);
    // The text breaks off inside the second item, so one whole item can be recovered.
    const std::string damaged = "<history><history-item date=\"2024-01-01 00:00:00\" ref=\"GEN.1\"/><history-it";
    writeBytes(mHistoryFolder + "/history.xml", damaged);
    auto read = mManager->readHistoryFromFile(u"history.xml");
    EXPECT_EQ(read->size(), 1);
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(mFolder / "Damaged")) copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readBytes(copies[0].string()), damaged);
}

TEST_F(HistoryManagerIOSTest, BadNamesAndNoFolderWriteNothing) {
    rizezivor::History history;
    history.addItem(std::nullopt, std::make_shared<rizezivor::Reference>(String(u"GEN.1")));
    // The names climb out, start at the root, enter a subfolder or are the parent itself. Even
    // a/b.xml, which would stay inside, is refused.
    for (const char16_t* name : {u"../history.xml", u"/tmp/history.xml", u"a/b.xml", u".."}) {
        EXPECT_TRUE(mManager->getHistoryFilenameWithPath(String(name)).isNull()) << String(name).toUtf8();
        EXPECT_FALSE(mManager->saveHistory(history, String(name)));
        EXPECT_TRUE(mManager->readHistoryFromFile(String(name))->isEmpty());
    }
    HistoryManagerIOS withoutFolder(nullptr, std::make_shared<FileManagerIOS>(), String(u"/assets"), String());
    EXPECT_FALSE(withoutFolder.saveHistory(history, u"history.xml"));
    EXPECT_TRUE(withoutFolder.readHistoryFromFile(u"history.xml")->isEmpty());
    EXPECT_TRUE(folderEntries().empty());
}

// Saves ever longer histories until a signal ends the process.
[[noreturn]] void saveHistoriesUntilKilled(HistoryManagerIOS& manager) {
    for (;;) {
        rizezivor::History history;
        for (int n = 1; n <= 100; ++n) {
            history.addItem(rizezivor::History::getDateFromString(u"2024-03-05 07:09:00"),
                            std::make_shared<rizezivor::Reference>(u"GEN." + String::number(n)));
            // Saving after each added item makes the file grow from 1 to 100 entries, then start
            // again at 1.
            manager.saveHistory(history, u"history.xml");
        }
    }
}

// A save killed at any moment leaves the old file or the new one whole, and the history read at
// the next start leaves no temporary file of the killed save behind.
TEST_F(HistoryManagerIOSTest, ASaveKilledAtAnyMomentLeavesAWholeFileAndNoTemporaryOne) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(2, 120);
    bool temporaryLeft = false;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child stays in this call until it is killed, so it does not run the checks below.
        if (child == 0) saveHistoriesUntilKilled(*mManager);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // kill merely sends the signal. Waiting makes sure that the child has ended, and so writes
        // no more, before the folder is examined.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // This look must come before the read, which is expected to clear such leftovers.
        for (const auto& entry : fs::directory_iterator(mHistoryFolder)) {
            if (entry.path().filename() != "history.xml" && entry.path().filename() != "history.xml.lock") {
                temporaryLeft = true;
            }
        }
        auto read = mManager->readHistoryFromFile(u"history.xml");
        // Reading a cut-off file would copy it to Damaged, so a missing folder means that the file
        // was whole.
        EXPECT_FALSE(fs::exists(mFolder / "Damaged")) << "the file is not whole after the kill";
        std::vector<std::string> left;
        // Beside the history only its lock file, which two programs' saves take in turn.
        for (const auto& entry : fs::directory_iterator(mHistoryFolder)) {
            if (entry.path().filename() != "history.xml.lock") left.push_back(entry.path().filename().string());
        }
        // An empty list is allowed because the kill may come before the first save has finished.
        EXPECT_TRUE(left.empty() || left == std::vector<std::string>{"history.xml"}) << ::testing::PrintToString(left);
    }
    if (!temporaryLeft) std::printf("[ note     ] no kill fell inside a save this time\n");
}

} // namespace
} // namespace ios
