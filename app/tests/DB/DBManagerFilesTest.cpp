// The two database files: where the reader's database lives, how it is seeded from the
// publication's, how connections open, nest and close, and that the publication's database is
// only ever read.

#include "DBTestSupport.h"

#include "context/Vedodurod.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"

#include <fstream>
#include <iterator>
#include <thread>

namespace {

using common::String;
using dbtest::DBFixture;
using dbtest::queryValue;
using dbtest::runSql;

std::string fileBytes(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string, so two missing files would compare equal; the seeding test therefore asserts
    // that the copy exists first.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The names in the folder, hidden ones included.
std::vector<std::string> folderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // A directory iterator gives its entries in no fixed order, so they are sorted before a test
    // compares them with a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

// No id is set here. The tests that save several of these notes count one row for each, so they
// depend on every note being stored under an id of its own.
std::shared_ptr<rizezivor::Annotation> someNote(const char16_t* text) {
    auto note = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::NOTE);
    note->setText(text);
    note->setDateModified(common::DateUtils::getCurrentDate());
    return note;
}

TEST_F(DBFixture, BeforeInitialisationNothingOpensAndNothingIsLogged) {
    // The log is captured before the first call, so a line written by any of the refused
    // operations would show.
    LogLines log;
    EXPECT_FALSE(manager.openDb());
    EXPECT_FALSE(manager.isDbOpen());
    rizezivor::Annotations read;
    EXPECT_FALSE(manager.readAllAnnotationsFromDatabase(read, false));
    EXPECT_FALSE(manager.saveAnnotationToDatabase(someNote(u"lost?")));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    // A refused save must not create the data folder either: a file started there early would
    // count as an existing database and block the seeding.
    EXPECT_FALSE(std::filesystem::exists(dataFolder()));

    initialise();
    EXPECT_EQ(manager.getDatabaseUrl(), userDb());
    ASSERT_TRUE(manager.openDb());
    EXPECT_TRUE(std::filesystem::exists(userDb())) << "the first open creates the empty database";
    manager.closeDb();
    EXPECT_FALSE(manager.isDbOpen());
}

TEST_F(DBFixture, FirstStartSeedsAWholeByteCopyOfThePublicationsDatabase) {
    makeAssetDb("CREATE TABLE annotations (id TEXT PRIMARY KEY NOT NULL, date TEXT NOT NULL, page TEXT, "
                "type TEXT NOT NULL, details TEXT, deleted INTEGER NOT NULL DEFAULT 0);"
                "INSERT INTO annotations VALUES ('seeded', '2024-01-02T03:04:05.000', 'C01|JHN.3', 'note', "
                "'{\"text\": \"from the publication\"}', 0);");
    // The publication's database has to be in place before this call, because the copy is made
    // here and not at the first open.
    initialise();
    ASSERT_TRUE(std::filesystem::exists(userDb()));
    // The bytes are compared before the manager opens the copy for reading, so nothing but the
    // copying itself can have shaped them.
    EXPECT_EQ(fileBytes(userDb()), fileBytes(assetDb()));
    EXPECT_EQ(folderNames(dataFolder()), std::vector<std::string>{"database.db"}) << "no temporary file stays";
    rizezivor::Annotations read;
    ASSERT_TRUE(manager.readChapterAnnotationsFromDatabase(read, u"C01|JHN.3"));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.get(0)->getText(), String(u"from the publication"));
}

TEST_F(DBFixture, AnExistingDatabaseIsNeverReplaced) {
    makeAssetDb("CREATE TABLE verses (year INTEGER, month INTEGER, day INTEGER, reference TEXT);");
    std::filesystem::create_directories(dataFolder());
    // The table is one the publication's database lacks, so a replacement or a merge would show.
    // The doubled quote is SQL's escape for a single one, which is why the value reads back as
    // "the reader's".
    runSql(userDb(), "CREATE TABLE mine (x TEXT); INSERT INTO mine VALUES ('the reader''s');");
    const std::string before = fileBytes(userDb());
    initialise();
    EXPECT_EQ(fileBytes(userDb()), before);
    EXPECT_EQ(queryValue(userDb(), "SELECT x FROM mine"), "the reader's");
}

TEST_F(DBFixture, WithoutADatabaseNameEachTableIsMadeWhenFirstNeeded) {
    // The fixture names no publication database by itself, so this call has no source to copy and
    // only settles where the reader's file will be.
    initialise();
    EXPECT_FALSE(std::filesystem::exists(userDb())) << "nothing to copy";
    ASSERT_TRUE(manager.saveAnnotationToDatabase(someNote(u"first")));
    // The query has no ORDER BY, so the expected text also pins the order in which the tables come
    // back. The quiz table is absent at this point, which shows that saving a note makes only the
    // tables that notes need.
    EXPECT_EQ(queryValue(userDb(), "SELECT group_concat(name, ',') FROM sqlite_master WHERE type = 'table'"),
              "annotations,annotation_accounts,annotation_unsent,annotation_refused")
        << "with the accounts of its changes, what is unsent of them and the records kept aside";
    EXPECT_TRUE(manager.writeQuizUnlockedToDB(u"C01", u"QZ1"));
    EXPECT_EQ(queryValue(userDb(), "SELECT count(*) FROM sqlite_master WHERE name = 'quiz'"), "1");
}

