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
