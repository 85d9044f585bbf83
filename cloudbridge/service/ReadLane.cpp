#include "cloudbridge/service/ReadLane.h"

#include "cloudbridge/service/DatabaseService.h"
#include "cloudbridge/service/ServiceRouter.h"

#include <libpq-fe.h>

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace cloudbridge::service {

namespace {

/// The server's error of a statement stopped by its statement timeout.
constexpr const char* QueryCanceled = "57014";

/// The rows below a node ($1) that a read of its children may scan, up to $2: its children
/// (when they are ordered or filtered by a child's value) and what lies below them (joined).
constexpr const char* ChildrenCost =
    "SELECT (SELECT count(*) FROM (SELECT 1 FROM records WHERE parent = $1::text LIMIT $2::int) c) + "
    "(SELECT count(*) FROM (SELECT 1 FROM records WHERE parent >= $1::text || '/' AND parent < $1::text || '0' "
    "LIMIT $2::int) d)";
constexpr const char* BelowCost =
    "SELECT count(*) FROM (SELECT 1 FROM records WHERE parent >= $1::text || '/' AND parent < $1::text || '0' "
    "LIMIT $2::int) d";

}  // namespace

ReadLane::ReadLane(const TokenSigner& signer, DatabaseHealth& health, std::size_t connections,
                   const ServiceLimits& limits, std::shared_ptr<AnswerBudget> budget, GMainContext* context, Open open,
                   Offload offload)
    : mTokens(signer), mHealth(health), mMost(connections), mLimits(limits), mContext(context), mOpen(std::move(open)),
      mOffload(std::move(offload)), mBudget(std::move(budget)),
      mLargeWaiting(limits.largeReadQueue, WaitingPerClient),
      mWaitLimit(std::make_unique<LoopTimer>(context, [this] { expireWaiting(); })),
      mFreed(std::make_unique<LoopTimer>(context, [this] { startLarge(); })) {
    mBudget->onFreed([this] {
        if (!mFreed->armed() && !mLargeWaiting.empty()) mFreed->at(0);
    });
}

ReadLane::~ReadLane() {
    mStopping = true;
    mBudget->onFreed({});
    refuseLarge(ServiceRouter::unavailable(ServiceRequest::Kind::Node));
    mConnections.clear();  // their reads in flight answered 503
    mLarge.clear();
}

Answer ReadLane::busy() { return Answer::databaseError(503, "The service is busy; try again later"); }

Answer ReadLane::lostAnswer(const PipelineConnection::Outcome& outcome) {
    if (outcome.late) return Answer::databaseError(503, "The database did not answer in time; try again later");
    return ServiceRouter::unavailable(ServiceRequest::Kind::Node);
}

void ReadLane::prune() {
    if (mAnswering > 0) return;
    for (auto* connections : {&mConnections, &mLarge})
        std::erase_if(*connections, [](const auto& connection) { return connection->broken(); });
}

std::size_t ReadLane::live(bool large) const {
    const auto& connections = large ? mLarge : mConnections;
    return static_cast<std::size_t>(
        std::count_if(connections.begin(), connections.end(), [](const auto& connection) { return !connection->broken(); }));
}

bool ReadLane::openAnother(bool large) {
    const std::size_t most = large ? mLimits.largeReads : mMost;
    if (mStopping || mOpening || live(large) >= most || !mHealth.mayConnect()) return false;
    mOpening = true;
    mOpeningLarge = large;
    mOpen(large ? LargeApplicationName : ApplicationName, large ? std::chrono::milliseconds(0) : LoopDeadline);
    return true;
}

PipelineConnection::Broken ReadLane::lossTeller(std::uint64_t epoch) {
    return [this, epoch](PipelineConnection::Loss loss, const std::string& cause) {
        if (loss != PipelineConnection::Loss::OutOfStep) return mHealth.lost(cause, epoch);
        std::fprintf(stderr, "cloudbridge-service: a read connection was closed: %s\n", cause.c_str());
    };
}

void ReadLane::opened(pg_conn* connection, std::uint64_t epoch) {
    const bool large = mOpeningLarge;
    mOpening = false;
    std::unique_ptr<PipelineConnection> made;
    if (connection) made = std::make_unique<PipelineConnection>(connection, mContext, lossTeller(epoch));
    if (made && !made->broken()) (large ? mLarge : mConnections).push_back(std::move(made));
    else if (large && live(true) == 0) refuseLarge(ServiceRouter::unavailable(ServiceRequest::Kind::Node));
    startLarge();
}

PipelineConnection* ReadLane::idlest() const {
    PipelineConnection* idlest = nullptr;
    for (const auto& connection : mConnections)
        if (!connection->broken() && (!idlest || connection->inFlight() < idlest->inFlight())) idlest = connection.get();
    return idlest;
}

bool ReadLane::read(const ServiceRequest& request, Reply reply) {
    prune();
    PipelineConnection* connection = idlest();
    if (!connection || connection->inFlight() >= Crowded) openAnother(false);
    if (!connection) return false;
    auto plan = DatabaseService::planRead(mTokens, request.node, request.query, mLimits.answerBytes);
    if (auto* refusal = std::get_if<Answer>(&plan)) {
        reply(std::move(*refusal));
        return true;
    }
    if (connection->inFlight() >= mLimits.readsPerConnection) {
        reply(busy());
        return true;
    }
    auto& statement = std::get<RecordStore::Read>(plan);
    std::string account = statement.values[0];
    Waiting read{request.peer, std::move(account), 0, std::move(statement), std::move(reply)};
    // A query orders or filters the node's children and joins what lies below them: its cost
    // is their number, whatever it answers. A child's value is read from each child; keys from
    // the index. (A "$key" written otherwise in JSON is only counted as a child's.)
    auto order = request.query.find("orderBy");
    if (order != request.query.end()) return sendCost(*connection, std::move(read), order->second != "\"$key\"");
    return sendSmall(*connection, std::move(read));
}

bool ReadLane::sendCost(PipelineConnection& connection, Waiting read, bool children) {
    const std::vector<std::string> values{read.statement.node, std::to_string(LoopScan + 1)};
    return connection.send(children ? ChildrenCost : BelowCost, values,
                           [this, read = std::move(read)](PipelineConnection::Outcome outcome) mutable {
                               ++mAnswering;
                               finishCost(read, std::move(outcome));
                               --mAnswering;
                           });
}

void ReadLane::finishCost(Waiting& read, PipelineConnection::Outcome outcome) {
    if (outcome.lost) return read.reply(lostAnswer(outcome));
    if (!outcome.result && outcome.state == QueryCanceled) return queueLarge(std::move(read));
    if (!outcome.result) return read.reply(ServiceRouter::statementFailed(outcome.state));
    const long long rows = PQntuples(outcome.result.get()) == 1 ? std::atoll(PQgetvalue(outcome.result.get(), 0, 0)) : 0;
    if (rows > static_cast<long long>(LoopScan)) return queueLarge(std::move(read));
    PipelineConnection* connection = idlest();
    if (!connection) return read.reply(ServiceRouter::unavailable(ServiceRequest::Kind::Node));
    Reply reply = read.reply;  // sendSmall takes the read; the reply is kept for a connection that broke meanwhile
    if (!sendSmall(*connection, std::move(read))) reply(ServiceRouter::unavailable(ServiceRequest::Kind::Node));
}

bool ReadLane::sendSmall(PipelineConnection& connection, Waiting read) {
    std::vector<std::string> values = read.statement.values;  // first with the loop's own caps
    values[3] = std::to_string(LoopRows + 1);
    values[4] = std::to_string(LoopBytes);
    const std::string sql = read.statement.sql;
    return connection.send(sql, values, [this, read = std::move(read)](PipelineConnection::Outcome outcome) mutable {
        ++mAnswering;
        finishSmall(read, std::move(outcome));
        --mAnswering;
    });
}

void ReadLane::finishSmall(Waiting& read, PipelineConnection::Outcome outcome) {
    if (outcome.lost) return read.reply(lostAnswer(outcome));
    // Past the loop's deadline: the read costs more than the loop's connections may spend.
    if (!outcome.result && outcome.state == QueryCanceled) return queueLarge(std::move(read));
    if (!outcome.result) return read.reply(ServiceRouter::statementFailed(outcome.state));
    const auto fit = RecordStore::fit(outcome.result.get(), LoopRows);
    if (fit == RecordStore::Fit::Ended || fit == RecordStore::Fit::Fits)
        return read.reply(DatabaseService::readAnswer(outcome.result.get(), read.statement.node));
    outcome.result.reset();
    queueLarge(std::move(read));
}

void ReadLane::queueLarge(Waiting read) {
    read.since = g_get_monotonic_time();
    if (auto refused = mLargeWaiting.push(std::move(read))) refused->reply(busy());
    if (!mWaitLimit->armed() && !mLargeWaiting.empty())
        mWaitLimit->at(mLargeWaiting.oldest() + Connection::deadline().count() * 1000);
    startLarge();
}

void ReadLane::expireWaiting() {
    const std::int64_t deadline = Connection::deadline().count() * 1000;
    for (auto& late : mLargeWaiting.olderThan(g_get_monotonic_time() - deadline + 1)) late.reply(busy());
    if (!mLargeWaiting.empty()) mWaitLimit->at(mLargeWaiting.oldest() + deadline);
}

void ReadLane::refuseLarge(const Answer& answer) {
    for (auto& large : mLargeWaiting.takeAll()) large.reply(answer);
}

void ReadLane::startLarge() {
    prune();
    while (!mStopping && !mLargeWaiting.empty() && mLargeActive < mLimits.largeReads) {
        // Each read under way holds up to answerBytes of records and as much of the answer made of
        // them, and half as much again while that answer grows.
        const std::size_t making = 3 * mLimits.answerBytes;
        if (!mBudget->room(making, mLargeActive * making)) return;  // told when bytes are given back
        PipelineConnection* free = nullptr;
        for (const auto& connection : mLarge)
            if (!connection->broken() && connection->inFlight() == 0) free = connection.get();
        if (!free) {  // one more connection when it may be made; none at all now: the database is down
            if (!mOpening && live(true) < mLimits.largeReads && !openAnother(true) && live(true) == 0)
                refuseLarge(ServiceRouter::unavailable(ServiceRequest::Kind::Node));
            return;
        }
        Waiting next = std::move(*mLargeWaiting.pop());
        ++mLargeActive;
        const RecordStore::Read& statement = next.statement;
        free->send(statement.sql, statement.values,
                   [this, node = statement.node, reply = std::move(next.reply)](
                       PipelineConnection::Outcome outcome) mutable {
                       ++mAnswering;
                       finishLarge(node, std::move(outcome), std::move(reply));
                       --mAnswering;
                   });
    }
}

void ReadLane::finishLarge(const std::string& node, PipelineConnection::Outcome outcome, Reply reply) {
    // Its answer may come back off the loop after the lane has gone.
    auto done = [this, life = std::weak_ptr<int>(mLife), reply = std::move(reply)](Answer answer) {
        reply(std::move(answer));
        if (life.expired()) return;
        --mLargeActive;
        startLarge();
    };
    if (outcome.lost) return done(lostAnswer(outcome));
    if (!outcome.result) return done(ServiceRouter::statementFailed(outcome.state));
    if (RecordStore::fit(outcome.result.get(), RecordStore::MaxRows) != RecordStore::Fit::Fits)
        return done(DatabaseService::readAnswer(outcome.result.get(), node));  // refused before any answer is made
    std::shared_ptr<pg_result> rows(outcome.result.release(), &PQclear);
    mOffload([rows, node] { return DatabaseService::readAnswer(rows.get(), node); }, std::move(done));
}

}  // namespace cloudbridge::service
