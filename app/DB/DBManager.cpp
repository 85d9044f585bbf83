#include "app/DB/DBManager.h"

#include "app/context/Vedodurod.h"
#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"

#include <sqlite3.h>

#include <memory>

namespace app {

namespace {

/// Finalizes the statement however the lookup ends.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

}  // namespace

DBManager& DBManager::sharedInstance() {
    static DBManager instance;
    return instance;
}

DBManager::~DBManager() { closeAssetsDb(); }

std::optional<common::String> DBManager::getAssetDatabasePath() {
    const auto& assets = runtimeAssetsUrl();
    auto context = Vedodurod::sharedInstance();
    if (!assets || !context || !context->getLibrary()) return std::nullopt;
    const common::String& name = context->getLibrary()->getDatabaseFilename();
    if (!common::StringUtils::isNotBlank(name)) return std::nullopt;
    // The name comes from the publication: it may only name a file inside the assets folder.
    common::String path = common::ContainedPath::join(common::String::fromUtf8(assets->string()), name,
                                                      "DBManager getAssetDatabasePath");
    if (path.isNull()) return std::nullopt;
    return path;
}

bool DBManager::openAssetsDb() {
    auto path = getAssetDatabasePath();
    if (!path) return false;
    // Read-only and without URI names: the publication's file is never changed or created,
    // and a file name cannot smuggle in connection options.
    sqlite3* connection = nullptr;
    int result = sqlite3_open_v2(path->toUtf8().c_str(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX,
                                 nullptr);
    if (result != SQLITE_OK) {
        KAV_LOG_ERROR(u"DBManager openAssetsDb: Connection failed");
        sqlite3_close(connection);
        return false;
    }
    // A new connection replaces an open one; a failed open keeps it.
    closeAssetsDb();
    mAssetDb = connection;
    return true;
}

void DBManager::closeAssetsDb() {
    if (mAssetDb) sqlite3_close(mAssetDb);
    mAssetDb = nullptr;
}

std::optional<common::String> DBManager::getVerseOfTheDayReference(int year, int month, int day, bool openDatabase) {
    if (openDatabase && !openAssetsDb()) return std::nullopt;
    std::optional<common::String> reference = getReferenceForDate(year, month, day);
    if (!reference && year > 0) reference = getReferenceForDate(0, month, day);
    if (openDatabase) closeAssetsDb();
    return reference;
}

std::optional<common::String> DBManager::getReferenceForDate(int year, int month, int day) {
    if (!mAssetDb) return std::nullopt;
    sqlite3_stmt* raw = nullptr;
    const char* sql = "SELECT \"reference\" FROM \"verses\" WHERE \"year\" = ? AND \"month\" = ? AND \"day\" = ?";
    if (sqlite3_prepare_v2(mAssetDb, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        KAV_LOG_ERROR(u"DBManager getReferenceForDate: Error on get for " + common::String::number(year) + u"/" +
                      common::String::number(month) + u"/" + common::String::number(day));
        return std::nullopt;
    }
    Statement statement(raw);
    // The numbers are bound, never written into the statement text.
    sqlite3_bind_int64(raw, 1, year);
    sqlite3_bind_int64(raw, 2, month);
    sqlite3_bind_int64(raw, 3, day);
    std::optional<common::String> reference;
    int rows = 0;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        if (++rows > 1) return std::nullopt;  // an ambiguous date counts as having no row
        const unsigned char* text = sqlite3_column_text(raw, 0);
        if (text) {
            int bytes = sqlite3_column_bytes(raw, 0);
            reference = common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(text),
                                                                   static_cast<std::size_t>(bytes)));
        }
    }
    if (step != SQLITE_DONE) {
        KAV_LOG_ERROR(u"DBManager getReferenceForDate: " + common::String::fromUtf8(sqlite3_errmsg(mAssetDb)));
        return std::nullopt;
    }
    return reference;
}

}  // namespace app
