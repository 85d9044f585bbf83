#pragma once

#include "app/DB/DBManagerDelegate.h"
#include "common/dates/DateUtils.h"
#include "common/text/String.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace common {
class JsonParser;
}
namespace rizezivor {
class AppLibrary;
}

namespace app {

class SqliteConnection;
class SqliteStatement;

/// The one owner of the app's two SQLite databases: the reader's database "database.db" in
/// the app's "Data" support folder (annotations, plan state, setup and progress, quiz unlocks
/// and scores, downloaded chapter audio), seeded from the publication's database on first
/// use, and the publication's own database in its assets folder, opened read only and never
/// created (verse of the day, resource items).
///
/// Every operation opens the database it needs unless it is open, and closes it again when it
/// opened it. openDb/closeDb (and openAssetsDb/closeAssetsDb) nest: a caller that holds a
/// database open for several operations keeps its connection until its own close, whatever
/// other callers open and close in between. Every write runs in a transaction and reports
/// false when anything of it failed; every value is a bound parameter. A lock serialises the
/// operations, so callers on different threads take turns.
///
/// The manager follows the shared application context: when a container app switches to
/// another publication, the next operations use the new publication's database and read the
/// quiz rows into the new books. Table operations live in DBManager<group>.cpp.
class DBManager : public DBManagerDelegate {
public:
    inline static const common::String DATABASE_NAME{u"database.db"};
    /// Posted, on the thread that opened the database, when the reader's database was found
    /// damaged and replaced by what could be read of it; takeKeptDamagedDatabase tells where
    /// the damaged file is kept.
    inline static const common::String DatabaseRecoveredNotification{u"DatabaseRecoveredNotification"};

    static DBManager& sharedInstance();

    DBManager();
    ~DBManager() override;
    DBManager(const DBManager&) = delete;
    DBManager& operator=(const DBManager&) = delete;

    // ----- Files and connections (DBManager.cpp) -----
    /// Fixes the location of the reader's database in the "Data" support folder and, when no
    /// file is there yet, makes it a copy of the publication's database. The copy appears
    /// whole or not at all: a failed or interrupted copy leaves no file, and the first open
    /// then starts an empty database. An existing file is never replaced.
    void initialiseDatabase() override;
    /// False (nothing logged) before initialiseDatabase found the folder, or when the file
    /// cannot be opened (logged).
    ///
    /// The first connection after initialiseDatabase checks the file's integrity before any
    /// use. A damaged file is set aside unchanged and a new one made of what still reads
    /// (DatabaseRecovery); DatabaseRecoveredNotification then tells the reader.
    bool openDb() override;
    void closeDb() override;
    bool isDbOpen() override;
    /// False without a publication database, or when it cannot be opened (logged).
    bool openAssetsDb();
    void closeAssetsDb();
    bool isAssetsDbOpen();

    /// Where the damaged reader's database was kept, given once after its recovery; none
    /// when nothing was recovered since the last call.
    std::optional<std::filesystem::path> takeKeptDamagedDatabase();

    /// The location of the reader's database; none until initialiseDatabase found its folder.
    std::optional<std::filesystem::path> getDatabaseUrl();
    /// The run-time assets folder joined with the publication's database file name; none when
    /// either is missing or the name would leave the folder.
    static std::optional<common::String> getAssetDatabasePath();

    // ----- Verse of the day (DBManagerVerses.cpp) -----
    /// The reference stored for exactly that day; else, for a year above 0, the one stored for
    /// year 0 (every year). A date with more than one row counts as having none. With
    /// openDatabase the publication's database is opened for the lookup unless it is open;
    /// without, it is used only when open.
    std::optional<common::String> getVerseOfTheDayReference(int year, int month, int day,
                                                            bool openDatabase = true) override;

