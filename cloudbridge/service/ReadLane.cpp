#include "cloudbridge/service/ReadLane.h"

#include "cloudbridge/service/DatabaseService.h"
#include "cloudbridge/service/ServiceRouter.h"

#include <libpq-fe.h>

#include <algorithm>

namespace cloudbridge::service {

ReadLane::ReadLane(const TokenSigner& signer, DatabaseHealth& health, std::size_t connections, GMainContext* context,
                   Open open, Offload offload)
    : mTokens(signer), mHealth(health), mMost(connections), mContext(context), mOpen(std::move(open)),
      mOffload(std::move(offload)) {}

void ReadLane::prune() {
    if (mAnswering > 0) return;
    std::erase_if(mConnections, [](const auto& connection) { return connection->broken(); });
}

void ReadLane::openAnother() {
    if (mOpening || mConnections.size() >= mMost || !mHealth.mayConnect()) return;
    mOpening = true;
    mOpen();
}

void ReadLane::opened(pg_conn* connection) {
    mOpening = false;
    if (!connection) return;
    auto made = std::make_unique<PipelineConnection>(connection, mContext);
    if (!made->broken()) mConnections.push_back(std::move(made));
}

bool ReadLane::read(const ServiceRequest& request, Reply reply) {
    prune();
    PipelineConnection* idlest = nullptr;
    for (const auto& connection : mConnections)
        if (!connection->broken() && (!idlest || connection->inFlight() < idlest->inFlight())) idlest = connection.get();
    if (!idlest || idlest->inFlight() >= Crowded) openAnother();
    if (!idlest) return false;
    auto plan = DatabaseService::planRead(mTokens, request.node, request.query);
    if (auto* refusal = std::get_if<Answer>(&plan)) {
        reply(std::move(*refusal));
        return true;
    }
    const auto& statement = std::get<RecordStore::Read>(plan);
    return idlest->send(statement.sql, statement.values,
                        [this, node = statement.node, reply = std::move(reply)](PipelineConnection::Outcome outcome) mutable {
                            ++mAnswering;
                            finish(node, std::move(outcome), reply);
                            --mAnswering;
                        });
}

void ReadLane::finish(const std::string& node, PipelineConnection::Outcome outcome, Reply& reply) {
    if (outcome.lost) return reply(ServiceRouter::unavailable(ServiceRequest::Kind::Node));
    if (!outcome.result) return reply(ServiceRouter::statementFailed(outcome.state));
    if (PQntuples(outcome.result.get()) <= LoopRows)
        return reply(DatabaseService::readAnswer(RecordStore::rowsOf(outcome.result.get(), node)));
    std::shared_ptr<pg_result> rows(outcome.result.release(), &PQclear);
    mOffload([rows, node] { return DatabaseService::readAnswer(RecordStore::rowsOf(rows.get(), node)); },
             std::move(reply));
}

}  // namespace cloudbridge::service
