/*
 * Runs the records' statements under a session and turns their results into outcomes a caller can
 * act on. readOf fills the fixed places of a read's values and then has the text made; recap and
 * scanCap can overwrite their places afterwards, because the text refers to them by number. A
 * read's result belongs to fit first, since rowsOf, childOf and wholeOf check neither the session
 * nor the caps. A write has no such steps: its outcome comes from the error's state or from the
 * single row.
 */
#include "cloudbridge/service/records/RecordStore.h"

#include "cloudbridge/service/records/RecordSql.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <string_view>

namespace cloudbridge::service {

namespace {

constexpr const char* ForeignKeyViolation = "23503";
constexpr const char* CheckViolation = "23514";  // the bound of a record's stored size

}  // namespace

RecordStore::Write RecordStore::write(const SessionClaims& session, const RecordWrite& write, std::string& stored) {
    // The removal has a statement and parameters of its own. `stored` is set before it runs, so it
    // holds "null" even when the answer is Ended or TooLarge.
    if (write.kind() == RecordWrite::Kind::Remove) {  // a PUT of no value
        stored = "null";
        return remove(session, write);
    }
    const std::string generation = std::to_string(session.generation);
    // The account's row is locked first: its deletion waits for the write, or the write finds none.
    auto result = mConnection.run(RecordSql::write(),
                                  {&session.uid, &generation, &write.segments(), &write.root(), &write.replaces(),
                                   &write.written(), &session.session},
                                  {ForeignKeyViolation, CheckViolation});
    if (Connection::state(result.get()) == CheckViolation) return Write::TooLarge;
    // A foreign key violation ends here too: its result has no tuples, so it reads as Ended, as
    // does the NULL of a session that no longer holds.
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK || PQntuples(result.get()) != 1 || PQgetisnull(result.get(), 0, 0))
        return Write::Ended;
    // Copied, because the result is released when this method returns.
    stored.assign(PQgetvalue(result.get(), 0, 0), static_cast<std::size_t>(PQgetlength(result.get(), 0, 0)));
    return Write::Stored;
}

RecordStore::Write RecordStore::remove(const SessionClaims& session, const RecordWrite& removal) {
    const std::string generation = std::to_string(session.generation);
    // A value removed from inside a record stored past the bound before, which stays past it.
    auto result = mConnection.run(RecordSql::remove(),
                                  {&session.uid, &generation, &removal.segments(), &removal.root(), &session.session},
                                  {CheckViolation});
    if (Connection::state(result.get()) == CheckViolation) return Write::TooLarge;
    return std::string_view(PQgetvalue(result.get(), 0, 0)) == "t" ? Write::Stored : Write::Ended;
}

RecordStore::Read RecordStore::readOf(const SessionClaims& session, const std::string& node, const RecordQuery& query,
                                      std::size_t rows, std::size_t bytes) {
    // The eight fixed places exist from the start, so the values RecordSql::read appends begin at
    // $9.
    Read read{"", std::vector<std::string>(RecordSql::Values), node};
    read.values[RecordSql::Uid] = session.uid;
    read.values[RecordSql::Generation] = std::to_string(session.generation);
    read.values[RecordSql::Node] = node;
    read.values[RecordSql::Session] = session.session;
    recap(read, rows, bytes);
    scanCap(read, MaxOrdered, 0);
    read.sql = RecordSql::read(node, query, read.values);
    read.together = true;  // queries and shallow reads too: PostgreSQL starts a statement once for all
    return read;
}

void RecordStore::recap(Read& read, std::size_t rows, std::size_t bytes) {
    read.values[RecordSql::RowCap] = std::to_string(rows + 1);  // one more tells that there are more
    read.values[RecordSql::ByteCap] = std::to_string(bytes);
}

void RecordStore::scanCap(Read& read, std::size_t rows, std::size_t bytes) {
    // One more is asked for here as well, so 50000 goes in as "50001". Zero must stay "0": adding
    // one would turn "no bound" into a bound.
    read.values[RecordSql::ScanRows] = rows ? std::to_string(rows + 1) : "0";
    read.values[RecordSql::ScanBytes] = std::to_string(bytes);
}

