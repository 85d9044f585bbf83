/*
 * Runs posted tasks one at a time on a single thread that starts with the first post. One mutex
 * guards the task list and both flags, and one condition variable serves the worker, which waits
 * for work, and `waitUntilIdle`, which waits for its end.
 */
#include "tabs/NotificationRefreshQueue.h"

#include "common/lang/Log.h"

#include <exception>
#include <string>

namespace app {

NotificationRefreshQueue::~NotificationRefreshQueue() {
    {
        std::scoped_lock lock(mLock);
        mStopping = true;
        mTasks.clear();
    }
    // The worker may be asleep in `run`; without this wake-up the join would never return.
    mChanged.notify_all();
    if (mWorker.joinable()) mWorker.join();
}

NotificationRefreshQueue& NotificationRefreshQueue::shared() {
    static NotificationRefreshQueue queue;
    return queue;
}

void NotificationRefreshQueue::post(std::function<void()> task) {
    if (!task) return;
    {
        std::scoped_lock lock(mLock);
        if (mStopping) return;
        mTasks.push_back(std::move(task));
        // The worker starts with the first task, so a process that never refreshes has none.
        if (!mWorker.joinable()) mWorker = std::thread([this] { run(); });
    }
    mChanged.notify_all();
}

void NotificationRefreshQueue::waitUntilIdle() {
    std::unique_lock lock(mLock);
    // The running task has already left the list, so an empty list alone does not mean idle.
    mChanged.wait(lock, [this] { return (mTasks.empty() && !mRunning) || mStopping; });
}

void NotificationRefreshQueue::run() {
    std::unique_lock lock(mLock);
    while (true) {
        mChanged.wait(lock, [this] { return !mTasks.empty() || mStopping; });
        if (mStopping) return;
        auto task = std::move(mTasks.front());
        mTasks.pop_front();
        mRunning = true;
        // The lock is released during the task, so others can post meanwhile, and so can the task
        // itself.
        lock.unlock();
        try {
            task();
        } catch (const std::exception& error) {
            KAV_LOG_ERROR(std::string("NotificationRefreshQueue: a refresh failed: ") + error.what());
        }
        lock.lock();
        mRunning = false;
        mChanged.notify_all();
    }
}

}  // namespace app
