#include "cloudbridge/service/database/Connection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace cloudbridge::service {

namespace {

std::atomic<long long> deadlineMilliseconds{10000};

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

Connection::Connection(const std::string& conninfo) : mConnection(open(conninfo)) {
    // Sent and read without blocking, so that a server that stops answering meets the deadline.
    if (PQsetnonblocking(mConnection, 1) != 0) fail(nullptr);
}

void Connection::setDeadline(Duration deadline) { deadlineMilliseconds = deadline.count(); }

Connection::Duration Connection::deadline() { return Duration(deadlineMilliseconds.load()); }

std::string Connection::lateReason() {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(answeredWithin().count()) / 1000);
    return std::string("the database did not answer within ") + seconds + " s";
}

pg_conn* Connection::openForReads(const std::string& conninfo, const char* application, Duration deadline) {
    std::string planner = " -c enable_bitmapscan=off -c plan_cache_mode=force_generic_plan";
    if (deadline.count() > 0) planner += " -c statement_timeout=" + std::to_string(deadline.count());  // the later one holds
    return open(conninfo, application, planner.c_str());
}

pg_conn* Connection::open(const std::string& conninfo, const char* application, const char* planner) {
    const long long deadline = std::min(deadlineMilliseconds.load(), 86400000LL);  // the server's and TCP's take ints
    // libpq's connect timeout is in whole seconds, at least 2; the server stops a statement at
    // the deadline and says so, its connection kept, before the wait for its answer ends.
    const std::string connectTimeout = std::to_string(std::max(2LL, (deadline + 999) / 1000));
    const std::string userTimeout = std::to_string(deadline);
    // No statement reads a whole table where an index holds what it names, whatever the statistics
    // say: a plan made once for any values (a prepared statement's after its fifth run, a foreign
    // key's) may find a scan of the table cheaper than the index for the commonest value (an
    // account's deletion beside one account holding most of the records). Nor is any compiled
    // (JIT) at each run: such a plan's estimates, beside a node holding most of the table, pass
    // the compiler's thresholds, and a read of one record took seconds of compiling on a busy core.
    const std::string options = "-c statement_timeout=" + std::to_string(deadline) + " -c enable_seqscan=off -c jit=off" +
                                (planner ? planner : "");
    // These first, so that the connection text can set them otherwise; the text as given (a URI
    // or key=value pairs), and the name after it when one is given.
    const char* keys[] = {"connect_timeout", "keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count",
                          "tcp_user_timeout", "options", "dbname", application ? "application_name" : nullptr, nullptr};
    const char* values[] = {connectTimeout.c_str(), "1", "10", "5", "3", userTimeout.c_str(), options.c_str(),
                            conninfo.c_str(), application, nullptr};
    pg_conn* connection = PQconnectdbParams(keys, values, 1);
    // The server's notices ("… already exists, skipping") are no faults.
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
    if (PQstatus(connection) != CONNECTION_OK) {
        std::string reason = trimmed(PQerrorMessage(connection));
        PQfinish(connection);
        throw DatabaseFault("database not reached: " + reason, DatabaseFault::Kind::Lost);
    }
    return connection;
}

Connection::~Connection() {
    if (mConnection) PQfinish(mConnection);
}

bool Connection::usable() const { return mConnection && PQstatus(mConnection) == CONNECTION_OK; }

bool Connection::stillOpen() {
    // An idle connection is sent nothing unasked but notices and the server's end: a few reads
    // come to that end (its error, then the close).
    for (int round = 0; round < 4 && usable(); ++round) {
        pollfd watched{PQsocket(mConnection), POLLIN, 0};
        if (poll(&watched, 1, 0) <= 0) return true;
        if (PQconsumeInput(mConnection) != 1) return false;
        PQisBusy(mConnection);  // what was read goes to the notice processor
    }
    return usable();
}

std::string Connection::state(const pg_result* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return state ? state : "";
}

bool Connection::lost(const pg_conn* connection, const pg_result* result) {
    if (!connection || PQstatus(connection) == CONNECTION_BAD || !result) return true;
    const char* severity = PQresultErrorField(result, PG_DIAG_SEVERITY_NONLOCALIZED);
    if (!severity) return state(result).empty();  // libpq's own failure, not the server's answer
    return std::strcmp(severity, "FATAL") == 0 || std::strcmp(severity, "PANIC") == 0;
}

