/*
 * Runs queued tasks by hand on a virtual clock that waiting does not move. Posted and delayed
 * tasks are held apart under one mutex; runPending() and advance() drain both through takeNext(),
 * and waitAndRun() first blocks until something is due or its timeout passes.
 */
#include "platform/core/ManualMainQueue.h"

namespace platform {

ManualMainQueue::ManualMainQueue() : mMainThread(std::this_thread::get_id()) {}

void ManualMainQueue::post(Task task) {
    {
        std::lock_guard lock(mMutex);
        mReady.push_back(std::move(task));
    }
    mPosted.notify_all();
}

MainQueue::TaskId ManualMainQueue::postDelayed(std::chrono::milliseconds delay, Task task) {
    TaskId id;
    {
        std::lock_guard lock(mMutex);
        id = ++mLastId;
        mDelayed.add(id, mNow + std::max(delay, std::chrono::milliseconds(0)), std::move(task));
    }
    mPosted.notify_all();
    return id;
}

bool ManualMainQueue::cancel(TaskId id) {
    std::lock_guard lock(mMutex);
    return mDelayed.cancel(id);
}

bool ManualMainQueue::isMainThread() const { return std::this_thread::get_id() == mMainThread; }

// Takes the next task to run: plain posts first (they are due now), then the earliest delayed
// task due by `upTo`, moving the clock to its due time.
bool ManualMainQueue::takeNext(std::chrono::milliseconds upTo, Task& task) {
    std::lock_guard lock(mMutex);
    if (!mReady.empty()) {
        task = std::move(mReady.front());
        mReady.pop_front();
        return true;
    }
    const auto due = mDelayed.firstDue();
    if (!due || *due > upTo) return false;
    mNow = std::max(mNow, *due);
    task = mDelayed.takeFirst();
    return true;
}

std::size_t ManualMainQueue::runPending() {
    std::size_t ran = 0;
    Task task;
    // Tasks added by a running task are taken in the same call, so one that keeps reposting itself
    // keeps this loop going.
    while (takeNext(now(), task)) {
        // Run outside the lock: a task may post, cancel or run the queue's readers.
        Task running = std::move(task);
        task = nullptr;
        if (running) running();
        ++ran;
    }
    return ran;
}

std::size_t ManualMainQueue::advance(std::chrono::milliseconds by) {
    const auto target = now() + std::max(by, std::chrono::milliseconds(0));
    std::size_t ran = 0;
    Task task;
    // With the clock at 0, advancing by 100 ms runs a task due at 30; if that one asks for a delay
    // of 50, the new task is due at 80 and runs in this call too. The clock reads 30, then 80, and
    // ends at 100.
    while (takeNext(target, task)) {
        Task running = std::move(task);
        task = nullptr;
        if (running) running();
        ++ran;
    }
    {
        std::lock_guard lock(mMutex);
        mNow = std::max(mNow, target);
    }
    return ran;
}

std::chrono::milliseconds ManualMainQueue::now() const {
    std::lock_guard lock(mMutex);
    return mNow;
}

bool ManualMainQueue::waitAndRun(std::chrono::milliseconds timeout) {
    {
        std::unique_lock lock(mMutex);
        const bool arrived = mPosted.wait_for(lock, timeout, [this] {
            // The timeout is real time but due times are virtual: a task still 50 ms ahead of mNow
            // does not end the wait, however long it lasts.
            const auto due = mDelayed.firstDue();
            return !mReady.empty() || (due && *due <= mNow);
        });
        if (!arrived) return false;
    }
    runPending();
    return true;
}

std::size_t ManualMainQueue::pendingCount() const {
    std::lock_guard lock(mMutex);
    return mReady.size() + mDelayed.size();
}

}  // namespace platform
