// A reader's process killed (SIGKILL) in the middle of a burst of highlights saved through the
// annotation store in database mode: every save it was told had succeeded is there whole, none
// is there in part, and the file passes SQLite's integrity check. The writer is this test
// program itself, started again to run only the child case.

#include "../support/TempDataHome.h"

#include "annotations/AnnotationManager.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "DB/DBManager.h"
#include "common/build/TomewrightProgram.h"
#include "common/dates/DateUtils.h"
#include "platform/testing/ChildProcess.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace {

using common::String;

constexpr int kHighlightsPerSave = 4;
constexpr std::size_t kSavesBeforeTheKill = 120;
constexpr const char* kChildVariable = "KAV_STORE_KILL_CHILD";

/// Rows per save ("S12-"), and the file's integrity check, read apart from the code under test.
struct Stored {
    std::map<std::string, int> rowsPerSave;
    std::string integrity;
};

Stored readStored(const std::string& file) {
    Stored stored;
    sqlite3* db = nullptr;
    // Opened for writing: SQLite rolls back the journal the killed writer left behind.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return stored;
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        stored.integrity = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(db, "SELECT substr(id, 1, instr(id, '-')), count(*) FROM annotations WHERE deleted = 0 GROUP BY 1",
                       -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        stored.rowsPerSave[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
            sqlite3_column_int(statement, 1);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return stored;
}

// The child: highlights verses of one chapter through the store until it is killed, writing
// each save the store reported stored on descriptor 3. Skipped in an ordinary run.
TEST(AnnotationStoreKill, ChildHighlightsUntilKilled) {
    if (!std::getenv(kChildVariable)) GTEST_SKIP() << "the writer of ABurstKilledMidwayKeepsEverySaveItReported";
    app::DBManager database;
    database.initialiseDatabase();
    app::AnnotationManager store;
    store.initializeAnnotationManager(nullptr, &database);
    ASSERT_TRUE(store.isUsingDatabase());

    auto libCollection = std::make_shared<rizezivor::BookCollection>(u"C01", common::TomewrightProgram::QELMO);
    auto libBook = libCollection->addBook(u"GEN");
    auto chapter = std::make_shared<rizezivor::Chapter>(0, 1);
    const app::BookCollection collection(libCollection);
    const app::Book book(u"C01", {}, libBook);
    const common::Date date = common::DateUtils::getCurrentDate();
    for (int save = 0; save < 1000000; ++save) {
        rizezivor::Annotations added;
        for (int n = 0; n < kHighlightsPerSave; ++n) {
            auto highlight = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::HIGHLIGHT);
            highlight->setId(String::fromUtf8("S" + std::to_string(save) + "-" + std::to_string(n)));
            highlight->setReference(std::make_shared<rizezivor::Reference>(u"C01", u"GEN", 1));
            highlight->setColor(u"2");
            highlight->setText(String(std::u16string(300, u'h')));
            highlight->setDateModified(date);
            added.add(highlight);
        }
        // As a chapter page does: the chapter holds only the newest few, the store all.
        chapter->setAnnotations(std::make_shared<rizezivor::Annotations>(added));
        if (store.saveAnnotations(collection, book, chapter, added)) dprintf(3, "S%d-\n", save);
    }
}

TEST(AnnotationStoreKill, ABurstKilledMidwayKeepsEverySaveItReported) {
    TempDataHome home;
    platform::testsupport::ChildProcess child;
    platform::testsupport::ChildProcess::Options options;
    options.argv = {"/proc/self/exe", "--gtest_filter=AnnotationStoreKill.ChildHighlightsUntilKilled"};
    options.environment = {std::string(kChildVariable) + "=1", "XDG_DATA_HOME=" + home.path.string(),
                           "GTEST_TOTAL_SHARDS=1", "GTEST_SHARD_INDEX=0"};
    options.statusDescriptor = 3;
    ASSERT_TRUE(child.start(options));

    std::set<std::string> reported;
    std::string pending;
    auto takeLines = [&](const std::string& bytes) {
        pending += bytes;
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            reported.insert(pending.substr(0, end));
        }
    };
    // Killed as soon as enough saves were reported: the kill lands in the middle of the next.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (reported.size() < kSavesBeforeTheKill && child.pipeOpen() && std::chrono::steady_clock::now() < deadline) {
        takeLines(child.readAvailable(std::chrono::milliseconds(200)));
    }
    ASSERT_GE(reported.size(), kSavesBeforeTheKill) << "the writer did not get going";
    ASSERT_TRUE(child.running()) << "it must still be writing when killed";
    ASSERT_EQ(kill(child.pid(), SIGKILL), 0);
    // Saves reported just before the kill are still in the pipe.
    while (child.pipeOpen()) takeLines(child.readAvailable(std::chrono::milliseconds(2000)));
    child.stop(std::chrono::milliseconds(2000));
    ASSERT_EQ(child.exitStatus(), 128 + SIGKILL);

    const Stored stored = readStored((home.path / "org.kav.reader" / "Data" / "database.db").string());
    EXPECT_EQ(stored.integrity, "ok");
    for (const std::string& save : reported) {
        const auto found = stored.rowsPerSave.find(save);
        EXPECT_TRUE(found != stored.rowsPerSave.end()) << save << " was reported stored";
    }
    for (const auto& [save, rows] : stored.rowsPerSave) {
        EXPECT_EQ(rows, kHighlightsPerSave) << save << " is there whole or not at all";
    }
    EXPECT_LE(stored.rowsPerSave.size(), reported.size() + 1) << "at most the save the kill cut off after its commit";
}

}  // namespace
