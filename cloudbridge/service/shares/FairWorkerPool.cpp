#include "cloudbridge/service/shares/FairWorkerPool.h"

#include "cloudbridge/service/base/ErrorLog.h"

namespace cloudbridge::service {

namespace {

/// When the client job this thread runs began (none outside one).
thread_local std::optional<std::chrono::steady_clock::time_point> tJobBegan;

}  // namespace

FairWorkerPool::FairWorkerPool(std::size_t threads, std::size_t places, std::chrono::milliseconds longestWait,
                               std::optional<std::string> logTurnsAs)
    : mQueue(places, threads), mLongestWait(longestWait), mLogTurnsAs(std::move(logTurnsAs)) {
    for (std::size_t i = 0; i < threads; ++i) mThreads.emplace_back([this, i] { work(i); });
    mDeadlineThread = std::thread([this] { refuseLate(); });
}

FairWorkerPool::~FairWorkerPool() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mReady.notify_all();
    mDeadlines.notify_all();
    for (auto& thread : mThreads) thread.join();
    mDeadlineThread.join();
}

void FairWorkerPool::note(const ClientKeys& client, const std::string& what) const {
    if (!mLogTurnsAs) return;
    ErrorLog::print("pool %s: %s %s; %zu waiting\n", mLogTurnsAs->c_str(), client.address.c_str(), what.c_str(),
                    mQueue.size());
}

bool FairWorkerPool::post(const ClientKeys& client, Run run, Refuse refuse, std::size_t bytes) {
    std::optional<Queue::Job> out;
    {
        std::lock_guard lock(mMutex);
        if (mStopping) return false;
        out = mQueue.push({client, Queue::Clock::now(), {std::move(run), std::move(refuse)}, bytes});
        note(client, "waits");
        if (out) note(out->client, "gives way");
    }
    if (out) out->item.refuse(Refusal::GaveWay);
    mReady.notify_one();
    mDeadlines.notify_one();
    return true;
}

bool FairWorkerPool::postOwn(Run run) {
    {
        std::lock_guard lock(mMutex);
        if (mStopping) return false;
        mOwn.push_back(std::move(run));
    }
    mReady.notify_one();
    return true;
}

void FairWorkerPool::charge(const ClientKeys& client, std::chrono::steady_clock::duration took) {
    std::lock_guard lock(mMutex);
    mQueue.charge(client, took, Queue::Clock::now());
}

std::chrono::steady_clock::duration FairWorkerPool::ranSoFar() {
    return tJobBegan ? std::chrono::steady_clock::now() - *tJobBegan : std::chrono::steady_clock::duration::zero();
}

std::vector<FairWorkerPool::Queue::Job> FairWorkerPool::lateAt(Queue::Clock::time_point now) {
    std::vector<Queue::Job> late = mQueue.olderThan(now - mLongestWait, now);
    for (const Queue::Job& job : late) note(job.client, "waited too long");
    return late;
}

void FairWorkerPool::refuseLate() {
    // While the pool stops, its workers run what waits and refuse what is late themselves.
    std::unique_lock lock(mMutex);
    while (!mStopping) {
        const auto oldest = mQueue.oldest();
        if (!oldest) {
            mDeadlines.wait(lock);
            continue;
        }
        const auto now = Queue::Clock::now();
        if (*oldest + mLongestWait > now) {
            mDeadlines.wait_until(lock, *oldest + mLongestWait);
            continue;
        }
        std::vector<Queue::Job> late = lateAt(now);
        lock.unlock();
        for (Queue::Job& job : late) job.item.refuse(Refusal::TooLate);
        lock.lock();
    }
}

void FairWorkerPool::work(std::size_t worker) {
    for (;;) {
        std::vector<Queue::Job> late;
        std::optional<Queue::Begun> next;
        Run own;
        {
            std::unique_lock lock(mMutex);
            for (;;) {
                if (!mOwn.empty()) {
                    own = std::move(mOwn.front());
                    mOwn.pop_front();
                    break;
                }
                const auto now = Queue::Clock::now();
                // One past its deadline is refused by whichever thread sees it first.
                late = lateAt(now);
                // While stopping, what waits runs whatever the shares.
                next = mQueue.pop(now, mStopping ? Queue::Holding::Anyway : Queue::Holding::WithinShares);
                if (next || !late.empty()) break;
                if (mQueue.empty() && mStopping) return;
                // Jobs that may not begin yet are looked at again when a hold of their client's
                // ends or the others have been quiet long enough, or when a job ends or comes.
                if (mQueue.empty() || mQueue.retryAt() == Queue::Clock::time_point::max()) mReady.wait(lock);
                else mReady.wait_until(lock, mQueue.retryAt());
            }
            if (next && mLogTurnsAs) note(next->job.client, "takes worker " + std::to_string(worker));
            // One more may begin beside it: the next idle worker looks, and wakes another in turn
            // if it finds one (each end or post wakes one worker, not every idle one).
            if (next && !mQueue.empty()) mReady.notify_one();
        }
        for (Queue::Job& job : late) job.item.refuse(Refusal::TooLate);
        if (own) {
            own(worker);
            continue;
        }
        if (!next) continue;
        const auto began = Queue::Clock::now();
        tJobBegan = began;
        next->job.item.run(worker);
        tJobBegan.reset();
        const auto ended = Queue::Clock::now();
        {
            std::lock_guard lock(mMutex);
            const bool holds = mQueue.done(*next, ended - began, ended);
            if (mLogTurnsAs)
                note(next->job.client, std::string("ends on worker ").append(std::to_string(worker)).append(
                                           holds ? ", holding it a while" : ""));
        }
        // Its client may run another now, or another client's job may begin: this worker looks
        // first, and wakes another if what it takes leaves more waiting.
    }
}

}  // namespace cloudbridge::service
