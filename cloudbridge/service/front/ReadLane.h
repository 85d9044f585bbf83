#pragma once

#include "cloudbridge/service/wire/Answer.h"
#include "cloudbridge/service/shares/AnswerBudget.h"
#include "cloudbridge/service/database/DatabaseHealth.h"
#include "cloudbridge/service/front/LatestClients.h"
#include "cloudbridge/service/records/LargeReadQueue.h"
#include "cloudbridge/service/shares/LargeReadShares.h"
#include "cloudbridge/service/base/LoopTimer.h"
#include "cloudbridge/service/database/PipelineConnection.h"
#include "cloudbridge/service/records/RecordSql.h"
#include "cloudbridge/service/records/RecordStore.h"
#include "cloudbridge/service/records/SmallReadQueue.h"
#include "cloudbridge/service/base/ServiceLimits.h"
#include "cloudbridge/service/wire/ServiceRequest.h"
#include "cloudbridge/service/accounts/TokenCache.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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
/// may spend on one, however little it answers, as the statement itself finds before it reads
/// (RecordStore::scanCap): a query or a shallow read whose node's own values lie in a record of
/// more than LoopScanBytes (each of its members read), or one that orders or filters children
/// by a child's value when they are more than LoopScan records or LoopScanBytes with that
/// record; and any read that the loop's connections do not finish within LoopDeadline (the
/// server's statement timeout on them). A query by key or by value reads the node's records in
/// the index's order, as many as its limit takes. The others wait their turn, shared fairly between client addresses, address blocks
/// and accounts (LargeReadQueue, `largeReadQueue` in all, each address and account keeping as
/// many as its connections), for no longer than the statement deadline; a read begins only
/// while the answers not yet sent leave room for it in the budget and in its client's shares
/// of it (AnswerBudget), and while large reads keep to their share of the process's time, its
/// client to its own unless no other client's read asks for that time (LargeReadShares); when
/// the whole budget alone has no room for the read in turn, answers held beyond their blocks'
/// fair shares whose clients take least give way to it (AnswerBudget::makeRoom), judged again
/// while it waits so. The
/// connections are made off the loop too (`open`, which hands them to `opened`) as the shared
/// health allows: one, and another whenever each gives the server `TakenAtOnce` statements (those
/// of one text that go as one counted once), up to `connections`; a read joins a statement of its
/// text that waits on a connection rather than begin another, unless a connection holds nothing. While clients are about beside each other (requests of two within About, a
/// client whose read moved on to the large reads not among them: LatestClients), each connection holds `TakenAtOnce` statements at most (`readsPerConnection` when that is
/// fewer), and the reads beyond wait for room in their clients' turns (SmallReadQueue); a client
/// alone fills the connections as its reads come. Each connection that may be made holds
/// `readsPerConnection` reads out or waiting at most (past that, the client holding most gives
/// way: 503), each waiting no longer than the statement deadline. The time a read takes beyond what the loop's
/// connections may spend (moved to the large reads, by its guard, its caps or the loop's
/// deadline) is its client's: charged as it runs to its turns here and in the worker pools
/// (`charge`). A connection lost is told to the health. Without a connection a read is left
/// to the caller (the workers, which also answer while the database is down).
class ReadLane {
public:
    using Reply = std::function<void(Answer)>;
    /// Makes a connection named `application` to the server, off the loop, with the server's
    /// statement timeout `deadline` (zero: the process's).
    using Open = std::function<void(const char* application, std::chrono::milliseconds deadline)>;
    /// Runs `work` off the loop and `reply` with its answer on the loop.
    using Offload = std::function<void(std::function<Answer()> work, Reply reply)>;
    /// Charges time the client's reads took on the lane's connections beyond what they were
    /// judged to take to its turns in the worker pools (from the loop, as the time is spent).
    using Charge = std::function<void(const ClientKeys& client, std::chrono::steady_clock::duration took)>;
    /// Reads the loop answers itself: at most so many records and bytes.
    static constexpr std::size_t LoopRows = 64;
    static constexpr std::size_t LoopBytes = 64u << 10;
    /// The statements one of the loop's connections holds at once (out or about to go): few,
    /// so that a read that comes waits for its turn among the clients, not behind them.
    static constexpr std::size_t TakenAtOnce = 4;
    /// The most records a read on the loop's connections may read to order or filter them by a
    /// child's value, and the most bytes of records it may read whole beyond its answer (as the
    /// table keeps each record's size): a record's members are each a row to order, and read at
    /// about the pace of the answers the loop makes.
    static constexpr std::size_t LoopScan = 1024;
    static constexpr std::size_t LoopScanBytes = LoopBytes;
    /// How long a statement may take on the loop's connections before its read moves.
    static constexpr std::chrono::milliseconds LoopDeadline{100};
    /// What a large read being made holds, in parts of the most its answer may hold: its
    /// records as read, the answer made of them, and that answer's growth and the connection's
    /// buffer on the way.
    static constexpr std::size_t MakingParts = 3;
    /// What the lane's connections are called in the server's list of its clients.
    static constexpr const char* ApplicationName = "cloudbridge-service reads";
    static constexpr const char* LargeApplicationName = "cloudbridge-service large reads";

