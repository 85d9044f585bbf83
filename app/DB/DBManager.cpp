#include "app/DB/DBManager.h"

#include "app/ApplicationCommon/SupportFolders.h"
#include "app/DB/AtomicFileCopy.h"
#include "app/DB/DatabaseRecovery.h"
#include "app/DB/SqliteConnection.h"
#include "app/DB/SqliteStatement.h"
#include "app/context/Constants.h"
#include "app/context/Vedodurod.h"
#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/NotificationCenter.h"

#include <system_error>

namespace app {

DBManager& DBManager::sharedInstance() {
    static DBManager instance;
    return instance;
}

DBManager::DBManager() = default;

DBManager::~DBManager() = default;

// ----- Frame -----

DBManager::Frame::Frame(DBManager& manager, bool assets) : mManager(manager), mLock(manager.mMutex), mAssets(assets) {
    mResult = assets ? manager.openAssetsDbIfNotOpen() : manager.openDbIfNotOpen();
}

DBManager::Frame::~Frame() {
    if (!mResult.closeOnExit) return;
    if (mAssets) {
        mManager.closeAssetsDb();
    } else {
        mManager.closeDb();
    }
}

DBManager::OpenResult DBManager::openDbIfNotOpen() {
    if (mDb) return {true, false};
    const bool opened = openDb();
    return {opened, opened};
}

DBManager::OpenResult DBManager::openAssetsDbIfNotOpen() {
    forgetOtherPublication();
    if (mAssetDb) return {true, false};
    const bool opened = openAssetsDb();
    return {opened, opened};
}

// ----- Locations -----

std::shared_ptr<rizezivor::AppLibrary> DBManager::currentLibrary() {
    auto context = Vedodurod::sharedInstance();
    if (!context) return nullptr;
    return context->getLibrary();
}

std::optional<std::filesystem::path> DBManager::getDatabaseUrl() {
    Lock lock(mMutex);
    return mDbUrl;
}

std::optional<common::String> DBManager::getDatabasePath() const {
    if (!mDbUrl) return std::nullopt;
    return common::String::fromUtf8(mDbUrl->string());
}

std::optional<std::filesystem::path> DBManager::getAssetDatabaseUrl() {
    auto path = getAssetDatabasePath();
    if (!path) return std::nullopt;
    return std::filesystem::path(path->toUtf8());
}

std::optional<common::String> DBManager::getAssetDatabasePath() {
    const auto& assets = runtimeAssetsUrl();
    auto library = currentLibrary();
    if (!assets || !library) return std::nullopt;
    const common::String& name = library->getDatabaseFilename();
    if (!common::StringUtils::isNotBlank(name)) return std::nullopt;
    // The name comes from the publication: it may only name a file inside the assets folder.
    common::String path = common::ContainedPath::join(common::String::fromUtf8(assets->string()), name,
                                                      "DBManager getAssetDatabasePath");
    if (path.isNull()) return std::nullopt;
    return path;
}

// ----- The reader's database -----

void DBManager::initialiseDatabase() {
    Lock lock(mMutex);
    auto folder = getCreateSupportDirectory(Constants::DataDirectory);
    if (!folder) return;
    mDbUrl = *folder / DATABASE_NAME.toUtf8();
    // Each start checks the file once more, at its next open.
    mDbChecked = false;
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(*mDbUrl, error))) return;
    // No file (first start, or a container app removed the old publication's data): a
    // connection still open writes into the removed file, and what this manager knows of the
    // old file's tables no longer holds.
    if (mDb) {
        KAV_LOG_WARNING("the reader's database was removed while open: the connection is dropped");
        mDb.reset();
        mDbHolds = 0;
    }
    mPlanSetupTableCreated = false;
    auto library = currentLibrary();
    if (!library || !library->hasDatabaseFilename()) return;
    auto source = getAssetDatabaseUrl();
    if (!source) return;
    std::string reason;
    if (!AtomicFileCopy::copyToNewFile(*source, *mDbUrl, reason)) {
        // Plain text, never a format: the paths come from the file system and the publication.
        KAV_LOG_ERROR("Failed to copy " + source->string() + " to " + mDbUrl->string() + "(Error: " + reason + ")");
    }
}

void DBManager::printPathOnce(const std::string& line) {
    if (!mPrintDBPath) return;
    mPrintDBPath = false;
    // The reader's home folder is in the path: kept out of the ordinary log.
    KAV_LOG_DEBUG(line);
}

