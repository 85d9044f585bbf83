// A damaged reader's database: found at its first open, kept aside unchanged, replaced by what
// could still be read of it, and made known once. A whole file is left as it is.

#include "DBTestSupport.h"

#include "DB/AnnotationSchema.h"
#include "DB/DatabaseRecovery.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/NotificationObservation.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using common::String;
using dbtest::DBFixture;
using dbtest::queryRows;
using dbtest::queryValue;
using dbtest::runSql;
namespace fs = std::filesystem;

std::string wholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The reader's tables with 5 notes on GEN 1 and 3 on GEN 2, and two plan states.
std::string readerTables(int extraNotes = 0) {
    // One transaction holds all the statements, so a large set of notes costs a single commit. The
    // page index is made with the table, before the rows, and so is filled as they go in.
    std::string sql = "BEGIN;" + std::string(app::AnnotationSchema::CREATE) + ";" + app::AnnotationSchema::CREATE_PAGE_INDEX +
                      ";CREATE TABLE plan_state (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, plan_id TEXT NOT NULL, "
                      "state TEXT NOT NULL, date TEXT NOT NULL);"
                      "INSERT INTO plan_state (plan_id, state, date) VALUES ('p1', 'started', '2024-01-01'), "
                      "('p1', 'completed', '2024-02-01');";
    auto note = [&sql](const std::string& id, const std::string& page, int padding) {
        sql += "INSERT INTO annotations VALUES ('" + id + "', '2024-05-01T12:00:00.000', '" + page + "', 'note', '" +
               "{\"text\": \"" + std::string(padding, 'x') + "\"}', 0);";
    };
    for (int n = 1; n <= 5; ++n) note("gen1-" + std::to_string(n), "C01|GEN.1", 10);
    for (int n = 1; n <= 3; ++n) note("gen2-" + std::to_string(n), "C01|GEN.2", 10);
    // Counting from 1001 keeps the ids equally long, so their text order is their number order.
    // The 200 characters of padding make 300 of these notes fill well over 60,000 bytes, enough to
    // spread the table over many pages.
    for (int n = 1; n <= extraNotes; ++n) note("more-" + std::to_string(1000 + n), "C01|EXO.1", 200);
    return sql + "COMMIT;";
}

/// Where the page of that number starts in the file.
std::size_t pageStart(const fs::path& file, long page) {
    // SQLite numbers pages from 1, so page 1 starts at byte 0 and, with pages of 4096 bytes, page
    // 3 starts at 8192. The size is asked of the file itself, which therefore has to be readable
    // still: call this before the damaged bytes are written to disk.
    return static_cast<std::size_t>(page - 1) * std::stoul(queryValue(file, "PRAGMA page_size"));
}

class DamagedDatabase : public DBFixture {
protected:
    void SetUp() override {
        DBFixture::SetUp();
        initialise();
        // SQLite creates a missing file but not a missing folder, and the tests write the database
        // directly before the manager has opened anything.
        fs::create_directories(dataFolder());
    }

    /// The ids of the live notes the manager reads for the page.
    std::set<std::string> chapterIds(const String& pageRef) {
        rizezivor::Annotations read;
        EXPECT_TRUE(manager.readChapterAnnotationsFromDatabase(read, pageRef));
        std::set<std::string> ids;
        for (const auto& annotation : read) ids.insert(annotation->getId().toUtf8());
        return ids;
    }
    std::vector<fs::path> keptFiles() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(dataFolder())) {
            if (entry.path().filename().string().find("-damaged-") != std::string::npos) kept.push_back(entry.path());
        }
        return kept;
    }
    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dataFolder())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// One changed byte in the page index made GEN 1 read a note of GEN 2: the integrity check