    /// `waitingPerClient`: the most large reads one address, or one account, keeps waiting (its
    /// connections: a client is refused for its own count only past them); an address block
    /// keeps a quarter of the queue (or as many, when that is more).
    ReadLane(const TokenSigner& signer, DatabaseHealth& health, std::size_t connections, const ServiceLimits& limits,
             std::size_t waitingPerClient, std::shared_ptr<AnswerBudget> budget, GMainContext* context, Open open,
             Offload offload, Charge charge = {});
    ~ReadLane();
    ReadLane(const ReadLane&) = delete;
    ReadLane& operator=(const ReadLane&) = delete;

    /// Serves a GET of a node, `reply` called on the loop (perhaps at once); false, and `reply`
    /// never called, when the lane has no connection now.
    bool read(const ServiceRequest& request, Reply reply);
    /// A connection made for the lane (none when making it failed), of the health's epoch.
    void opened(pg_conn* connection, std::uint64_t epoch);
    /// A request of the client that the lane does not serve (a write, a sign-in) came: it is
    /// about, and others' cheap reads hold their slots beside it.
    void seen(const ClientKeys& client);
    /// How long a client is about after its last request.
    static constexpr std::chrono::milliseconds About{100};

private:
    using Waiting = LargeReadQueue::Read;
    /// The loop's connection that gives the server the fewest statements, of those the fewest
    /// reads (none when none is open).
    PipelineConnection* idlest() const;
    /// Whether the connection has no room for another read among clients about: it gives the
    /// server `mAtOnce` statements, or holds its most reads.
    bool full(const PipelineConnection& connection) const;
    /// Where the read (its statement with the loop's caps) goes, given that `idlest` may take it:
    /// `idlest` when it holds nothing; else a connection where a statement of its text waits to
    /// go, which it joins (with room for its read); else `idlest`. So reads of one text ride one
    /// statement rather than start others, and none waits while a connection is free.
    PipelineConnection& placeFor(const RecordStore::Read& first, PipelineConnection& idlest) const;
    /// Takes the read to wait for its turn on the loop's connections, and sends what may go.
    void queueSmall(Waiting read);
    /// Sends waiting reads, each in its turn, while a connection has room for them.
    void sendWaiting();
    /// The read's statement with the loop's own caps, its first try. Its text (some thousand
    /// bytes) is moved from the read's, which takes it back from the outcome should it move on.
    static RecordStore::Read onLoop(RecordStore::Read& statement);
    /// Sends the read with the loop's caps on the loop's connection it is placed on (placeFor),
    /// in its turn (its slot given back once answered), or as a client alone's, outside the turns.
    void sendSmall(PipelineConnection& connection, SmallReadQueue::Begun begun);
    void sendAlone(PipelineConnection& connection, Waiting read);
    void finishSmall(Waiting& read, PipelineConnection::Outcome outcome, std::chrono::steady_clock::duration took);
    /// Answers the small reads that have waited past the deadline, or all of them.
    void expireSmall();
    void refuseSmall(const Answer& answer);
    void queueLarge(Waiting read);
    /// Sends waiting large reads, each in its turn among those that may begin: while fewer than
    /// `largeReads` are under way, the budget of answers not yet sent and its client's shares
    /// have room for it, and the shares of time allow it (within its client's, or in time that
    /// no read within its client's may take).
    void startLarge();
    /// The waiting read whose turn it is among those that may begin now, and how it begins.
    std::optional<Waiting> nextLarge(std::int64_t now, LargeReadShares::Way& way);
    /// Whether no other client's large read waits, runs, or ran lately.
    bool alone(const ClientKeys& client) const;
    /// What a waiting read takes of the budget while it is made.
    std::size_t makingOf(const Waiting& read) const;
    /// Makes room in the budget for the read in turn among those the shares of time let begin,
    /// when only the whole budget keeps it waiting; the log says what gave way. When to look
    /// again, as the clients' taking changes (INT64_MAX: no read waits so).
    std::int64_t makeRoom(std::int64_t now);
    /// Starts the timer of the shares of time when waiting reads wait for them alone, or at
    /// `next` when that is sooner.
    void paceWaiting(std::int64_t now, std::int64_t next = INT64_MAX);
    /// Answers the reads that have waited past the deadline.
    void expireWaiting();
    /// A large read sent: its client, when it began, the room it holds in the budget.
    struct Underway {
        ClientKeys client;
        std::string node;
        std::int64_t began;
        std::int64_t charged;  // until when its time was charged to its client
        LargeReadShares::Way way;
        std::shared_ptr<AnswerBudget::Reservation> reservation;
        Reply reply;
    };
    /// Whether a read's first try leaves the loop's connections for the large reads.
    static bool movesOn(const PipelineConnection::Outcome& outcome);
    void finishLarge(const std::shared_ptr<Underway>& read, PipelineConnection::Outcome outcome);
    /// Charges each large read under way the time it ran since it was last charged (one that
    /// ended: `ended`, which is no longer under way), and looks again a little later.
    void chargeRunning(const std::shared_ptr<Underway>& ended = {});
    /// Time the client's read took beyond the loop's judgment, charged to its turns.
    void charge(const ClientKeys& client, std::chrono::steady_clock::duration took);
    /// The reply of a read, its answer marked with the account it answers.
    static void answer(const Reply& reply, Answer answer, const std::string& account);
    /// The large reads that wait, answered now (no connection can be made for them).
    void refuseLarge(const Answer& answer);
    void prune();
    /// Starts making a connection when one more may be made now.
    /// The connections of the small reads (the loop's), or those kept for large reads.
    enum class Connections { Small, Large };
    bool openAnother(Connections kind);
    std::size_t live(Connections kind) const;
    /// How the loss of a connection of that epoch is told.
    PipelineConnection::Broken lossTeller(std::uint64_t epoch);
    static Answer lostAnswer(const PipelineConnection::Outcome& outcome);
    static Answer busy();
    /// A read refused by the queue of large reads: its client's cap, or its place given to another's.
    static Answer crowded();
    static Answer waitedTooLong();

