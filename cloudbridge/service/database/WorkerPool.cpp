/*
 * Threads wait on one condition variable for jobs in a mutex-guarded queue, take them in the order
 * posted and run them unlocked.
 */
#include "cloudbridge/service/database/WorkerPool.h"

namespace cloudbridge::service {

WorkerPool::WorkerPool(std::size_t threads, std::size_t maxQueued) : mMaxQueued(maxQueued) {
    for (std::size_t i = 0; i < threads; ++i) mThreads.emplace_back([this, i] { run(i); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mMutex);
        // Set under the lock, or a worker that has just found nothing to do could miss the wake
        // and sleep on while join() waits.
        mStopping = true;
    }
    mReady.notify_all();
    for (auto& thread : mThreads) thread.join();
}

bool WorkerPool::post(Job job) {
    {
        std::lock_guard lock(mMutex);
        if (mStopping || mJobs.size() >= mMaxQueued) return false;
        mJobs.push_back(std::move(job));
    }
    mReady.notify_one();
    return true;
}

void WorkerPool::run(std::size_t worker) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mMutex);
            mReady.wait(lock, [this] { return mStopping || !mJobs.empty(); });
            // Empty here means stopping; jobs still queued are run first.
            if (mJobs.empty()) return;
            job = std::move(mJobs.front());
            mJobs.pop_front();
        }
        job(worker);
    }
}

}  // namespace cloudbridge::service