    // ----- Annotations (DBManagerAnnotations.cpp) -----
    /// Saves the annotations in one transaction, each replacing the row of its id; one without
    /// an id first gets a new random UUID. True only when every row was written and committed;
    /// an annotation without type or date modified is not written and makes the result false.
    bool saveAnnotationsToDatabase(const rizezivor::Annotations& annotations) override;
    bool saveAnnotationToDatabase(const std::shared_ptr<rizezivor::Annotation>& annotation) override;
    /// Appends the live annotations of the page reference ("C01|JHN.3").
    bool readChapterAnnotationsFromDatabase(rizezivor::Annotations& annotations,
                                            const common::String& pageRef) override;
    /// Appends the live annotations of each page of the book to that page's entry.
    BookRead readBookAnnotationsFromDatabase(std::map<common::String, rizezivor::Annotations>& byPage,
                                             const common::String& bookPrefix) override;
    /// Appends all annotations, or the live ones only with filterDeleted.
    bool readAllAnnotationsFromDatabase(rizezivor::Annotations& annotations, bool filterDeleted) override;
    /// The annotations are made in that order: a list shown by date then meets them in the
    /// order they lie in memory.
    bool readLiveAnnotationsNewestFirst(rizezivor::Annotations& annotations) override;
    /// Whether the database opens and has no annotations table: none was ever saved.
    bool holdsNoAnnotationsYet() override;
    /// Appends every annotation, deleted ones included, and then drops from the list those
    /// dated before the moment ("yyyy-MM-dd HH:mm:ss", device time zone). A moment that cannot
    /// be read drops nothing (logged).
    bool readAnnotationsAfterDateFromDatabase(rizezivor::Annotations& annotations,
                                              const common::String& dateString) override;
    /// Marks the rows of the annotations deleted at the current time (to the second), in one
    /// transaction; the annotations' dates modified become that time. False when any of them
    /// has no row; a failing statement undoes the whole deletion.
    bool deleteAnnotationsInDatabase(const rizezivor::Annotations& annotations) override;
    bool deleteAnnotationInDatabase(const std::shared_ptr<rizezivor::Annotation>& annotation) override;
    /// Each row's change keeps the account it was written under (annotation_accounts, written in
    /// the row's transaction); rows of an earlier version have none: not known.
    void setAnnotationAccount(std::function<common::String()> accountNow) override;
    /// The copies taken are compared with what is unsent of their rows inside the transaction.
    bool saveSynchronised(const SynchronisedSave& save, const common::String& account,
                          std::vector<common::String>& passedOver) override;
    bool readAnnotationAccounts(AnnotationAccounts& accounts) override;
    bool assignUnknownAnnotationAccounts(const UnknownAccountRule& accountOf) override;
    bool adoptAnnotations(const std::vector<std::pair<common::String, common::Date>>& sent,
                          const common::String& account) override;
    /// Each save and deletion of the store's own marks its row unsent (annotation_unsent, in its
    /// transaction); a copy a synchronisation takes, or a change confirmed sent, clears it.
    bool readUnsentAnnotations(AnnotationVersions& versions) override;
    bool annotationSent(const common::String& id, std::int64_t version) override;
    bool keepRefusedRecords(const common::String& account, const std::vector<RefusedRecord>& records,
                            std::size_t& added) override;
    bool readRefusedRecords(const common::String& account, std::vector<RefusedRecord>& records,
                            std::size_t maxBytes) override;
    std::optional<std::size_t> refusedRecordCount(const common::String& account) override;
    bool forgetRefusedRecords(const common::String& account, const std::vector<common::String>& ids) override;
    /// The page reference of an annotation: collection id, "|", book id, ".", chapter number;
    /// the empty text without a reference or without a book in it.
    static common::String getPageReferenceColumn(const rizezivor::Annotation& annotation);

    // ----- Reading plans (DBManagerPlans.cpp) -----
    /// Applies every state row, oldest first, to the library's plan of its id.
    bool readPlansStateInfoFromLocalDatabase() override;
    /// For each started plan (loaded first when needed), its stored features.
    bool readPlansSetupInfoFromLocalDatabase() override;
    /// For each started plan (loaded first when needed), marks its stored items completed.
    bool readPlansProgressInfoFromLocalDatabase() override;
    /// Replaces the plan's setup rows by its features, in one transaction: a failure keeps the
    /// rows as they were.
    bool writePlanSetupToLocalDatabase(rizezivor::Plan& plan) override;
    /// Appends a row of the plan's state and state date; a stopped or completed plan loses its
    /// progress and setup rows in the same transaction.
    bool writePlanStateToLocalDatabase(rizezivor::Plan& plan) override;
    /// Appends a row for the completed item of the day.
    bool writePlanProgressToLocalDatabase(rizezivor::Plan& plan, rizezivor::PlanDay& planDay,
                                          rizezivor::PlanItem& planItem) override;

    // ----- Quizzes (DBManagerQuiz.cpp) -----
    /// Puts every stored unlock and score into the quizzes of the current books, once per
    /// publication; a read that failed is tried again on the next call.
    void readQuizInfoFromLocalDatabase() override;
    bool writeQuizUnlockedToDB(const common::String& bcId, const common::String& bookId) override;
    bool writeQuizScoreToDB(const common::String& bcId, const common::String& bookId, int quizScore) override;

