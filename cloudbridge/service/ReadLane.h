#pragma once

#include "cloudbridge/service/Answer.h"
#include "cloudbridge/service/DatabaseHealth.h"
#include "cloudbridge/service/PipelineConnection.h"
#include "cloudbridge/service/ServiceRequest.h"
#include "cloudbridge/service/TokenCache.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace cloudbridge::service {

/// Record reads served on the event loop's thread itself, the most frequent call, without
/// handing each to a worker and its answer back: the token, the node's owner and the query are
/// checked as the database service does, and the statement goes out on one of a few pipelined
/// connections (PipelineConnection) of the loop's own; the answer is made when its rows arrive,
/// off the loop by `offload` when they are many. The connections are made off the loop too
/// (`open`, which hands them to `opened`) as the shared health allows: one, and another whenever
/// each holds `Crowded` statements, up to `connections` (fewer connections send larger batches). Without a connection a read is left to the caller (the
/// workers, which also answer while the database is down).
class ReadLane {
public:
    using Reply = std::function<void(Answer)>;
    using Open = std::function<void()>;
    /// Runs `work` off the loop and `reply` with its answer on the loop.
    using Offload = std::function<void(std::function<Answer()> work, Reply reply)>;
    /// Answers made from more rows than this are made off the loop.
    static constexpr int LoopRows = 64;
    static constexpr std::size_t Crowded = 8;
    /// What the lane's connections are called in the server's list of its clients.
    static constexpr const char* ApplicationName = "cloudbridge-service reads";

    ReadLane(const TokenSigner& signer, DatabaseHealth& health, std::size_t connections, GMainContext* context,
             Open open, Offload offload);

    /// Serves a GET of a node, `reply` called on the loop (perhaps at once); false, and `reply`
    /// never called, when the lane has no connection now.
    bool read(const ServiceRequest& request, Reply reply);
    /// A connection made for the lane (none when making it failed).
    void opened(pg_conn* connection);

private:
    void finish(const std::string& node, PipelineConnection::Outcome outcome, Reply& reply);
    void prune();
    void openAnother();

    TokenCache mTokens;
    DatabaseHealth& mHealth;
    std::size_t mMost;
    GMainContext* mContext;
    Open mOpen;
    Offload mOffload;
    std::vector<std::unique_ptr<PipelineConnection>> mConnections;
    bool mOpening = false;
    int mAnswering = 0;  // replies running now: no connection is dropped under them
};

}  // namespace cloudbridge::service