TEST_F(DBFixture, AFailedSeedingIsLoggedAndLeavesNoFile) {
    // The name is set without making the file, so the copy has a source path but nothing to read.
    library->setDatabaseFilename(u"missing.db");
    LogLines log;
    initialise();
    // Only the fixed start of the message is spelled out. The reason after "(Error: " comes from
    // the system and may differ, so the closing parenthesis is checked separately.
    const std::string expected = "Failed to copy " + (folder / "missing.db").string() + " to " + userDb().string() +
                                 "(Error: ";
    // This is an ASSERT because the next line takes the first log line, which must exist.
    ASSERT_EQ(log.count(expected), 1) << (log.lines.empty() ? "" : log.lines.front());
    EXPECT_EQ(log.lines.front().back(), ')');
    EXPECT_TRUE(folderNames(dataFolder()).empty()) << "neither a partial nor a temporary file";
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.db")) << "the assets folder is never written";
    ASSERT_TRUE(manager.saveAnnotationToDatabase(someNote(u"still works"))) << "an empty database is started";
}

TEST_F(DBFixture, AnOperationClosesOnlyWhatItOpened) {
    initialise();
    // Closed before: the operation opens and closes.
    ASSERT_TRUE(manager.saveAnnotationToDatabase(someNote(u"one")));
    EXPECT_FALSE(manager.isDbOpen());
    // Held open by a caller: it stays open, for as many closes as there were opens.
    ASSERT_TRUE(manager.openDb());
    // After two opens, the save and the read must each leave the balance as they found it. The
    // first closeDb then brings it from two to one and the file stays open; the second brings it
    // to zero and closes it.
    ASSERT_TRUE(manager.openDb());
    ASSERT_TRUE(manager.saveAnnotationToDatabase(someNote(u"two")));
    rizezivor::Annotations read;
    ASSERT_TRUE(manager.readAllAnnotationsFromDatabase(read, true));
    EXPECT_EQ(read.size(), 2);
    EXPECT_TRUE(manager.isDbOpen());
    manager.closeDb();
    EXPECT_TRUE(manager.isDbOpen()) << "the first caller still holds it";
    manager.closeDb();
    EXPECT_FALSE(manager.isDbOpen());
}

TEST_F(DBFixture, ThePublicationsDatabaseIsOnlyRead) {
    library->setDatabaseFilename(u"assets.db");
    // SQLite's plain open creates a missing file. The publication's database must be opened
    // without that, or an empty file would appear among the assets and later pass for a real
    // database.
    EXPECT_FALSE(manager.openAssetsDb());
    EXPECT_FALSE(std::filesystem::exists(assetDb())) << "a missing file is not created";
    EXPECT_EQ(manager.getVerseOfTheDayReference(2026, 1, 6), std::nullopt);
    EXPECT_EQ(manager.loadResourceItem(1), nullptr);

    // The row carries year 0 and still answers the lookup for 2026, so a date row need not name
    // the year asked for.
    makeAssetDb("CREATE TABLE verses (year INTEGER, month INTEGER, day INTEGER, reference TEXT);"
                "INSERT INTO verses VALUES (0, 1, 6, 'JHN.3.16');");
    const std::string before = fileBytes(assetDb());
    // Without write permission on the folder SQLite cannot put a journal or any other side file
    // next to the database, so a connection that needs one would fail. The exec bit stays because
    // files in a folder cannot be reached without it.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(manager.getVerseOfTheDayReference(2026, 1, 6), std::optional<String>(u"JHN.3.16"))
        << "read from a read-only folder";
    // The check before this is an EXPECT, which carries on after a failure, so the permissions are
    // restored either way and the folder can be changed again.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(fileBytes(assetDb()), before);
    EXPECT_EQ(folderNames(folder), std::vector<std::string>{"assets.db"});
}

TEST_F(DBFixture, ClosingTheReadersDatabaseLeavesThePublicationsOpenAndUsable) {
    makeAssetDb("CREATE TABLE verses (year INTEGER, month INTEGER, day INTEGER, reference TEXT);"
                "INSERT INTO verses VALUES (0, 1, 6, 'JHN.3.16');");
    initialise();
    // Both connections are open together, so a closeDb that reached the wrong one would be seen.
    ASSERT_TRUE(manager.openAssetsDb());
    ASSERT_TRUE(manager.openDb());
    manager.closeDb();
    EXPECT_TRUE(manager.isAssetsDbOpen());
    // With false as the last argument the lookup uses a connection only if one is already open, so
    // an answer here proves that the publication's connection still works.
    EXPECT_EQ(manager.getVerseOfTheDayReference(2026, 1, 6, false), std::optional<String>(u"JHN.3.16"));
    manager.closeAssetsDb();
    EXPECT_FALSE(manager.isAssetsDbOpen());
    EXPECT_EQ(manager.getVerseOfTheDayReference(2026, 1, 6, false), std::nullopt) << "not opened without asking";
}

