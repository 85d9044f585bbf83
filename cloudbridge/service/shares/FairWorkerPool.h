#pragma once

#include "cloudbridge/service/shares/FairQueue.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace cloudbridge::service {

/// A fixed number of threads taking jobs from places shared fairly between clients (FairQueue),
/// each job's time on its thread measured and counted for its client, so that a flood of one
/// client's work, or of many clients of one block or account, neither fills the places for
/// another client's job nor keeps it waiting behind the flood, nor takes more than half the
/// threads while others are about. A job waits at most `longestWait` (then it is refused as too
/// late, by the next thread that looks). Each job is told the index of the thread that runs it,
/// so that a caller can keep per-thread state (a database connection) without locks. Every pool
/// that clients share is one of these: the records', the accounts', the storage front's and the
/// events'.
class FairWorkerPool {
public:
    using Run = std::function<void(std::size_t worker)>;
    using Refuse = std::function<void(FairQueue::Refusal)>;

    FairWorkerPool(std::size_t threads, std::size_t places, std::chrono::milliseconds longestWait);
    /// Runs the jobs waiting, then joins the threads.
    ~FairWorkerPool();
    FairWorkerPool(const FairWorkerPool&) = delete;
    FairWorkerPool& operator=(const FairWorkerPool&) = delete;

    /// Takes the client's job to wait; the job refused to make room, this one or another that gave
    /// way to it, is refused through its `refuse`, on the calling thread. False (nothing refused)
    /// when the pool is stopping.
    bool post(const ClientKeys& client, Run run, Refuse refuse);
    /// Takes a job of the service's own (a connection of the read lane, a large answer it makes,
    /// the sweep of expired rows) to run before any client's, outside the clients' shares: what
    /// it serves is shared already. False when the pool is stopping.
    bool postOwn(Run run);
    std::size_t threads() const { return mThreads.size(); }

private:
    void work(std::size_t worker);

    std::mutex mMutex;
    std::condition_variable mReady;
    FairQueue mQueue;
    std::chrono::milliseconds mLongestWait;
    bool mStopping = false;
    std::vector<std::thread> mThreads;
};

}  // namespace cloudbridge::service
