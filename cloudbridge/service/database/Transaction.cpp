/*
 * Sends BEGIN on construction and COMMIT or ROLLBACK through end(), each by the call the deadline
 * selects; the destructor rolls back whatever is still open.
 */
#include "cloudbridge/service/database/Transaction.h"

namespace cloudbridge::service {

Transaction::Transaction(Connection& connection, Deadline deadline) : mConnection(connection), mDeadline(deadline) {
    if (mDeadline == Deadline::None) mConnection.execute("BEGIN");
    else mConnection.command("BEGIN");
    mOpen = true;
}

Transaction::~Transaction() {
    if (!mOpen || !mConnection.usable()) return;
    try {
        rollback();
    } catch (const DatabaseFault&) {
    }
}

void Transaction::commit() { end("COMMIT"); }

void Transaction::rollback() { end("ROLLBACK"); }

void Transaction::end(const char* statement) {
    // Cleared before the statement runs, so that a COMMIT that throws is not followed by a
    // ROLLBACK from the destructor.
    mOpen = false;
    if (mDeadline == Deadline::None) mConnection.execute(statement);
    else mConnection.command(statement);
}

}  // namespace cloudbridge::service
