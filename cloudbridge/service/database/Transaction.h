#pragma once

#include "cloudbridge/service/database/Connection.h"

namespace cloudbridge::service {

/// A transaction on one connection: begun when made, ended by commit or rollback, and rolled
/// back when left without either (an exception, an early return). That rollback's own failure
/// is not thrown over the one that left: a connection that broke holds no transaction any more.
class Transaction {
public:
    /// How its statements are bounded: by the statement deadline, as a call's are, or not at
    /// all (the schema's steps, which may wait for another process's or take long on a large
    /// database: Connection::execute).
    enum class Deadline { Statement, None };

    explicit Transaction(Connection& connection, Deadline deadline = Deadline::Statement);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// Each throws DatabaseFault when the statement fails; the transaction has ended either way.
    void commit();
    void rollback();

private:
    void end(const char* statement);

    Connection& mConnection;
    Deadline mDeadline;
    bool mOpen = false;
};

}  // namespace cloudbridge::service
