#include "cloudbridge/service/ReadLane.h"

#include "cloudbridge/service/DatabaseService.h"
#include "cloudbridge/service/ServiceRouter.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>

namespace cloudbridge::service {

ReadLane::ReadLane(const TokenSigner& signer, DatabaseHealth& health, std::size_t connections,
                   const ServiceLimits& limits, GMainContext* context, Open open, Offload offload)
    : mTokens(signer), mHealth(health), mMost(connections), mLimits(limits), mContext(context), mOpen(std::move(open)),
      mOffload(std::move(offload)) {}

ReadLane::~ReadLane() {
    mStopping = true;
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
    mOpen(large ? LargeApplicationName : ApplicationName);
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

bool ReadLane::read(const ServiceRequest& request, Reply reply) {
    prune();
    PipelineConnection* idlest = nullptr;
    for (const auto& connection : mConnections)
        if (!connection->broken() && (!idlest || connection->inFlight() < idlest->inFlight())) idlest = connection.get();
    if (!idlest || idlest->inFlight() >= Crowded) openAnother(false);
    if (!idlest) return false;
    auto plan = DatabaseService::planRead(mTokens, request.node, request.query, mLimits.answerBytes);
    if (auto* refusal = std::get_if<Answer>(&plan)) {
        reply(std::move(*refusal));
        return true;
    }
    if (idlest->inFlight() >= mLimits.readsPerConnection) {
        reply(busy());
        return true;
    }
    auto& statement = std::get<RecordStore::Read>(plan);
    std::vector<std::string> values = statement.values;  // first with the loop's own caps
    values[3] = std::to_string(LoopRows + 1);
    values[4] = std::to_string(LoopBytes);
    const std::string sql = statement.sql;
    return idlest->send(sql, values,
                        [this, statement = std::move(statement), reply = std::move(reply)](
                            PipelineConnection::Outcome outcome) mutable {
                            ++mAnswering;
                            finishSmall(statement, std::move(outcome), reply);
                            --mAnswering;
                        });
}

void ReadLane::finishSmall(RecordStore::Read& statement, PipelineConnection::Outcome outcome, Reply& reply) {
    if (outcome.lost) return reply(lostAnswer(outcome));
    if (!outcome.result) return reply(ServiceRouter::statementFailed(outcome.state));
    const auto fit = RecordStore::fit(outcome.result.get(), LoopRows);
    if (fit == RecordStore::Fit::Ended || fit == RecordStore::Fit::Fits)
        return reply(DatabaseService::readAnswer(outcome.result.get(), statement.node));
    outcome.result.reset();
    queueLarge(std::move(statement), std::move(reply));
}

void ReadLane::queueLarge(RecordStore::Read statement, Reply reply) {
    if (mLargeWaiting.size() >= mLimits.readsPerConnection) return reply(busy());
    mLargeWaiting.push_back(Large{std::move(statement), std::move(reply)});
    startLarge();
}

void ReadLane::refuseLarge(const Answer& answer) {
    auto waiting = std::move(mLargeWaiting);
    mLargeWaiting.clear();
    for (auto& large : waiting) large.reply(answer);
}

void ReadLane::startLarge() {
    prune();
    while (!mStopping && !mLargeWaiting.empty() && mLargeActive < mLimits.largeReads) {
        PipelineConnection* free = nullptr;
        for (const auto& connection : mLarge)
            if (!connection->broken() && connection->inFlight() == 0) free = connection.get();
        if (!free) {  // one more connection when it may be made; none at all now: the database is down
            if (!mOpening && live(true) < mLimits.largeReads && !openAnother(true) && live(true) == 0)
                refuseLarge(ServiceRouter::unavailable(ServiceRequest::Kind::Node));
            return;
        }
        Large next = std::move(mLargeWaiting.front());
        mLargeWaiting.pop_front();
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
