#include "app/DB/SqliteTransaction.h"

#include "app/DB/SqliteConnection.h"

namespace app {

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : mConnection(connection) {
    mActive = mConnection.execute("BEGIN DEFERRED TRANSACTION", mError);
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