bool DBManager::openHeld(std::unique_ptr<SqliteConnection>& connection, int& holds,
                         const std::optional<common::String>& path, bool readOnly, const char* pathLine,
                         const char* failureLine) {
    if (connection) {
        ++holds;
        return true;
    }
    if (!path) return false;
    printPathOnce(pathLine + path->toUtf8());
    std::string error;
    auto opened = SqliteConnection::open(
        path->toUtf8(), readOnly ? SqliteConnection::Mode::ReadOnly : SqliteConnection::Mode::ReadWriteCreate, error);
    if (!opened) {
        KAV_LOG_ERROR(std::string(failureLine) + " (" + error + ")");
        return false;
    }
    connection = std::move(opened);
    holds = 1;
    return true;
}

void DBManager::releaseHeld(std::unique_ptr<SqliteConnection>& connection, int& holds) {
    if (holds > 1) {
        --holds;
        return;
    }
    holds = 0;
    connection.reset();
}

bool DBManager::openDb() {
    Lock lock(mMutex);
    const bool newConnection = !mDb;
    if (!openHeld(mDb, mDbHolds, getDatabasePath(), false, "******DBPATH: ", "DBManager openDb: Connection failed")) {
        return false;
    }
    if (newConnection && !mDbChecked) checkOpenedDb();
    return mDb != nullptr;
}

void DBManager::checkOpenedDb() {
    std::string problem;
    const SqliteConnection::Integrity integrity = mDb->checkIntegrity(problem);
    if (integrity == SqliteConnection::Integrity::Unknown) {
        // Nothing is known (a lock held elsewhere): the next connection checks again.
        KAV_LOG_WARNING("the reader's database could not be checked (" + problem + ")");
        return;
    }
    mDbChecked = true;
    if (integrity == SqliteConnection::Integrity::Whole) {
        KAV_LOG_INFO("the reader's database passed its integrity check");
        return;
    }
    KAV_LOG_ERROR("the reader's database is damaged (" + problem + ")");
    mDb.reset();
    auto kept = DatabaseRecovery::keepAsideAndRecover(*mDbUrl);
    std::string error;
    mDb = SqliteConnection::open(mDbUrl->string(), SqliteConnection::Mode::ReadWriteCreate, error);
    if (!mDb) {
        KAV_LOG_ERROR("DBManager openDb: Connection failed (" + error + ")");
        mDbHolds = 0;
    }
    // Not recovered: the damaged file stays in use as before, nothing of it lost.
    if (!kept) return;
    // What this manager knew of the old file's tables no longer holds.
    mPlanSetupTableCreated = false;
    mKeptDamagedDb = kept;
    platform::NotificationCenter::defaultCenter().post(DatabaseRecoveredNotification);
}

std::optional<std::filesystem::path> DBManager::takeKeptDamagedDatabase() {
    Lock lock(mMutex);
    auto kept = std::move(mKeptDamagedDb);
    mKeptDamagedDb.reset();
    return kept;
}

void DBManager::closeDb() {
    Lock lock(mMutex);
    releaseHeld(mDb, mDbHolds);
}

bool DBManager::isDbOpen() {
    Lock lock(mMutex);
    return mDb != nullptr;
}

// ----- The publication's database -----

void DBManager::forgetOtherPublication() {
    if (!mAssetDb) return;
    auto library = currentLibrary();
    if (library && library == mAssetDbLibrary.lock()) return;
    // A container app switched publications: the open connection is the old one's.
    mAssetDbHolds = 0;
    mAssetDb.reset();
}

bool DBManager::openAssetsDb() {
    Lock lock(mMutex);
    forgetOtherPublication();
    // Read only: the publication's file is never changed, and a missing one is not created.
    if (!openHeld(mAssetDb, mAssetDbHolds, getAssetDatabasePath(), true, "******Asset DBPATH: ",
                  "DBManager openAssetsDb: Connection failed")) {
        return false;
    }
    mAssetDbLibrary = currentLibrary();
    return true;
}

void DBManager::closeAssetsDb() {
    Lock lock(mMutex);
    releaseHeld(mAssetDb, mAssetDbHolds);
}

bool DBManager::isAssetsDbOpen() {
    Lock lock(mMutex);
    return mAssetDb != nullptr;
}

// ----- Statements -----

bool DBManager::createTable(const char* createSql, const char* failureLine) {
    if (!mDb) return false;
    std::string error;
    if (mDb->execute(createSql, error)) return true;
    KAV_LOG_ERROR(std::string(failureLine) + " (" + error + ")");
    return false;
}

std::unique_ptr<SqliteStatement> DBManager::prepare(const char* sql) {
    if (!mDb) return nullptr;
    return std::make_unique<SqliteStatement>(*mDb, sql);
}

std::unique_ptr<SqliteStatement> DBManager::prepareAsset(const char* sql) {
    if (!mAssetDb) return nullptr;
    return std::make_unique<SqliteStatement>(*mAssetDb, sql);
}

}  // namespace app
