// A process killed (SIGKILL) during a burst of annotation saves loses no committed row, keeps
// every save whole or not at all, and leaves a database that passes its integrity check. The
// writer is this test program itself, started again to run only the child case.

#include "../support/TempDataHome.h"

#include "DB/DBManager.h"
#include "platform/testing/ChildProcess.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

using common::String;

constexpr int kNotesPerSave = 5;
constexpr std::size_t kSavesBeforeTheKill = 150;
constexpr const char* kChildVariable = "KAV_DB_KILL_CHILD";

/// The save's prefixes ("L12-") that the file holds, and whether any save is there in part.
struct StoredSaves {
    std::set<std::string> whole;
    int partial = 0;
    std::string integrity;
};

StoredSaves readStoredSaves(const std::string& file) {
    StoredSaves stored;
    sqlite3* db = nullptr;
    // Opening for writing lets SQLite roll back the journal the killed process left behind.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return stored;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW) stored.integrity = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(db,
                       "SELECT substr(id, 1, instr(id, '-')), count(*) FROM annotations GROUP BY 1", -1, &statement,
                       nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const std::string prefix = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (sqlite3_column_int(statement, 1) == kNotesPerSave) {
            stored.whole.insert(prefix);
        } else {
            ++stored.partial;
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return stored;
}

// The child: saves lists of notes until it is killed, reporting each committed save on
// descriptor 3. Skipped in an ordinary run.
TEST(AnnotationKill, ChildSavesUntilKilled) {
    if (!std::getenv(kChildVariable)) GTEST_SKIP() << "the writer of ABurstKilledMidwayLosesNoCommittedRow";
    app::DBManager manager;
    manager.initialiseDatabase();
    const common::Date date = common::DateUtils::getCurrentDate();
    for (int save = 0; save < 1000000; ++save) {
        rizezivor::Annotations notes;
        for (int n = 0; n < kNotesPerSave; ++n) {
            auto note = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::NOTE);
            note->setId(String::fromUtf8("L" + std::to_string(save) + "-" + std::to_string(n)));
            note->setText(String(std::u16string(200, u'n')));
            note->setDateModified(date);
            notes.add(note);
        }
        if (manager.saveAnnotationsToDatabase(notes)) dprintf(3, "L%d-\n", save);
    }
}

TEST(AnnotationKill, ABurstKilledMidwayLosesNoCommittedRow) {
    TempDataHome home;
    platform::testsupport::ChildProcess child;
    platform::testsupport::ChildProcess::Options options;
    options.argv = {"/proc/self/exe", "--gtest_filter=AnnotationKill.ChildSavesUntilKilled"};
    options.environment = {std::string(kChildVariable) + "=1", "XDG_DATA_HOME=" + home.path.string(),
                           "GTEST_TOTAL_SHARDS=1", "GTEST_SHARD_INDEX=0"};
    options.statusDescriptor = 3;
    ASSERT_TRUE(child.start(options));

    std::set<std::string> committed;
    std::string pending;
    auto takeLines = [&](const std::string& bytes) {
        pending += bytes;
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            committed.insert(pending.substr(0, end));
        }
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (committed.size() < kSavesBeforeTheKill && child.pipeOpen() && std::chrono::steady_clock::now() < deadline) {
        takeLines(child.readAvailable(std::chrono::milliseconds(200)));
    }
    ASSERT_GE(committed.size(), kSavesBeforeTheKill) << "the writer did not get going";
    ASSERT_TRUE(child.running()) << "killed while still writing";
    ASSERT_EQ(kill(child.pid(), SIGKILL), 0);
    // Saves reported before the kill are still in the pipe.
    while (child.pipeOpen()) takeLines(child.readAvailable(std::chrono::milliseconds(2000)));
    child.stop(std::chrono::milliseconds(2000));
    ASSERT_EQ(child.exitStatus(), 128 + SIGKILL);

    const StoredSaves stored = readStoredSaves((home.path / "org.kav.reader" / "Data" / "database.db").string());
    EXPECT_EQ(stored.integrity, "ok");
    EXPECT_EQ(stored.partial, 0) << "a save is there whole or not at all";
    for (const std::string& save : committed) EXPECT_TRUE(stored.whole.count(save)) << save << " was committed";
    EXPECT_LE(stored.whole.size(), committed.size() + 1) << "at most the save the kill cut off after its commit";
}

}  // namespace
