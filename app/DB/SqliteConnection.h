#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;

namespace app {

/// One open SQLite database file, closed when the object goes. Values never enter statement
/// text: statements with values are prepared (SqliteStatement) and the values bound.
class SqliteConnection {
public:
    enum class Mode {
        /// Read and write; a missing file is created.
        ReadWriteCreate,
        /// Read only; a missing file is an error and nothing is ever written.
        ReadOnly,
    };

    /// The open connection; none, with SQLite's reason in `error`, when the file cannot be
    /// opened. URI file names are off, so a path cannot carry connection options.
    static std::unique_ptr<SqliteConnection> open(const std::string& path, Mode mode, std::string& error);

    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// Runs fixed statement text that holds no values (schema, transactions); false with the
    /// reason in `error` when it fails.
    bool execute(const char* sql, std::string& error);

    enum class Integrity {
        /// SQLite's integrity check found nothing wrong.
        Whole,
        /// The check found damage, or the file is too damaged to be checked (not a database,
        /// malformed); the first problem is in `problem`.
        Damaged,
        /// The check could not run for another reason (a lock another process holds, a
        /// failing read): nothing is known; `problem` tells why.
        Unknown,
    };
    /// Runs PRAGMA integrity_check: the file's pages and every index against its table. The
    /// quicker check leaves out the indexes, yet a changed byte in one makes a query on it
    /// return rows of another key.
    Integrity checkIntegrity(std::string& problem);

    /// The message of the last failure on this connection.
    std::string errorMessage() const;
    /// Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;

    sqlite3* handle() const noexcept { return mHandle; }

private:
    explicit SqliteConnection(sqlite3* handle) noexcept : mHandle(handle) {}

    sqlite3* mHandle;
};

}  // namespace app
