#include "cloudbridge/service/Connection.h"

#include <libpq-fe.h>

#include <string_view>

namespace cloudbridge::service {

Connection::Connection(const std::string& conninfo) : mConnection(open(conninfo)) {}

pg_conn* Connection::open(const std::string& conninfo, const char* application) {
    // The connection text as given (a URI or key=value pairs), and the name after it when one is given.
    const char* keys[] = {"dbname", application ? "application_name" : nullptr, nullptr};
    const char* values[] = {conninfo.c_str(), application, nullptr};
    pg_conn* connection = PQconnectdbParams(keys, values, 1);
    // The server's notices ("… already exists, skipping") are no faults.
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
    if (PQstatus(connection) != CONNECTION_OK) {
        std::string reason = PQerrorMessage(connection);
        PQfinish(connection);
        while (!reason.empty() && reason.back() == '\n') reason.pop_back();
        throw DatabaseFault("database not reached: " + reason, true);
    }
    return connection;
}

Connection::~Connection() {
    if (mConnection) PQfinish(mConnection);
}

bool Connection::usable() const { return mConnection && PQstatus(mConnection) == CONNECTION_OK; }

std::string Connection::state(const pg_result* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return state ? state : "";
}

void Connection::fail(const pg_result* result) const {
    std::string reason = result ? PQresultErrorMessage(result) : PQerrorMessage(mConnection);
    while (!reason.empty() && reason.back() == '\n') reason.pop_back();
    const std::string code = state(result);
    const bool lost = !usable() || lostState(code);
    throw DatabaseFault((lost ? "database connection lost: " : "statement failed: ") + reason, lost, code);
}

const std::string& Connection::prepared(const char* sql, int parameters) {
    if (auto found = mPrepared.find(sql); found != mPrepared.end()) return found->second;
    if (mPrepared.size() >= MaxPrepared) {  // statements of many shapes: start the names over
        Result cleared(PQexec(mConnection, "DEALLOCATE ALL"), &PQclear);
        mPrepared.clear();
    }
    const std::string name = std::string("s").append(std::to_string(mPrepared.size()));
    Result made(PQprepare(mConnection, name.c_str(), sql, parameters, nullptr), &PQclear);
    if (PQresultStatus(made.get()) != PGRES_COMMAND_OK) fail(made.get());
    return mPrepared.emplace(sql, name).first->second;
}

Connection::Result Connection::run(const char* sql, const std::vector<const std::string*>& parameters,
                                   std::initializer_list<const char*> tolerated) {
    std::vector<const char*> values;
    for (const auto* parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
    const std::string& name = prepared(sql, static_cast<int>(values.size()));
    Result result(PQexecPrepared(mConnection, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                                 nullptr, 0),
                  &PQclear);
    auto status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    const std::string code = state(result.get());
    for (const char* allowed : tolerated)
        if (code == allowed) return result;
    fail(result.get());
}

void Connection::execute(const char* script) {
    Result result(PQexec(mConnection, script), &PQclear);
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK && PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        fail(result.get());
}

}  // namespace cloudbridge::service
