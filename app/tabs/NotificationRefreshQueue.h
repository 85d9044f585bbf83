#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace app {

/// One background worker for the refreshes of the scheduled notification lists: every chapter
/// pager queues its hourly refresh here, so that refreshes run one after another, never at
/// once, in the order queued. Posting never waits for the work. The worker ends, after the
/// task it is running, when the queue is destroyed; tasks still queued then are dropped.
class NotificationRefreshQueue {
public:
    NotificationRefreshQueue() = default;
    ~NotificationRefreshQueue();
    NotificationRefreshQueue(const NotificationRefreshQueue&) = delete;
    NotificationRefreshQueue& operator=(const NotificationRefreshQueue&) = delete;

    /// The queue of the process.
    static NotificationRefreshQueue& shared();

    void post(std::function<void()> task);
    /// Waits until every task queued so far has run; for tests and the end of the process.
    void waitUntilIdle();

private:
    void run();

    std::mutex mLock;
    std::condition_variable mChanged;
    std::deque<std::function<void()>> mTasks;
    std::thread mWorker;
    bool mRunning = false;
    bool mStopping = false;
};

}  // namespace app
