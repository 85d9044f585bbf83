#include "cloudbridge/service/shares/FairWorkerPool.h"

namespace cloudbridge::service {

FairWorkerPool::FairWorkerPool(std::size_t threads, std::size_t places, std::chrono::milliseconds longestWait)
    : mQueue(places, threads), mLongestWait(longestWait) {
    for (std::size_t i = 0; i < threads; ++i) mThreads.emplace_back([this, i] { work(i); });
}

FairWorkerPool::~FairWorkerPool() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mReady.notify_all();
    for (auto& thread : mThreads) thread.join();
}

bool FairWorkerPool::post(const ClientKeys& client, Run run, Refuse refuse) {
    std::optional<FairQueue::Job> out;
    {
        std::lock_guard lock(mMutex);
        if (mStopping) return false;
        out = mQueue.push({client, FairQueue::Clock::now(), std::move(run), std::move(refuse)});
    }
    if (out) out->refuse(FairQueue::Refusal::GaveWay);
    mReady.notify_one();
    return true;
}

bool FairWorkerPool::postOwn(Run run) {
    {
        std::lock_guard lock(mMutex);
        if (mStopping) return false;
        mQueue.push({ClientKeys{}, FairQueue::Clock::now(), std::move(run), {}, true});
    }
    mReady.notify_one();
    return true;
}

void FairWorkerPool::work(std::size_t worker) {
    for (;;) {
        std::vector<FairQueue::Job> late;
        std::optional<FairQueue::Begun> next;
        {
            std::unique_lock lock(mMutex);
            for (;;) {
                const auto now = FairQueue::Clock::now();
                late = mQueue.olderThan(now - mLongestWait, now);
                // While stopping, what waits runs whatever the shares.
                next = mQueue.pop(now, mStopping);
                if (next || !late.empty()) break;
                if (mQueue.empty() && mStopping) return;
                // Jobs that may not begin yet are looked at again when a hold of their client's
                // ends or the others have been quiet long enough, or when a job ends or comes.
                if (mQueue.empty() || mQueue.retryAt() == FairQueue::Clock::time_point::max()) mReady.wait(lock);
                else mReady.wait_until(lock, mQueue.retryAt());
            }
        }
        for (FairQueue::Job& job : late) job.refuse(FairQueue::Refusal::TooLate);
        if (!next) continue;
        const auto began = FairQueue::Clock::now();
        next->job.run(worker);
        const auto ended = FairQueue::Clock::now();
        {
            std::lock_guard lock(mMutex);
            mQueue.done(*next, ended - began, ended);
        }
        // Its client may run another now, or another client's job may begin.
        mReady.notify_all();
    }
}

}  // namespace cloudbridge::service