void Connection::fail(const pg_result* result) const {
    const std::string reason = trimmed(result ? PQresultErrorMessage(result) : PQerrorMessage(mConnection));
    const std::string code = state(result);
    const bool gone = lost(mConnection, result);
    throw DatabaseFault((gone ? "database connection lost: " : "statement failed: ") + reason,
                        gone ? DatabaseFault::Kind::Lost : DatabaseFault::Kind::Statement, code);
}

void Connection::late() {
    PQfinish(mConnection);
    mConnection = nullptr;
    throw DatabaseFault(lateReason(), DatabaseFault::Kind::Late);
}

void Connection::wait(Waited waited, std::chrono::steady_clock::time_point until) {
    const auto left = std::chrono::duration_cast<Duration>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0) late();
    pollfd watched{PQsocket(mConnection), static_cast<short>(waited == Waited::Writable ? POLLOUT : POLLIN), 0};
    const int ready = poll(&watched, 1, static_cast<int>(std::min<long long>(left, 1 << 30)));
    if (ready == 0) late();
}

Connection::Result Connection::await(Wait bound) {
    // Unbounded: a time far enough away never to come.
    const auto until = std::chrono::steady_clock::now() + (bound == Wait::Deadline ? answeredWithin() : std::chrono::hours(24 * 365));
    for (int left = PQflush(mConnection); left != 0; left = PQflush(mConnection)) {
        if (left < 0) fail(nullptr);
        wait(Waited::Writable, until);
    }
    Result last(nullptr, &PQclear);
    while (true) {
        while (PQisBusy(mConnection)) {
            wait(Waited::Readable, until);
            if (PQconsumeInput(mConnection) != 1) fail(nullptr);
        }
        pg_result* next = PQgetResult(mConnection);
        if (!next) break;
        last.reset(next);
    }
    if (!last) fail(nullptr);
    return last;
}

const std::string& Connection::prepared(const char* sql, int parameters) {
    if (auto found = mPrepared.find(sql); found != mPrepared.end()) return found->second;
    if (mPrepared.size() >= MaxPrepared) {  // statements of many shapes: start the names over
        if (PQsendQuery(mConnection, "DEALLOCATE ALL") != 1) fail(nullptr);
        await(Wait::Deadline);
        mPrepared.clear();
    }
    std::string name = "s";
    name += std::to_string(mPrepared.size());
    if (PQsendPrepare(mConnection, name.c_str(), sql, parameters, nullptr) != 1) fail(nullptr);
    Result made = await(Wait::Deadline);
    if (PQresultStatus(made.get()) != PGRES_COMMAND_OK) fail(made.get());
    return mPrepared.emplace(sql, name).first->second;
}

Connection::Result Connection::run(const char* sql, const std::vector<const std::string*>& parameters,
                                   std::initializer_list<const char*> tolerated) {
    if (!mConnection) throw DatabaseFault("database connection lost", DatabaseFault::Kind::Lost);
    std::vector<const char*> values;
    for (const auto* parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
    const std::string& name = prepared(sql, static_cast<int>(values.size()));
    if (PQsendQueryPrepared(mConnection, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr,
                            0) != 1)
        fail(nullptr);
    Result result = await(Wait::Deadline);
    auto status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    const std::string code = state(result.get());
    for (const char* allowed : tolerated)
        if (code == allowed) return result;
    fail(result.get());
}

void Connection::command(const char* sql) {
    if (!mConnection) throw DatabaseFault("database connection lost", DatabaseFault::Kind::Lost);
    if (PQsendQuery(mConnection, sql) != 1) fail(nullptr);
    Result result = await(Wait::Deadline);
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) fail(result.get());
}

void Connection::execute(const char* script) {
    if (!mConnection) throw DatabaseFault("database connection lost", DatabaseFault::Kind::Lost);
    if (!mUnbounded) {  // the schema's changes may take long on a large database, or wait for another's
        if (PQsendQuery(mConnection, "SET statement_timeout = 0") != 1) fail(nullptr);
        await(Wait::Unbounded);
        mUnbounded = true;
    }
    if (PQsendQuery(mConnection, script) != 1) fail(nullptr);
    Result result = await(Wait::Unbounded);
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK && PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        fail(result.get());
}

}  // namespace cloudbridge::service
