#pragma once

#include "cloudbridge/service/shares/FairQueue.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace cloudbridge::service {

/// A fixed number of threads taking jobs from places shared fairly between clients (FairQueue),
/// each job's time on its thread measured and counted for its client. A job waits at most
/// `longestWait`: at that deadline it is refused as too late, whatever the workers are doing.
/// Each job is told the index of the thread that runs it, so that a caller can keep per-thread
/// state (a database connection) without locks. Every pool that clients share is one of these:
/// the records', the accounts', the storage front's and the events'.
class FairWorkerPool {
public:
    using Run = std::function<void(std::size_t worker)>;
    /// Why a job was refused: it gave way to another client's, or waited past its time.
    enum class Refusal { GaveWay, TooLate };
    using Refuse = std::function<void(Refusal)>;

    /// `logTurnsAs`: when given, the pool logs under that name each client job's turns (it
    /// waits, takes a worker, ends, is refused), so that whom each worker serves can be seen.
    FairWorkerPool(std::size_t threads, std::size_t places, std::chrono::milliseconds longestWait,
                   std::optional<std::string> logTurnsAs = std::nullopt);
    /// Runs the jobs waiting, then joins the threads.
    ~FairWorkerPool();
    FairWorkerPool(const FairWorkerPool&) = delete;
    FairWorkerPool& operator=(const FairWorkerPool&) = delete;

    /// Takes the client's job to wait; the job refused to make room, this one or another that gave
    /// way to it, is refused through its `refuse`, on the calling thread. False (nothing refused)
    /// when the pool is stopping. `bytes`: what the call names (its request body), by which it is
    /// judged large before it runs (PoolShares::large).
    bool post(const ClientKeys& client, Run run, Refuse refuse, std::size_t bytes = 0);
    /// Takes a job of the service's own (a connection of the read lane, a large answer it makes,
    /// the sweep of expired rows) to run before any client's, outside the clients' shares: what
    /// it serves is shared already. False when the pool is stopping.
    bool postOwn(Run run);
    /// Time the client used outside the pool's jobs (a statement that ran longer than it was
    /// judged, on connections of the service's own), charged to its places in the pool's shares
    /// as if a job of its had taken it: its next turns come that much later, and past
    /// PoolShares::Long its next jobs are not known to be short. It may be called as the time is
    /// spent, each time with what was spent since the last.
    void charge(const ClientKeys& client, std::chrono::steady_clock::duration took);
    /// On a worker's thread, how long the client job it runs has run so far (zero outside one).
    static std::chrono::steady_clock::duration ranSoFar();
    std::size_t threads() const { return mThreads.size(); }

private:
    struct Work {
        Run run;
        Refuse refuse;
    };
    using Queue = FairQueue<Work>;

    void work(std::size_t worker);
    /// Refuses each job at its deadline, while the workers run others.
    void refuseLate();
    /// The jobs past their deadline at `now`, taken out (mMutex held).
    std::vector<Queue::Job> lateAt(Queue::Clock::time_point now);
    /// A line of the turns' log, when it is kept: "pool NAME: ADDRESS WHAT; N waiting". mMutex held.
    void note(const ClientKeys& client, const std::string& what) const;

    std::mutex mMutex;
    std::condition_variable mReady, mDeadlines;
    Queue mQueue;
    std::deque<Run> mOwn;  // the service's own jobs, in the order they came
    std::chrono::milliseconds mLongestWait;
    std::optional<std::string> mLogTurnsAs;
    bool mStopping = false;
    std::vector<std::thread> mThreads;
    std::thread mDeadlineThread;
};

}  // namespace cloudbridge::service
