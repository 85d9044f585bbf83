#pragma once

#include "platform/core/DelayedTasks.h"
#include "platform/core/MainQueue.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace platform {

/// A main queue that runs only when told to, with a virtual clock: tests post, advance the
/// clock and run what has fallen due, all on the test's thread. Posting is thread-safe, so
/// tests of background work see exactly what reached the main thread.
class ManualMainQueue : public MainQueue {
public:
    /// The thread that creates the queue is its main thread.
    ManualMainQueue();

    void post(Task task) override;
    TaskId postDelayed(std::chrono::milliseconds delay, Task task) override;
    bool cancel(TaskId id) override;
    bool isMainThread() const override;

    /// Runs the posted tasks and the delayed ones due at the current virtual time, including
    /// those they post, until none is left; answers how many ran.
    std::size_t runPending();
    /// Moves the virtual clock forward, running due tasks in time order as it passes them.
    std::size_t advance(std::chrono::milliseconds by);
    std::chrono::milliseconds now() const;
    /// Waits (real time, bounded) until a task has been posted from another thread, then
    /// runs the pending ones; false when nothing arrived in time.
    bool waitAndRun(std::chrono::milliseconds timeout);
    std::size_t pendingCount() const;

private:
    bool takeNext(std::chrono::milliseconds upTo, Task& task);

    mutable std::mutex mMutex;
    std::condition_variable mPosted;
    std::thread::id mMainThread;
    std::chrono::milliseconds mNow{0};
    TaskId mLastId = 0;
    std::deque<Task> mReady;
    DelayedTasks<std::chrono::milliseconds> mDelayed;
};

}  // namespace platform
