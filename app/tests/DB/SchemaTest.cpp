// The tables the app makes, checked with the sqlite3 program against the CREATE statements of
// the tables' descriptions, typed here apart from the code.

#include "DBTestSupport.h"

#include "books/AudioInfo.h"
#include "platform/testing/ChildProcess.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/Plans.h"

#include <chrono>

namespace {

using common::String;
using dbtest::DBFixture;

// As the descriptions give them, column by column; and beside the annotations, tables of their own:
// the accounts of their changes, the changes not sent yet, and the records refused kept aside.
const char* const kDescribedTables =
    "CREATE TABLE annotations (id TEXT PRIMARY KEY NOT NULL, date TEXT NOT NULL, page TEXT, type TEXT NOT NULL, "
    "details TEXT, deleted INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE annotation_accounts (id TEXT PRIMARY KEY NOT NULL, account TEXT NOT NULL);"
    "CREATE TABLE annotation_unsent (id TEXT PRIMARY KEY NOT NULL, version INTEGER NOT NULL);"
    "CREATE TABLE annotation_refused (account TEXT NOT NULL, id TEXT NOT NULL, problem TEXT NOT NULL, "
    "record TEXT NOT NULL, PRIMARY KEY (account, id));"
    "CREATE TABLE plan_state (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, plan_id TEXT NOT NULL, "
    "state TEXT NOT NULL, date TEXT NOT NULL);"
    "CREATE TABLE plan_progress (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, plan_id TEXT NOT NULL, "
    "day INTEGER NOT NULL, item_index INTEGER NOT NULL, date TEXT NOT NULL);"
    "CREATE TABLE plan_setup (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, plan_id TEXT NOT NULL, "
    "feature TEXT NOT NULL, value TEXT NOT NULL);"
    "CREATE TABLE quiz (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, bc TEXT NOT NULL, book TEXT NOT NULL, "
    "action TEXT NOT NULL, score INTEGER NOT NULL, date TEXT NOT NULL);"
    "CREATE TABLE audio_downloads (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, bc TEXT NOT NULL, "
    "book TEXT NOT NULL, chapterNum TEXT NOT NULL, filename TEXT NOT NULL, location TEXT NOT NULL, "
    "date TEXT NOT NULL, filesize INTEGER NOT NULL DEFAULT 0);";

const char* const kTables[] = {"annotations", "annotation_accounts", "annotation_unsent", "annotation_refused", "plan_state", "plan_progress", "plan_setup", "quiz", "audio_downloads"};

/// What the sqlite3 program prints for the SQL on the file; fails the test when it cannot run.
std::string sqliteCli(const std::filesystem::path& file, const std::string& sql) {
    auto output = platform::testsupport::runProgram({"sqlite3", "-batch", "-list", file.string(), sql},
                                                    std::chrono::seconds(20));
    EXPECT_TRUE(output) << "sqlite3 " << sql;
    return output.value_or("");
}

TEST_F(DBFixture, TheTablesAreTheDescribedOnes) {
    initialise();
    // Every table made by the first operation that needs it.
    auto note = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::NOTE);
    note->setDateModified(common::DateUtils::getCurrentDate());
    ASSERT_TRUE(manager.saveAnnotationToDatabase(note));
    auto plan = library->getPlans().add(u"p1");
    plan->addDay()->addReferenceItem(String(u"GEN.1"));
    plan->setStateDate(common::DateUtils::getCurrentDate());
    ASSERT_TRUE(manager.writePlanStateToLocalDatabase(*plan));
    ASSERT_TRUE(manager.writePlanSetupToLocalDatabase(*plan));
    ASSERT_TRUE(manager.writePlanProgressToLocalDatabase(*plan, *plan->getDay(1), *plan->getDay(1)->getItems().get(0)));
    ASSERT_TRUE(manager.writeQuizUnlockedToDB(u"C01", u"QZ1"));
    manager.readDownloadInfoFromLocalDatabase();

    const auto described = dataHome.path / "described.db";
    sqliteCli(described, kDescribedTables);
    for (const char* table : kTables) {
        SCOPED_TRACE(table);
        const std::string columns = std::string("PRAGMA table_info(") + table + ");";
        EXPECT_EQ(sqliteCli(userDb(), columns), sqliteCli(described, columns));
        const std::string keyIndexes = std::string("SELECT name, \"unique\", origin FROM pragma_index_list('") +
                                       table + "') WHERE origin <> 'c' ORDER BY name;";
        EXPECT_EQ(sqliteCli(userDb(), keyIndexes), sqliteCli(described, keyIndexes));
        const std::string autoincrement =
            std::string("SELECT instr(upper(sql), 'AUTOINCREMENT') > 0 FROM sqlite_master WHERE name = '") + table + "';";
        EXPECT_EQ(sqliteCli(userDb(), autoincrement), sqliteCli(described, autoincrement));
    }
    EXPECT_EQ(sqliteCli(userDb(), "SELECT count(*) FROM sqlite_master WHERE type = 'table';"), "10\n")
        << "the nine and sqlite_sequence, nothing else";
    // The one index of the app's own: the chapter reads select by page among the live rows.
    EXPECT_EQ(sqliteCli(userDb(), "SELECT name FROM pragma_index_info('annotations_page');"), "page\ndeleted\n");
    EXPECT_NE(sqliteCli(userDb(), "EXPLAIN QUERY PLAN SELECT * FROM annotations WHERE deleted = 0 AND page = 'x';")
                  .find("annotations_page"),
              std::string::npos);
    EXPECT_EQ(sqliteCli(userDb(), "PRAGMA integrity_check;"), "ok\n");
}

}  // namespace
