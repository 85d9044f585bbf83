#include "app/DB/SqliteConnection.h"

#include <sqlite3.h>

namespace app {

namespace {

/// How long a statement waits for a lock another connection holds (another process on the
/// same file) before it fails.
constexpr int kBusyTimeoutMilliseconds = 2000;

}  // namespace

std::unique_ptr<SqliteConnection> SqliteConnection::open(const std::string& path, Mode mode, std::string& error) {
    const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_FULLMUTEX;
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    if (result != SQLITE_OK) {
        error = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(result);
        sqlite3_close(handle);
        return nullptr;
    }
    sqlite3_extended_result_codes(handle, 1);
    // A double-quoted name that is no column would otherwise be read as a text: a misspelt or
    // missing column must fail the statement, not quietly compare with its own name.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(handle, kBusyTimeoutMilliseconds);
    return std::unique_ptr<SqliteConnection>(new SqliteConnection(handle));
}

SqliteConnection::~SqliteConnection() {
    // Every statement is finalized by its owner first, so the close always succeeds.
    sqlite3_close(mHandle);
}

bool SqliteConnection::execute(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(mHandle, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(mHandle);
    sqlite3_free(message);
    return false;
}

SqliteConnection::Integrity SqliteConnection::checkIntegrity(std::string& problem) {
    sqlite3_stmt* statement = nullptr;
    // At most one problem is reported: one is enough to know the file is damaged.
    int result = sqlite3_prepare_v2(mHandle, "PRAGMA integrity_check(1)", -1, &statement, nullptr);
    if (result == SQLITE_OK) result = sqlite3_step(statement);
    if (result == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        problem = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        problem = sqlite3_errmsg(mHandle);
    }
    sqlite3_finalize(statement);
    if (result == SQLITE_ROW) return problem == "ok" ? Integrity::Whole : Integrity::Damaged;
    const int primary = result & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Integrity::Damaged : Integrity::Unknown;
}

std::string SqliteConnection::errorMessage() const { return sqlite3_errmsg(mHandle); }

int SqliteConnection::changes() const { return sqlite3_changes(mHandle); }

}  // namespace app