    // ----- Downloaded chapter audio (DBManagerAudioDownloads.cpp) -----
    /// Every record, oldest first; empty when none can be read.
    std::vector<AudioDownloadDBRecord> readDownloadInfoFromLocalDatabase() override;
    /// Removes the records of those row ids, in one transaction.
    void deleteEntriesFromAudioDownloadsTable(const std::vector<std::int64_t>& ids) override;
    /// Records the chapter's downloaded file (its size read from the file when unknown). False
    /// when nothing was written.
    bool addEntryToAudioDownloadsDB(const rizezivor::Reference& ref, AudioInfo& audioFileInfo) override;
    /// Removes every record of the chapter; true when the chapter has none left.
    bool deleteEntryFromAudioDownloadsTable(const rizezivor::Reference& ref) override;
    /// The stored path of the chapter's oldest record; none when it has none.
    std::optional<common::String> getEntryFileLocationFromAudioDownloadsTable(const rizezivor::Reference& ref) override;

    // ----- Resource items (DBManagerResources.cpp) -----
    /// Appends to the chapter the list of the collection's items for it; true when it has any.
    bool loadResourceItemsForChapter(const rizezivor::Book& book, rizezivor::Chapter& chapter,
                                     const rizezivor::ResourceCollection& resourceCollection) override;
    /// The item of that id with its name and content; none when it has no row, name or content.
    std::shared_ptr<rizezivor::ResourceItem> loadResourceItem(std::int64_t resourceId) override;

private:
    using Lock = std::unique_lock<std::recursive_mutex>;
    struct OpenResult {
        bool opened = false;
        bool closeOnExit = false;
    };
    /// The frame of a table operation: opens the database unless it is open and closes it at
    /// the end when it opened it, holding the manager's lock meanwhile.
    class Frame {
    public:
        Frame(DBManager& manager, bool assets);
        ~Frame();
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
        bool opened() const noexcept { return mResult.opened; }

    private:
        DBManager& mManager;
        Lock mLock;
        bool mAssets;
        OpenResult mResult;
    };

    OpenResult openDbIfNotOpen();
    OpenResult openAssetsDbIfNotOpen();
    std::optional<common::String> getDatabasePath() const;
    static std::optional<std::filesystem::path> getAssetDatabaseUrl();
    /// The library of the shared application context; none without one.
    static std::shared_ptr<rizezivor::AppLibrary> currentLibrary();
    /// Drops the publication's connection when the shared context now has another library.
    void forgetOtherPublication();
    void printPathOnce(const std::string& line);
    /// Opens the connection at the path unless it is open; an open connection gains one more
    /// holder. Logs the failure line when the file cannot be opened.
    bool openHeld(std::unique_ptr<SqliteConnection>& connection, int& holds, const std::optional<common::String>& path,
                  bool readOnly, const char* pathLine, const char* failureLine);
    /// Checks the newly opened reader's database once; a damaged one is replaced by its
    /// recovery, reopened in mDb.
    void checkOpenedDb();
    /// One holder less; the connection closes with its last holder.
    static void releaseHeld(std::unique_ptr<SqliteConnection>& connection, int& holds);
    /// Runs a CREATE TABLE IF NOT EXISTS on the reader's database; false (logged) when it fails.
    bool createTable(const char* createSql, const char* failureLine);
    /// A statement on the reader's (or the publication's) open database.
    std::unique_ptr<SqliteStatement> prepare(const char* sql);
    std::unique_ptr<SqliteStatement> prepareAsset(const char* sql);
    /// The statement `kept` reset for another run where it is prepared, otherwise `sql` prepared
    /// into `own`; none when that fails too.
    SqliteStatement* keptOrPrepared(const std::unique_ptr<SqliteStatement>& kept, const char* sql,
                                    std::unique_ptr<SqliteStatement>& own);

    // Verse of the day.
    std::optional<common::String> lookUpVerseOfTheDay(int year, int month, int day);
    std::optional<common::String> getReferenceForDate(int year, int month, int day);

