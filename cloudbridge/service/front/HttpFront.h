#pragma once

#include "cloudbridge/service/front/AccessLog.h"
#include "cloudbridge/service/wire/Answer.h"
#include "cloudbridge/service/shares/AnswerBudget.h"
#include "cloudbridge/service/front/ConnectionGate.h"
#include "cloudbridge/service/database/DatabaseHealth.h"
#include "cloudbridge/service/base/ErrorLog.h"
#include "cloudbridge/service/accounts/MailQueue.h"
#include "cloudbridge/service/shares/FairWorkerPool.h"
#include "cloudbridge/service/front/ReadLane.h"
#include "cloudbridge/service/wire/ServiceRequest.h"
#include "cloudbridge/service/routing/ServiceShared.h"
#include "cloudbridge/service/routing/ServiceWorker.h"
#include "cloudbridge/service/storage/StorageTransfers.h"
#include "cloudbridge/service/accounts/TokenCache.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct _GBytes GBytes;
typedef struct _GIOStream GIOStream;
typedef struct _GMainContext GMainContext;
typedef struct _GSocket GSocket;
typedef struct _GSocketAddress GSocketAddress;
typedef struct _SoupServer SoupServer;
typedef struct _SoupServerMessage SoupServerMessage;

namespace cloudbridge::service {

class KeptAnswers;
class Listener;
class QuietPauses;
class WaitingRoom;

/// How the HTTP front guards itself and how much work it runs at once.
struct FrontSettings {
    std::chrono::milliseconds headerTimeout{10000};  // from a request's start (or a kept-alive wait) to its headers
    std::chrono::milliseconds bodyTimeout{30000};    // from the headers to the whole body
    std::chrono::milliseconds sendTimeout{30000};    // while an answer is sent, between two writes of it
    // How long a client may take to read an answer of --answer-bytes whole; a smaller answer
    // has its share of it, each beside the send timeout: a least rate over an answer's life.
    std::chrono::milliseconds answerSendTime{120000};
    int connectionsPerClient = 32;
    int maxConnections = 4096;
    // An address block's (ClientKeys); none given: a quarter of maxConnections. At least a client's.
    int connectionsPerBlock = 0;
    // Each pool's threads, shared between clients by the time their jobs take (FairWorkerPool).
    std::size_t workers = 4;         // statements: records, tokens, the identity pool; and the
                                     // most connections of the loop's read lane
    std::size_t eventWorkers = 1;    // analytics events, apart, so that no flood of them holds up the rest
    std::size_t accountWorkers = 2;  // accounts calls: password hashing, a mailed code stored
    std::size_t storageWorkers = 2;  // the storage front: quotas, key claims and counts
    std::size_t storageTransfers = 8;  // the relay's transfers to the store at once, on threads of their own
    std::size_t maxQueued = 1024;    // per pool, shared between clients; past it the newest request of whoever holds most is answered 503
    std::size_t eventQueue = 1024;   // the events' places, shared fairly between their senders
    int logPoolTurns = 0;            // 1: each pool logs its jobs' turns (whom each worker serves)
    std::chrono::milliseconds tidyEvery{600000};  // how often expired rows are dropped
    std::chrono::milliseconds reconnectMaxDelay{2000};  // the longest wait between tries in an outage
    std::size_t answerBudget = 256u << 20;  // the bytes of answers made and not yet sent, in all
    MailQueue::Limits mail;  // the mails waiting to be sent, and how long each may wait and take

