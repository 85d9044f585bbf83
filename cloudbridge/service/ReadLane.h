#pragma once

#include "cloudbridge/service/Answer.h"
#include "cloudbridge/service/DatabaseHealth.h"
#include "cloudbridge/service/PipelineConnection.h"
#include "cloudbridge/service/RecordStore.h"
#include "cloudbridge/service/ServiceLimits.h"
#include "cloudbridge/service/ServiceRequest.h"
#include "cloudbridge/service/TokenCache.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace cloudbridge::service {

/// Record reads served on the event loop's thread itself, the most frequent call, without
/// handing each to a worker and its answer back: the token, the node's owner and the query are
/// checked as the database service does, and the statement goes out on one of a few pipelined
/// connections (PipelineConnection) of the loop's own, capped at what the loop answers itself
/// (LoopRows records, LoopBytes). A read past those caps is run again, with the service's own
/// caps, on a connection kept for large reads, `largeReads` of them at once at most (the others
/// wait their turn, `readsPerConnection` at most), and its answer made off the loop by
/// `offload`: a large read never holds up the small ones on the shared connections, and the
/// memory of large answers stays within `largeReads` of them. The connections are made off the
/// loop too (`open`, which hands them to `opened`) as the shared health allows: one, and
/// another whenever each holds `Crowded` statements, up to `connections`; a connection that
/// holds `readsPerConnection` takes no more (the read is answered 503). A connection lost is
/// told to the health. Without a connection a read is left to the caller (the workers, which
/// also answer while the database is down).
class ReadLane {
public:
    using Reply = std::function<void(Answer)>;
    /// Makes a connection named `application` to the server, off the loop.
    using Open = std::function<void(const char* application)>;
    /// Runs `work` off the loop and `reply` with its answer on the loop.
    using Offload = std::function<void(std::function<Answer()> work, Reply reply)>;
    /// Reads the loop answers itself: at most so many records and bytes.
    static constexpr std::size_t LoopRows = 64;
    static constexpr std::size_t LoopBytes = 64u << 10;
    static constexpr std::size_t Crowded = 8;
    /// What the lane's connections are called in the server's list of its clients.
    static constexpr const char* ApplicationName = "cloudbridge-service reads";
    static constexpr const char* LargeApplicationName = "cloudbridge-service large reads";

    ReadLane(const TokenSigner& signer, DatabaseHealth& health, std::size_t connections, const ServiceLimits& limits,
             GMainContext* context, Open open, Offload offload);
    ~ReadLane();
    ReadLane(const ReadLane&) = delete;
    ReadLane& operator=(const ReadLane&) = delete;

    /// Serves a GET of a node, `reply` called on the loop (perhaps at once); false, and `reply`
    /// never called, when the lane has no connection now.
    bool read(const ServiceRequest& request, Reply reply);
    /// A connection made for the lane (none when making it failed), of the health's epoch.
    void opened(pg_conn* connection, std::uint64_t epoch);

private:
    struct Large {
        RecordStore::Read statement;
        Reply reply;
    };
    void finishSmall(RecordStore::Read& statement, PipelineConnection::Outcome outcome, Reply& reply);
    void queueLarge(RecordStore::Read statement, Reply reply);
    /// Sends waiting large reads while fewer than `largeReads` are under way.
    void startLarge();
    void finishLarge(const std::string& node, PipelineConnection::Outcome outcome, Reply reply);
    /// The large reads that wait, answered now (no connection can be made for them).
    void refuseLarge(const Answer& answer);
    void prune();
    /// Starts making a connection when one more may be made now.
    bool openAnother(bool large);
    std::size_t live(bool large) const;
    /// How the loss of a connection of that epoch is told.
    PipelineConnection::Broken lossTeller(std::uint64_t epoch);
    static Answer lostAnswer(const PipelineConnection::Outcome& outcome);
    static Answer busy();

    TokenCache mTokens;
    DatabaseHealth& mHealth;
    std::size_t mMost;
    ServiceLimits mLimits;
    GMainContext* mContext;
    Open mOpen;
    Offload mOffload;
    std::deque<Large> mLargeWaiting;
    std::size_t mLargeActive = 0;  // large reads sent and not yet answered
    bool mOpening = false, mOpeningLarge = false;
    bool mStopping = false;
    int mAnswering = 0;  // replies running now: no connection is dropped under them
    std::shared_ptr<int> mLife = std::make_shared<int>(0);
    std::vector<std::unique_ptr<PipelineConnection>> mConnections, mLarge;
};

}  // namespace cloudbridge::service