    // Annotations.
    struct AnnotationRow;
    /// Makes the table and the one of its rows' accounts (beside a table of an earlier version too).
    bool createAnnotationsDatabaseTableIfDoesNotExist();
    /// The account a change written now is of ("" when none is set).
    common::String annotationAccountNow() const;
    /// How a row's write leaves what is unsent of it.
    enum class Unsent { Marked, Cleared };
    /// Saves the annotations in one transaction as changes of `account`: those written as changes
    /// made here, the taken copies as the account's own (passed over where their row changed).
    bool saveAnnotationRows(const SynchronisedSave& save, const common::String& account,
                            std::vector<common::String>* passedOver);
    /// The local version of the row's unsent change (0: none); none when it cannot be read.
    static std::optional<std::int64_t> unsentVersion(SqliteStatement* statement, const common::String& id);
    static std::int64_t versionSeen(const SynchronisedSave& save, const common::String& id);
    /// Whether the open database has no annotations table: none has been saved yet (a first
    /// start), so a book's read finds none rather than failing.
    bool annotationsTableMissing();
    /// Reads the rows of a table beside the annotations' (`sql` selects the annotation's id and
    /// its value) into `into`, by the id, each value as `valueOf` reads it from the statement;
    /// nothing in `into` changes unless every row was read. True with no table yet.
    template <typename Map, typename ValueOf>
    bool readAnnotationTable(const char* sql, Map& into, ValueOf valueOf);
    /// Appends the rows of the query (its one parameter the page reference, when given).
    bool readAnnotationsFromLocalDatabase(rizezivor::Annotations& annotations, const char* sql,
                                          const common::String* pageRef);
    /// Writes the row of one annotation inside the save's transaction, with its account and what
    /// is unsent of it: all of them or none.
    bool writeAnnotationRow(rizezivor::Annotation& annotation, Unsent unsent);
    bool addEntryToAnnotationsDB(const common::String& idStr, const common::String& dateStr,
                                 const common::String& pageStr, const common::String& typeStr,
                                 const common::String& detailsStr, std::int64_t deletedInt);
    bool markAnnotationAsDeleted(const common::String& idStr, const common::String& dateStr,
                                 const common::String& pageStr, const common::String& typeStr,
                                 const common::String& detailsStr);
    /// The account of the annotation's change (its row of annotation_accounts).
    bool writeAccountRow(const common::String& idStr, const common::String& account);
    bool writeUnsentRow(const common::String& idStr, Unsent unsent);
    /// Runs the kept statement, or `sql` prepared where none is kept.
    bool runKept(const std::unique_ptr<SqliteStatement>& kept, const char* sql);
    bool insertAnnotationRow(const char* writer, const common::String& idStr, const common::String& dateStr,
                             const common::String& pageStr, const common::String& typeStr,
                             const common::String& detailsStr, std::int64_t deletedInt);
    /// The row the statement stands on.
    /// One row; its details' bytes are added to the store, where the row finds them.
    static AnnotationRow readAnnotationRow(const SqliteStatement& statement, std::string& store);
    /// The annotation of a row read; the row's texts may be moved out.
    std::shared_ptr<rizezivor::Annotation> annotationFromRow(AnnotationRow& row, const std::string& store,
                                                             common::JsonParser& parser);

    // Plans.
    bool createPlanStateTableIfDoesNotExist();
    bool createPlanProgressTableIfDoesNotExist();
    bool createPlanSetupTableIfDoesNotExist();
    bool deletePlanFromSetupTable(const rizezivor::Plan& plan);
    bool deletePlanFromProgressTable(const rizezivor::Plan& plan);
    /// The started plans of the library, each loaded from its file first when needed.
    std::vector<std::shared_ptr<rizezivor::Plan>> startedPlans();

    // Quizzes.
    bool createQuizTableIfDoesNotExist();
    bool needQuizReadFromDb();
    bool writeQuizRow(const common::String& bcId, const common::String& bookId, const char* action,
                      std::int64_t score, const char* failureLine);

    // Downloaded chapter audio.
    bool createDownloadsTableIfDoesNotExist();

    std::recursive_mutex mMutex;
    std::unique_ptr<SqliteConnection> mDb;
    std::unique_ptr<SqliteConnection> mAssetDb;
    /// The row statement of a save of many annotations under way, prepared once for all its
    /// rows (each row preparing its own made the SQL parse most of a large save); none otherwise.
    std::unique_ptr<SqliteStatement> mRowReplace;
    /// Its statement of the rows' accounts, and the account of the rows it writes.
    std::unique_ptr<SqliteStatement> mAccountReplace;
    /// Its statements of what is unsent of the rows, and those that make each row's statements one.
    std::unique_ptr<SqliteStatement> mUnsentMark;
    std::unique_ptr<SqliteStatement> mUnsentClear;
    std::unique_ptr<SqliteStatement> mRowBegin;
    std::unique_ptr<SqliteStatement> mRowUndo;
    std::unique_ptr<SqliteStatement> mRowEnd;
    common::String mRowAccount{u""};
    std::function<common::String()> mAnnotationAccount;
    /// How many openDb (openAssetsDb) calls the open connection serves; closed at 0.
    int mDbHolds = 0;
    int mAssetDbHolds = 0;
    /// The library whose publication database mAssetDb is.
    std::weak_ptr<rizezivor::AppLibrary> mAssetDbLibrary;
    std::optional<std::filesystem::path> mDbUrl;
    bool mPrintDBPath = true;
    /// True once the file at mDbUrl passed its check (or was recovered) since initialiseDatabase.
    bool mDbChecked = false;
    std::optional<std::filesystem::path> mKeptDamagedDb;
    bool mPlanSetupTableCreated = false;
    bool mNeedQuizRead = true;
    /// The library whose books received the quiz rows.
    std::weak_ptr<rizezivor::AppLibrary> mQuizLibrary;
};

}  // namespace app