// finds it at the open, and the recovered file reads only the table's own rows.
TEST_F(DamagedDatabase, AChangedIndexByteIsFoundAndTheChapterReadsOnlyItsOwnNotes) {
    runSql(userDb(), readerTables());
    // The schema table tells at which page an index begins. With only eight notes the whole index
    // fits on that one page, so no descent through the tree is needed.
    const std::string indexRoot = queryValue(userDb(), "SELECT rootpage FROM sqlite_master WHERE name = 'annotations_page'");
    std::string bytes = wholeFile(userDb());
    // The sixth entry in key order, the first of GEN 2, now names GEN 1.
    const std::size_t start = pageStart(userDb(), std::stol(indexRoot));
    ASSERT_EQ(static_cast<unsigned char>(bytes[start]), 0x0A) << "one leaf page of an index";
    // A leaf page starts with an 8-byte header, followed by two-byte cell pointers in key order.
    // The sixth pointer has index 5 and so lies at start + 18.
    const std::size_t pointer = start + 8 + 2 * 5;
    // The pointer is big-endian and counts from the start of the page: the bytes 0x0F 0xA0 mean
    // offset 4000. The casts keep a byte above 0x7F from turning negative where char is signed.
    const std::size_t cell = start + (static_cast<unsigned char>(bytes[pointer]) << 8 |
                                      static_cast<unsigned char>(bytes[pointer + 1]));
    // The key text comes after the few bytes of the cell's size and record header. The limit of 16
    // bytes makes sure that the text found belongs to this cell and not to a later one.
    const std::size_t entry = bytes.find("C01|GEN.2", cell);
    ASSERT_LT(entry, cell + 16);
    // In "C01|GEN.2" the chapter digit is at index 8. One digit replaces another, so no length or
    // offset changes and the page stays well formed; the fault shows only when the index is
    // compared with the table.
    bytes[entry + 8] = '1';
    dbtest::writeFile(userDb(), bytes);
    EXPECT_EQ(queryValue(userDb(), "SELECT count(*) FROM annotations WHERE deleted = 0 AND page = 'C01|GEN.1'"), "6")
        << "the fixture shows the fault: a query through the index reads another chapter's note";

    int notices = 0;
    // The observer is registered before the first read, since that read opens the file and so sets
    // off the recovery.
    platform::NotificationObservation observation(platform::NotificationCenter::defaultCenter(),
                                                  app::DBManager::DatabaseRecoveredNotification,
                                                  [&notices](const platform::Notification&) { ++notices; });
    const std::set<std::string> gen1 = {"gen1-1", "gen1-2", "gen1-3", "gen1-4", "gen1-5"};
    // The notes written for GEN 1 must come back without the sixth one that the altered index
    // assigned to it.
    EXPECT_EQ(chapterIds(u"C01|GEN.1"), gen1);
    // The note whose index entry was changed must be back in its own chapter, so the recovered
    // index has to be built from the table's rows.
    EXPECT_EQ(chapterIds(u"C01|GEN.2"), (std::set<std::string>{"gen2-1", "gen2-2", "gen2-3"}));
    EXPECT_EQ(queryValue(userDb(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(queryRows(userDb(), "SELECT plan_id, state FROM plan_state ORDER BY id"),
              (std::vector<std::string>{"p1|started", "p1|completed"}));

    const std::vector<fs::path> kept = keptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(wholeFile(kept[0]), bytes) << "the damaged file is kept unchanged";
    EXPECT_TRUE(std::regex_match(kept[0].filename().string(), std::regex(R"(database-damaged-\d{8}-\d{6}\.db)")))
        << kept[0];
    EXPECT_EQ(notices, 1);
    // Taking the path also clears it, so the reader can be told of the kept file once and not at
    // each start.
    EXPECT_EQ(manager.takeKeptDamagedDatabase(), kept[0]);
    EXPECT_EQ(manager.takeKeptDamagedDatabase(), std::nullopt) << "told once";
}

TEST_F(DamagedDatabase, EachKindOfDamageIsKeptAsideAndWhatReadsIsRecovered) {
    constexpr int kMoreNotes = 300;
    const struct Case {
        const char* name;
        // The function changes the copy in memory, while the path leads to the file on disk, which
        // is still whole and can be asked for its page numbers.
        std::function<void(std::string&, const fs::path&)> damage;
        // The notes that must come back (a subset of those written), and how many at least.
        std::vector<std::string> mustRead;
        // The bounds count notes out of the 308 written. An upper bound of 307 demands that
        // something was lost, which shows that the damage struck; the lower bound of 268 lets one
        // broken leaf page cost at most 40 notes. Without a readable file header nothing is
        // expected back, so both bounds are 0.
        int atLeast;
        int atMost;
    } cases[] = {
        {"not a database", [](std::string& bytes, const fs::path&) { bytes.replace(0, 16, 16, 'Z'); }, {}, 0, 0},
        {"cut off midway", [](std::string& bytes, const fs::path&) { bytes.resize(bytes.size() / 2); },
         {"gen1-1"}, 1, 8 + kMoreNotes - 1},
        {"one table page of the middle broken",
         [](std::string& bytes, const fs::path& file) {
             // The annotations table's root is an interior page: its middle child is a leaf.
             const long root = std::stol(queryValue(file, "SELECT rootpage FROM sqlite_master WHERE name = 'annotations'"));
             const std::size_t start = pageStart(file, root);
             ASSERT_EQ(static_cast<unsigned char>(bytes[start]), 0x05) << "an interior table page";
             // Bytes 3 and 4 of the page header hold the number of cells, high byte first. An
             // interior page has a 12-byte header, four bytes longer than a leaf's. With 19 cells
             // the middle one has index 9, and its pointer lies at start + 30.
             const int cells = static_cast<unsigned char>(bytes[start + 3]) << 8 | static_cast<unsigned char>(bytes[start + 4]);
             const std::size_t pointer = start + 12 + 2 * static_cast<std::size_t>(cells / 2);
             const std::size_t cell = start + (static_cast<unsigned char>(bytes[pointer]) << 8 |
                                               static_cast<unsigned char>(bytes[pointer + 1]));
             long child = 0;
             // An interior cell begins with the page number of its child in four bytes, high byte
             // first: 00 00 00 0C gives 12.
             for (int n = 0; n < 4; ++n) child = child << 8 | static_cast<unsigned char>(bytes[cell + n]);
             bytes[pageStart(file, child)] = 0x00;  // no kind of page
         },
         // The rows on both sides of the broken page.
         {"gen1-1", "gen2-3", "more-1001", "more-1300"}, 8 + kMoreNotes - 40, 8 + kMoreNotes - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The connection is closed before its files are removed, so the next case cannot go on
        // with the database of the one before.
        manager.closeDb();
        for (const auto& entry : fs::directory_iterator(dataFolder())) fs::remove(entry.path());
        initialise();
        const std::string sql = readerTables(kMoreNotes);
        runSql(userDb(), sql);
        std::string bytes = wholeFile(userDb());
        // The damage is worked out before the file is overwritten, because the third case still
        // queries the whole file for its root page and page size.
        c.damage(bytes, userDb());
        dbtest::writeFile(userDb(), bytes);

        ASSERT_TRUE(manager.openDb());
        manager.closeDb();
        const std::vector<fs::path> kept = keptFiles();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(wholeFile(kept[0]), bytes) << "kept unchanged";
        EXPECT_EQ(manager.takeKeptDamagedDatabase(), kept[0]);
        // The lock file stays after a recovery. The kept file comes first in the sorted list
        // because '-' sorts before '.'.
        EXPECT_EQ(folderNames(), (std::vector<std::string>{kept[0].filename(), "database.db", "database.db.lock"}));
        EXPECT_EQ(queryValue(userDb(), "PRAGMA integrity_check"), "ok");

        rizezivor::Annotations read;
        ASSERT_TRUE(manager.readAllAnnotationsFromDatabase(read, false));
        std::set<std::string> ids;
        for (const auto& annotation : read) ids.insert(annotation->getId().toUtf8());
        EXPECT_GE(static_cast<int>(ids.size()), c.atLeast);
        EXPECT_LE(static_cast<int>(ids.size()), c.atMost);
        for (const std::string& id : c.mustRead) EXPECT_TRUE(ids.count(id)) << id;
        // Salvaging from broken pages must not make up rows. The quotes belong to the searched
        // text, so a shortened id such as more-100 would not pass by matching the start of
        // more-1001.
        for (const std::string& id : ids) {
            EXPECT_NE(sql.find("'" + id + "'"), std::string::npos) << "a row that was never written: " << id;
        }
        // The new file is used like any other: saved to, and not set aside again.
        auto note = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::NOTE);
        note->setId(u"after");
        note->setDateModified(common::DateUtils::getCurrentDate());
        EXPECT_TRUE(manager.saveAnnotationToDatabase(note));
        // Starting over makes the manager meet the recovered file as a new session would. If the
        // recovery had left a fault in it, a second kept file would appear.
        initialise();
        ASSERT_TRUE(manager.openDb());
        manager.closeDb();
        EXPECT_EQ(keptFiles().size(), 1u);
        EXPECT_EQ(manager.takeKeptDamagedDatabase(), std::nullopt);
    }
}

// Two programs over one data folder found the file damaged at once: one keeps it aside and
// recovers it, the other finds it recovered, and nothing is kept twice or left half built.
TEST_F(DamagedDatabase, TwoProgramsThatFoundTheFileDamagedRecoverItOnce) {
    runSql(userDb(), readerTables(300));
    std::string bytes = wholeFile(userDb());
    bytes.resize(bytes.size() / 2);
    dbtest::writeFile(userDb(), bytes);
    // No SQLite connection is open at this moment, which matters because one must not be carried
    // across a fork.
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    // _exit ends the child without running destructors or exit handlers, so it neither removes the
    // temporary folders that the parent still uses nor prints a second test report.
    if (other == 0) ::_exit(app::DatabaseRecovery::keepAsideAndRecover(userDb()) ? 0 : 1);
    // Both processes may be inside this call at once. A value comes back only to the one that did
    // the recovery; the other must find the file already whole and return nothing.
    const bool recoveredHere = app::DatabaseRecovery::keepAsideAndRecover(userDb()).has_value();
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    // The exit status has a meaning only if the child ended normally, so a crash in it fails the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    // The two sides must differ: a recovery here goes with status 1 from the child, and none here
    // goes with status 0. Both recovering or neither doing so fails the check.
    EXPECT_NE(recoveredHere, WEXITSTATUS(status) == 0) << "one of the two recovered it";
    const std::vector<fs::path> kept = keptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(wholeFile(kept[0]), bytes) << "the damaged file is what was kept";
    EXPECT_EQ(queryValue(userDb(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(folderNames(), (std::vector<std::string>{kept[0].filename(), "database.db", "database.db.lock"}));
}

TEST_F(DamagedDatabase, AWholeFileIsLeftAsItIsAndNothingIsTold) {
    runSql(userDb(), readerTables());
    const std::string before = wholeFile(userDb());
    ASSERT_TRUE(manager.openDb());
    manager.closeDb();
    EXPECT_EQ(chapterIds(u"C01|GEN.1").size(), 5u);
    // The comparison follows two openings and a read, so it covers the check at the open as well
    // as ordinary reading.
    EXPECT_EQ(wholeFile(userDb()), before);
    // Not even the lock file may appear, which shows that a whole file does not enter the recovery
    // at all.
    EXPECT_EQ(folderNames(), std::vector<std::string>{"database.db"});
    EXPECT_EQ(manager.takeKeptDamagedDatabase(), std::nullopt);
}

// The time in the name goes down to the second only, so the last argument keeps names apart within
// one second. Number 1 adds nothing to the name, while 3 adds "-3" before the extension.
TEST(DatabaseRecoveryNames, TheKeptNameKeepsStemAndExtension) {
    EXPECT_EQ(app::DatabaseRecovery::keptPath("/d/database.db", "20240102-030405", 1),
              fs::path("/d/database-damaged-20240102-030405.db"));
    EXPECT_EQ(app::DatabaseRecovery::keptPath("/d/database.db", "20240102-030405", 3),
              fs::path("/d/database-damaged-20240102-030405-3.db"));
}

}  // namespace
