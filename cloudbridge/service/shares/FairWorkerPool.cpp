#include "cloudbridge/service/shares/FairWorkerPool.h"

namespace cloudbridge::service {

FairWorkerPool::FairWorkerPool(std::size_t threads, std::size_t places, std::chrono::milliseconds longestWait)
    : mQueue(places), mLongestWait(longestWait) {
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

void FairWorkerPool::work(std::size_t worker) {
    for (;;) {
        std::vector<FairQueue::Job> late;
        std::optional<FairQueue::Job> next;
        {
            std::unique_lock lock(mMutex);
            mReady.wait(lock, [this] { return mStopping || !mQueue.empty(); });
            if (mQueue.empty()) return;
            late = mQueue.olderThan(FairQueue::Clock::now() - mLongestWait);
            next = mQueue.pop();
        }
        for (FairQueue::Job& job : late) job.refuse(FairQueue::Refusal::TooLate);
        if (next) next->run(worker);
    }
}

}  // namespace cloudbridge::service