    TokenCache mTokens;
    DatabaseHealth& mHealth;
    std::size_t mMost;
    ServiceLimits mLimits;
    std::size_t mAtOnce;   // the statements each connection holds at once
    std::size_t mWaiting;  // the places of the reads that wait for room
    GMainContext* mContext;
    Open mOpen;
    Offload mOffload;
    Charge mCharge;
    std::shared_ptr<AnswerBudget> mBudget;
    SmallReadQueue mSmallWaiting;
    LargeReadQueue mLargeWaiting;
    LargeReadShares mShares;
    std::size_t mLargeActive = 0;  // large reads sent and not yet answered
    std::unique_ptr<LoopTimer> mWaitLimit;  // the deadline of the oldest waiting read
    std::unique_ptr<LoopTimer> mFreed;      // starts waiting reads once answers' bytes are given back
    std::unique_ptr<LoopTimer> mPace;       // and once the shares of time allow one
    std::unique_ptr<LoopTimer> mSmallLimit;  // the deadline of the oldest small read waiting
    std::unique_ptr<LoopTimer> mSmallRetry;  // sends waiting small reads once their shares allow one
    std::unique_ptr<LoopTimer> mCharging;    // charges the large reads under way as they run
    std::vector<std::shared_ptr<Underway>> mUnderway;
    /// The clients of the latest requests, beside each other within About.
    LatestClients mLatest{About};
    bool mOpening = false, mOpeningLarge = false;
    bool mStopping = false;
    int mAnswering = 0;  // replies running now: no connection is dropped under them
    std::shared_ptr<int> mLife = std::make_shared<int>(0);
    std::vector<std::unique_ptr<PipelineConnection>> mConnections, mLarge;
};

}  // namespace cloudbridge::service
