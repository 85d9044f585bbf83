#pragma once

#include "cloudbridge/service/Answer.h"
#include "cloudbridge/service/AnswerBudget.h"
#include "cloudbridge/service/DatabaseHealth.h"
#include "cloudbridge/service/LargeReadQueue.h"
#include "cloudbridge/service/LoopTimer.h"
#include "cloudbridge/service/PipelineConnection.h"
#include "cloudbridge/service/RecordStore.h"
#include "cloudbridge/service/ServiceLimits.h"
#include "cloudbridge/service/ServiceRequest.h"
#include "cloudbridge/service/TokenCache.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace cloudbridge::service {

/// Record reads served on the event loop's thread itself, the most frequent call, without
/// handing each to a worker and its answer back: the token, the node's owner and the query are
/// checked as the database service does, and the statement goes out on one of a few pipelined
/// connections (PipelineConnection) of the loop's own, capped at what the loop answers itself
/// (LoopRows records, LoopBytes). A read past those caps is run again, with the service's own
/// caps, on a connection kept for large reads, `largeReads` of them at once at most, and its
/// answer made off the loop by `offload`: a large read never holds up the small ones on the
/// shared connections. So is a read that costs the database more than the loop's connections
/// may spend on one, however little it answers: one that orders or filters children by a
/// child's value, or joins what lies below them, when a cheap count finds more than LoopScan
/// rows to scan; and any read that the loop's connections do not finish within LoopDeadline
/// (the server's statement timeout on them). The others wait their turn, shared fairly between
/// client addresses and accounts (LargeReadQueue, `largeReadQueue` in all), for no longer than
/// the statement deadline, and while the answers not yet sent fill the budget (AnswerBudget),
/// a large read is not begun. The connections are made off the loop too (`open`, which hands
/// them to `opened`) as the shared health allows: one, and another whenever each holds
/// `Crowded` statements, up to `connections`; a connection that
/// holds `readsPerConnection` takes no more (the read is answered 503). A connection lost is
/// told to the health. Without a connection a read is left to the caller (the workers, which
/// also answer while the database is down).
class ReadLane {
public:
    using Reply = std::function<void(Answer)>;
    /// Makes a connection named `application` to the server, off the loop, with the server's
    /// statement timeout `deadline` (zero: the process's).
    using Open = std::function<void(const char* application, std::chrono::milliseconds deadline)>;
    /// Runs `work` off the loop and `reply` with its answer on the loop.
    using Offload = std::function<void(std::function<Answer()> work, Reply reply)>;
    /// Reads the loop answers itself: at most so many records and bytes.
    static constexpr std::size_t LoopRows = 64;
    static constexpr std::size_t LoopBytes = 64u << 10;
    static constexpr std::size_t Crowded = 8;
    /// The most rows a read on the loop's connections may have to scan or order.
    static constexpr std::size_t LoopScan = 1024;
    /// How long a statement may take on the loop's connections before its read moves.
    static constexpr std::chrono::milliseconds LoopDeadline{100};
    /// The most large reads one client address, or one account, keeps waiting: as many as a
    /// client's connections by default, so that a client is refused for its own count only past
    /// them (the queue's places are shared out when it is full).
    static constexpr std::size_t WaitingPerClient = 32;
    /// What the lane's connections are called in the server's list of its clients.
    static constexpr const char* ApplicationName = "cloudbridge-service reads";
    static constexpr const char* LargeApplicationName = "cloudbridge-service large reads";

    ReadLane(const TokenSigner& signer, DatabaseHealth& health, std::size_t connections, const ServiceLimits& limits,
             std::shared_ptr<AnswerBudget> budget, GMainContext* context, Open open, Offload offload);
    ~ReadLane();
    ReadLane(const ReadLane&) = delete;
    ReadLane& operator=(const ReadLane&) = delete;

    /// Serves a GET of a node, `reply` called on the loop (perhaps at once); false, and `reply`
    /// never called, when the lane has no connection now.
    bool read(const ServiceRequest& request, Reply reply);
    /// A connection made for the lane (none when making it failed), of the health's epoch.
    void opened(pg_conn* connection, std::uint64_t epoch);

private:
    using Waiting = LargeReadQueue::Read;
    /// The loop's connection that holds the fewest statements (none when none is open).
    PipelineConnection* idlest() const;
    /// Sends the read on the loop's connection with the loop's caps.
    bool sendSmall(PipelineConnection& connection, Waiting read);
    /// The count of the rows a read must scan, when it may be more than LoopScan: the read
    /// goes on with it.
    bool sendCost(PipelineConnection& connection, Waiting read, bool children);
    void finishCost(Waiting& read, PipelineConnection::Outcome outcome);
    void finishSmall(Waiting& read, PipelineConnection::Outcome outcome);
    void queueLarge(Waiting read);
    /// Sends waiting large reads while fewer than `largeReads` are under way and the budget
    /// of answers not yet sent has room.
    void startLarge();
    /// Answers the reads that have waited past the deadline.
    void expireWaiting();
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
    std::shared_ptr<AnswerBudget> mBudget;
    LargeReadQueue mLargeWaiting;
    std::size_t mLargeActive = 0;  // large reads sent and not yet answered
    std::unique_ptr<LoopTimer> mWaitLimit;  // the deadline of the oldest waiting read
    std::unique_ptr<LoopTimer> mFreed;      // starts waiting reads once answers' bytes are given back
    bool mOpening = false, mOpeningLarge = false;
    bool mStopping = false;
    int mAnswering = 0;  // replies running now: no connection is dropped under them
    std::shared_ptr<int> mLife = std::make_shared<int>(0);
    std::vector<std::unique_ptr<PipelineConnection>> mConnections, mLarge;
};

}  // namespace cloudbridge::service