const std::string& RecordStore::accountOf(const Read& read) { return read.values[RecordSql::Uid]; }

// Looks only at the first row that is not the holder's, since each record's row tells the same
// total. A result without rows gives zero as well, which fit tells apart as Ended.
std::optional<std::size_t> RecordStore::wholeOf(const pg_result* result) {
    const int count = PQntuples(result);
    for (int row = 0; row < count; ++row) {
        if (PQgetvalue(result, row, 0)[0] == 't') continue;
        if (PQgetisnull(result, row, 5)) return std::nullopt;
        return std::strtoull(PQgetvalue(result, row, 5), nullptr, 10);
    }
    return std::size_t(0);  // no record at all: nothing to hold
}

// The holder's row may stand anywhere among the rows, so all are looked at until one is over. A
// row that is over decides at once. It means Unordered only when its parent is NULL and its key is
// not; PQgetvalue gives "" for NULL and for an empty parent alike, hence PQgetisnull.
RecordStore::Fit RecordStore::fit(const pg_result* result, std::size_t rows) {
    bool holds = false;
    const int count = PQntuples(result);
    for (int row = 0; row < count; ++row) {
        if (PQgetvalue(result, row, 0)[0] == 't') holds = true;
        else if (PQgetvalue(result, row, 4)[0] == 't')
            return PQgetisnull(result, row, 1) && !PQgetisnull(result, row, 2) ? Fit::Unordered : Fit::TooLarge;
    }
    if (!holds) return Fit::Ended;  // the session has ended
    // The holder's row is not a record, and being present it keeps count - 1 from wrapping. With
    // `rows` 100 the statement may send 101 records: 102 rows in all, and 101 > 100 is TooMany.
    return static_cast<std::size_t>(count - 1) > rows ? Fit::TooMany : Fit::Fits;
}

std::string RecordStore::childOf(const pg_result* result) {
    for (int row = 0; row < PQntuples(result); ++row)
        if (PQgetvalue(result, row, 0)[0] != 't' && PQgetisnull(result, row, 1) && !PQgetisnull(result, row, 2))
            return PQgetvalue(result, row, 2);
    return {};
}

// Expects a result that fit called Fits. For node "a/b", the row ("a", "b") gets the place "",
// ("a/b", "c") gets "c" and ("a/b/c", "d") gets "c/d".
RecordStore::Rows RecordStore::rowsOf(const pg_result* result, const std::string& node) {
    Rows rows;
    const int count = PQntuples(result);
    rows.reserve(count > 0 ? static_cast<std::size_t>(count - 1) : 0);
    for (int row = 0; row < count; ++row) {
        if (PQgetvalue(result, row, 0)[0] == 't') continue;
        std::string_view parent = PQgetvalue(result, row, 1), key = PQgetvalue(result, row, 2);
        // The place below the node: the record's path (parent "/" key) past the node and its "/".
        std::string place;
        // A path no longer than the node's is the node itself, whose place stays empty.
        const std::size_t pathSize = parent.empty() ? key.size() : parent.size() + 1 + key.size();
        if (pathSize > node.size()) {
            if (parent.empty()) place = key.substr(node.size() + 1);
            else if (parent.size() > node.size()) place.append(parent.substr(node.size() + 1)).append("/").append(key);
            else place = key;  // a child of the node
        }
        // The place is a string of its own, but the fields point into the result, which must
        // outlive the rows.
        rows.push_back({std::move(place), std::string_view(PQgetvalue(result, row, 3),
                                                           static_cast<std::size_t>(PQgetlength(result, row, 3)))});
    }
    return rows;
}

// The parameters are pointers into `read`, in the order of their numbers: the first is $1.
Connection::Result RecordStore::read(const Read& read) {
    std::vector<const std::string*> parameters;
    for (const auto& value : read.values) parameters.push_back(&value);
    return mConnection.run(read.sql.c_str(), parameters);
}

}  // namespace cloudbridge::service
