#pragma once

#include "cloudbridge/service/database/Connection.h"
#include "cloudbridge/service/records/RecordQuery.h"
#include "cloudbridge/service/records/RecordWrite.h"
#include "cloudbridge/service/accounts/TokenSigner.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cloudbridge::service {

/// The database's records over one connection: (parent path, key) with jsonb fields and the
/// account that owns them (C collation, so ranges and prefixes follow byte order), one tree
/// (RecordSql). Every call takes the caller's session and does its work only while that session
/// holds (the account exists and its generation is the token's), in the same statement; "none"
/// or false says it has ended. The owner's row is locked for a write, so that the account's
/// writes follow each other and a deletion of the account waits for one and then takes the
/// written records with it.
class RecordStore {
public:
    /// A record read: its place below the node read ("" for the node's own record, "k" for
    /// its child k, "k/a/b" deeper) and its fields as the server wrote them, in the result
    /// they were read from (valid as long as it is).
    struct Row {
        std::string place;
        std::string_view fields;
    };
    using Rows = std::vector<Row>;
    /// A read's statement and its values, for the caller to run on a connection of its own.
    struct Read {
        std::string sql;
        std::vector<std::string> values;
        std::string node;
        /// Whether reads of one text that wait together for a connection may run as one
        /// statement, each bounded by its own caps: every read's statement may (a query's keeps
        /// its plan and its rows' order inside the joined one).
        bool together = false;
    };
    /// How a read's result stands: the session ended, the records fit the caps it ran with,
    /// they are more records or more bytes than those, or a query orders more children by a
    /// child's value than its scan cap lets it (childOf names the child).
    enum class Fit { Ended, Fits, TooMany, TooLarge, Unordered };
    /// A read refused for its size: more records than this are never sent at once.
    static constexpr std::size_t MaxRows = 50000;
    /// The most children a query orders or filters by a child's value, with no index to order
    /// them by: each is read to do it.
    static constexpr std::size_t MaxOrdered = MaxRows;

    explicit RecordStore(Connection& connection) : mConnection(connection) {}

    /// How a write went: stored, the session ended, or a record's text as stored (or the value
    /// written) would pass the schema's bound (DatabaseService::MaxRecordBytes).
    enum class Write { Stored, Ended, TooLarge };
    /// A PUT or PATCH; `stored` gets the value written as the database keeps it (its numbers'
    /// form, as a read gives them; "null" for a PUT of no value, which removes the node's).
    Write write(const SessionClaims& session, const RecordWrite& write, std::string& stored);
    /// A DELETE: the node's value and everything below it.
    Write remove(const SessionClaims& session, const RecordWrite& removal);
    /// The node's record and everything below it, or with a query the children it chooses and
    /// everything below them, within the read's caps (see fit and rowsOf).
    Connection::Result read(const Read& read);

    /// The statement of that read with its caps: at most `rows` records and `bytes` of them
    /// (more are told by fit, never sent).
    static Read readOf(const SessionClaims& session, const std::string& node, const RecordQuery& query,
                       std::size_t rows, std::size_t bytes);
    /// The same read with other caps.
    static void recap(Read& read, std::size_t rows, std::size_t bytes);
    /// The same read bounded in what it may read beyond its answer (at first MaxOrdered
    /// records, any bytes): a query or a shallow read that would read a record holding the
    /// node's values, with the children's records it orders by a child's value, of more than
    /// `bytes`, or more than `rows` such records, reads nothing and is told by fit as too large,
    /// or as Unordered for the records (each zero: no bound).
    static void scanCap(Read& read, std::size_t rows, std::size_t bytes);
    /// The child an Unordered read orders by.
    static std::string childOf(const pg_result* result);
    static Fit fit(const pg_result* result, std::size_t rows);
    /// The bytes of the whole read as its caps count them (its answer's at most), when the
    /// result counted all its records (fewer than its row cap), fitting or not; none otherwise.
    static std::optional<std::size_t> wholeOf(const pg_result* result);
    /// The account a read is made for.
    static const std::string& accountOf(const Read& read);
    /// The rows of a result that fits.
    static Rows rowsOf(const pg_result* result, const std::string& node);

private:
    Connection& mConnection;
};

}  // namespace cloudbridge::service
