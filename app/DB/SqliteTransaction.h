#pragma once

#include <string>

namespace app {

class SqliteConnection;

/// A write transaction: begun when made, with the database's write lock (waiting for another
/// program's within the connection's busy time), rolled back when it goes uncommitted, so that
/// an early return or a failed step leaves nothing half written.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteConnection& connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    /// False when the transaction could not begin (then nothing may be written in it).
    bool isActive() const noexcept { return mActive; }
    /// Commits; false (and everything rolled back) when it could not begin or commit.
    bool commit();
    /// Undoes everything written in the transaction.
    void rollback();
    /// The reason of the last failure of begin, commit or rollback.
    const std::string& error() const noexcept { return mError; }

private:
    SqliteConnection& mConnection;
    bool mActive = false;
    std::string mError;
};

}  // namespace app
