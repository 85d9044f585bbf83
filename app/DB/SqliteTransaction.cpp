#include "app/DB/SqliteTransaction.h"

#include "app/DB/SqliteConnection.h"

namespace app {

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : mConnection(connection) {
    // The write lock is taken at the start, waiting for another program's: a deferred one that
    // read first and another that writes would each wait for the other, and SQLite answers the
    // first "busy" at once rather than wait, so that save failed.
    mActive = mConnection.execute("BEGIN IMMEDIATE TRANSACTION", mError);
}

SqliteTransaction::~SqliteTransaction() { rollback(); }

bool SqliteTransaction::commit() {
    if (!mActive) return false;
    if (mConnection.execute("COMMIT TRANSACTION", mError)) {
        mActive = false;
        return true;
    }
    // A commit that failed (a busy or full disk) leaves the transaction open: undo it.
    std::string reason = mError;
    rollback();
    mError = reason;
    return false;
}

void SqliteTransaction::rollback() {
    if (!mActive) return;
    mActive = false;
    std::string ignored;
    mConnection.execute("ROLLBACK TRANSACTION", ignored);
}

}  // namespace app