TEST_F(DBFixture, TheVerseLookupKeepsAConnectionItFindsOpen) {
    makeAssetDb("CREATE TABLE verses (year INTEGER, month INTEGER, day INTEGER, reference TEXT);"
                "INSERT INTO verses VALUES (0, 1, 6, 'JHN.3.16');");
    ASSERT_TRUE(manager.openAssetsDb());
    // Only day 6 has a row, so thirteen of these fourteen lookups find nothing. A miss must leave
    // the caller's connection alone just as a hit does.
    for (int day = 1; day <= 14; ++day) manager.getVerseOfTheDayReference(2026, 1, day);
    EXPECT_TRUE(manager.isAssetsDbOpen()) << "the caller's connection survives the lookups";
    EXPECT_EQ(manager.getVerseOfTheDayReference(2026, 1, 6, false), std::optional<String>(u"JHN.3.16"));
    manager.closeAssetsDb();
    EXPECT_EQ(manager.getVerseOfTheDayReference(2026, 1, 6), std::optional<String>(u"JHN.3.16"));
    EXPECT_FALSE(manager.isAssetsDbOpen()) << "what the lookup opened it closes";
}

TEST_F(DBFixture, AnotherPublicationsDatabaseIsUsedAfterASwitch) {
    makeAssetDb("CREATE TABLE verses (year INTEGER, month INTEGER, day INTEGER, reference TEXT);"
                "INSERT INTO verses VALUES (0, 1, 6, 'JHN.3.16');");
    // The connection stays open on purpose: a manager that reused it without comparing the file
    // would go on answering from the old publication.
    ASSERT_TRUE(manager.openAssetsDb()) << "held open across the switch";

    // The new publication: another library with another database name, in the same folder.
    auto otherLibrary = common::create<ios::AppLibraryIOS>(common::TomewrightProgram::QELMO);
    otherLibrary->setDatabaseFilename(u"other.db");
    // The row has the same date but another reference, so the answer tells which file was read.
    runSql(folder / "other.db", "CREATE TABLE verses (year INTEGER, month INTEGER, day INTEGER, reference TEXT);"
                                "INSERT INTO verses VALUES (0, 1, 6, 'GEN.1.1');");
    auto otherContext = app::Vedodurod::create(otherLibrary);
    // The manager is not told of the switch. It has to notice from the shared context that the
    // database path is now another one.
    app::Vedodurod::setSharedInstance(otherContext);
    EXPECT_EQ(manager.getVerseOfTheDayReference(2026, 1, 6), std::optional<String>(u"GEN.1.1"));
    // Switching back must work the same way, and it also returns the fixture's own context before
    // teardown.
    app::Vedodurod::setSharedInstance(context);
    EXPECT_EQ(manager.getVerseOfTheDayReference(2026, 1, 6), std::optional<String>(u"JHN.3.16"));
}

TEST_F(DBFixture, RemovedReaderDataStartsAFreshDatabase) {
    initialise();
    // No closeDb follows this open, so the connection is still held when the folder disappears.
    ASSERT_TRUE(manager.openDb());
    ASSERT_TRUE(manager.saveAnnotationToDatabase(someNote(u"old publication")));
    // A container app's switch removes the reader's data folder, then the reading screen loads.
    std::filesystem::remove_all(dataFolder());
    // On a POSIX system an open connection can go on using a file that has been deleted. Unless it
    // were dropped here, the next note would be written into the removed file and lost.
    initialise();
    EXPECT_FALSE(manager.isDbOpen()) << "the connection to the removed file is dropped";
    ASSERT_TRUE(manager.saveAnnotationToDatabase(someNote(u"new publication")));
    EXPECT_EQ(queryValue(userDb(), "SELECT count(*) FROM annotations"), "1");
}

TEST_F(DBFixture, CallersOnTwoThreadsTakeTurns) {
    initialise();
    // Each save opens and closes the database for itself, so the two threads contend for the open
    // count as well as for the file. With 25 saves on each thread, exactly 50 rows must arrive.
    auto burst = [this](const char16_t* text) {
        for (int i = 0; i < 25; ++i) EXPECT_TRUE(manager.saveAnnotationToDatabase(someNote(text)));
    };
    std::thread other(burst, u"other thread");
    burst(u"this thread");
    // The join comes before the count, or the other thread might still be saving.
    other.join();
    EXPECT_EQ(queryValue(userDb(), "SELECT count(*) FROM annotations"), "50");
    // The count of opens must be back at zero; an update lost between the threads would leave the
    // database open or close it under a save.
    EXPECT_FALSE(manager.isDbOpen());
}

}  // namespace
