#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace cloudbridge::service {

/// A fixed number of threads taking jobs from one bounded queue, so that slow work (password
/// hashing, statements, mail, the store's uploads) runs off the event loop. Each job is told the
/// index of the thread that runs it, so that a caller can keep per-thread state (a database
/// connection) without locks.
class WorkerPool {
public:
    using Job = std::function<void(std::size_t worker)>;

    WorkerPool(std::size_t threads, std::size_t maxQueued);
    /// Runs the queued jobs, then joins the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// False when the queue is full (the caller answers "busy") or the pool is stopping.
    bool post(Job job);
    std::size_t threads() const { return mThreads.size(); }

private:
    void run(std::size_t worker);

    std::mutex mMutex;
    std::condition_variable mReady;
    std::deque<Job> mJobs;
    std::size_t mMaxQueued;
    bool mStopping = false;
    std::vector<std::thread> mThreads;
};

}  // namespace cloudbridge::service