    /// The cap of an address block's connections, as given or by default.
    int blockConnections() const {
        return std::max(connectionsPerClient, connectionsPerBlock > 0 ? connectionsPerBlock : maxConnections / 4);
    }
};

/// The service's HTTP side (libsoup 3) on the main loop's thread. The rule: nothing slow runs on
/// the loop, nothing there waits for a client, and no worker waits on the store. Every request goes
/// to a worker pool, whose answer comes back to the loop to be sent, except record reads, which the
/// loop sends to the database itself (ReadLane) without waiting on it, and the storage front's
/// transfers to the store, which run between their claim and their count on threads of their own
/// (StorageTransfers); every connection has a deadline for what it is waited for, and the answers
/// not yet sent are held within one budget.
///
/// It takes connections itself (Listener), through the gate, keeps each until its first head is
/// whole (WaitingRoom), refusing one too large for the server, and then gives it to the server
/// with what was read of it (HandedConnection), taking it back to wait there again once an answer
/// is written on it and it is kept for its next request; a plain GET of a node, whose head asks
/// nothing of the server (PlainGet), it reads on the lane and answers itself (KeptAnswers), its
/// connection back in the waiting room once the answer is out, with the same deadlines, budget
/// and log as the server's answers. It refuses a body larger than its
/// request may hold from the headers alone (and a chunked one as soon as it passes that), writing
/// such a refusal as the socket takes it and closing its connection then (ClosingAnswer); closes
/// requests whose headers or body do not arrive in time, and a connection whose client reads
/// nothing of its answer for `sendTimeout` or has not taken it whole by its share of
/// `answerSendTime`; and counts the answers not yet sent in one budget (AnswerBudget), closing
/// through the gate those that give way there to another client's read.
class HttpFront {
public:
    /// What the answers name as their server.
    static constexpr const char* ServerName = "cloudbridge-service";
    /// The longest a stop takes: the process ends by then whatever still runs (ServerProcesses).
    static constexpr std::chrono::milliseconds StopWithin{5000};

    HttpFront(const FrontSettings& settings, const std::string& conninfo, const ServiceShared& shared);
    /// Stops in order (see stop()).
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    /// Starts serving the listening socket on the thread-default main context.
    bool serve(GSocket* socket, std::string& error);

    /// The most a request of this kind and method may carry as its body.
    static std::size_t bodyCap(ServiceRequest::Kind kind, const std::string& method);

private:
    struct Delivery;
    struct OwnRead;
    static constexpr std::chrono::milliseconds FirstReconnectDelay{250};
    /// Of a stop's time, how long the requests taken have to be answered, and by when the mail
    /// queue has ended (the rest for the answers still out and the log).
    static constexpr std::chrono::milliseconds AnswerWithin{3500}, MailWithin{4000};
    /// By when the relay's transfers under way are cut, so that their answers are out within `AnswerWithin`.
    static constexpr std::chrono::milliseconds TransfersWithin{2000};
    /// No connection is taken any more; the requests taken are answered (the lane's reads, the
    /// pools' work, the relay's transfers, cut at `TransfersWithin`) and their answers written,
    /// for `AnswerWithin` at most; then the transfers, the lane and the
    /// pools end, what they still held answered 503, the mails still waiting are sent until
    /// `MailWithin`, and the server's connections are closed.
    void stop();
    static void handle(SoupServer*, SoupServerMessage* message, const char*, void*, void* front);
    static void early(SoupServer*, SoupServerMessage* message, const char*, void*, void* front);
    /// A connection taken: through the gate, into the waiting room.
    void accepted(GSocket* socket, GSocketAddress* client);
    /// Its first head read whole: to the server, which reads what was read first.
    void handOver(GSocket* socket, GSocketAddress* client, std::string read);
    /// Reads a plain GET of a node (PlainGet) on the lane and writes its answer itself, keeping the
    /// connection for its next head (KeptAnswers); false, the head the server's, for any other
    /// head, or when the lane has no connection now.
    bool readsItself(GSocket* socket, GSocketAddress* client, const std::string& read);
    void answerItself(const std::shared_ptr<OwnRead>& own, Answer reply);
    /// The socket's local address (a reference of the caller's), kept with the socket.
    static GSocketAddress* localAddressOf(GSocket* socket);
    static void started(SoupServer*, SoupServerMessage* message, void* front);
    /// An answer written whole on a connection kept for its next request: taken back from the
    /// server into the waiting room until that request's head is whole.
    static void wroteAll(SoupServerMessage* message, void* front);
    /// A chunked body counted as it comes, refused once it passes its request's cap.
    static void gotChunk(SoupServerMessage* message, GBytes* chunk, void* front);
    /// Answers the request on its connection itself and closes it, so that nothing more of it is read.
    void refuse(SoupServerMessage* message, const Answer& answer, const ServiceRequest& request);
    /// The connection's last answer, written and the connection closed without waiting on its
    /// client, within the send timeout (ClosingAnswer); counted by the gate until it is closed.
    void closeWith(GSocket* socket, GIOStream* connection, std::string text);
    /// A worker's answer handed back; the loop is woken once for all that arrive meanwhile.
    void handBack(Delivery* delivery);
    static int deliverAll(void* front);
    static int tidy(void* front);
    static void deliver(Delivery* delivery);
    void dispatch(SoupServerMessage* message, ServiceRequest request);
    /// A request to its pool, in its client's share of the pool; a refusal (it gave way, or waited
    /// too long) is answered as a worker's answer is.
    void queue(FairWorkerPool& pool, std::vector<std::unique_ptr<ServiceWorker>>& workers, SoupServerMessage* message,
               const std::shared_ptr<ServiceRequest>& request, const ClientKeys& client);
    void queueJob(FairWorkerPool& pool, SoupServerMessage* message, const std::shared_ptr<ServiceRequest>& request,
                  const ClientKeys& client, FairWorkerPool::Run run);
    /// A storage put: claimed on a storage worker, relayed by the transfers, recorded on a storage worker.
    void upload(SoupServerMessage* message, const std::shared_ptr<ServiceRequest>& request, const ClientKeys& client);
    /// A claimed put to the transfers, from the storage worker that claimed it; recorded there at
    /// once when the transfers have ended.
    void relay(SoupServerMessage* message, const std::shared_ptr<ServiceRequest>& request, const ClientKeys& client,
               StorageService::Claimed claimed, std::size_t worker);
    /// What the relay made of a claimed put, recorded by the storage pool's next free worker.
    void recordUpload(SoupServerMessage* message, const std::shared_ptr<ServiceRequest>& request,
                      const std::shared_ptr<StorageService::Claimed>& claimed, StorageRelay::Outcome stored);
    /// Sends a paused request's answer, unless its client has gone, and drops the front's hold on it.
    void finish(SoupServerMessage* message, Answer reply, const ServiceRequest& request);
    /// Sets the answer on the message, whose body then holds the answer's own text.
    void answer(SoupServerMessage* message, Answer answer, const ServiceRequest& request);
    /// How far an answer of `size` bytes on the socket is taken (its send queue asked),
    /// the pace its send time asks, and its connection closed through the gate when it gives
    /// way to another client's read (none without a connection).
    std::shared_ptr<AnswerBudget::Taking> takingOf(GSocket* socket, std::size_t size);
    /// By when after it is given to the server an answer of `size` bytes must have been taken whole.
    std::chrono::milliseconds takenWithin(std::size_t size) const;
    /// Runs the work on the loop's thread (from any thread).
    void onLoop(std::function<void()> work);
    /// The read lane's ways off the loop: making a connection, making a large answer.
    void openForLane(const char* application, std::chrono::milliseconds deadline);
    void offload(std::function<Answer()> work, ReadLane::Reply reply);

    ErrorLog::Writing mErrors;  // first made and last ended: every part's lines go through it
    FrontSettings mSettings;
    std::string mConninfo;
    const ServiceShared& mShared;
    DatabaseHealth mHealth;
    std::shared_ptr<AnswerBudget> mBudget;
    TokenCache mTokens;  // the loop's, for the heads of requests that wait to send their bodies
    GMainContext* mContext = nullptr;
    SoupServer* mServer = nullptr;
    GSocket* mListening = nullptr;
    bool mStopping = false;
    std::shared_ptr<std::size_t> mBusy = std::make_shared<std::size_t>(0);  // requests taken, not yet gone
    std::unique_ptr<WaitingRoom> mRoom;  // made before the gate, which tells it of the connections it closes
    std::unique_ptr<ConnectionGate> mGate;
    std::unique_ptr<Listener> mListener;
    std::unique_ptr<MailQueue> mMail;  // made before the workers, which post to it, and ended after their pools
    std::vector<std::unique_ptr<ServiceWorker>> mRecordWorkers, mAccountWorkers, mStorageWorkers, mEventWorkers;
    std::unique_ptr<FairWorkerPool> mRecords, mAccounts, mStorage, mEvents;
    std::unique_ptr<StorageTransfers> mTransfers;  // ended before the storage pool, gone after it
    std::unique_ptr<ReadLane> mLane;
    std::unique_ptr<QuietPauses> mQuiet;  // the requests that wait for a pool, paused again once their handler returned
    std::unique_ptr<AccessLog> mLog;
    std::unique_ptr<KeptAnswers> mKept;  // the answers of the reads it answers itself
    std::mutex mDoneMutex;
    std::vector<Delivery*> mDone;
    bool mDoneScheduled = false;
    unsigned mTidy = 0;
    std::shared_ptr<int> mLife = std::make_shared<int>(0);  // the answers it writes itself outlive it
};

}  // namespace cloudbridge::service
