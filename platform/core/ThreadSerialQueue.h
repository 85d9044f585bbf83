#pragma once

#include "platform/core/DelayedTasks.h"
#include "platform/core/SerialQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

/// A serial queue on a thread of its own, named after the queue's label. A background queue's
/// thread runs at a lower scheduling priority. The destructor lets the running task end, runs
/// the tasks queued without delay when `drainOnClose` was asked for (dropping them otherwise),
/// drops the delayed ones and joins the thread.
class ThreadSerialQueue : public SerialQueue {
public:
    enum class Priority { Default, Background };

    explicit ThreadSerialQueue(std::string label, Priority priority = Priority::Default, bool drainOnClose = false);
    ~ThreadSerialQueue() override;
    ThreadSerialQueue(const ThreadSerialQueue&) = delete;
    ThreadSerialQueue& operator=(const ThreadSerialQueue&) = delete;

    void async(Task task) override;
    void sync(Task task) override;
    TaskId asyncAfter(std::chrono::milliseconds delay, Task task) override;
    bool cancel(TaskId id) override;
    bool isCurrent() const override;

    const std::string& label() const noexcept { return mLabel; }

private:
    using Clock = std::chrono::steady_clock;
    void run(Priority priority);
    bool enqueue(Task task);
    bool takeNext(std::unique_lock<std::mutex>& lock, Task& task);

    const std::string mLabel;
    const bool mDrainOnClose;
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    bool mClosing = false;
    TaskId mLastId = 0;
    std::deque<Task> mReady;
    DelayedTasks<Clock::time_point> mDelayed;
    std::thread mThread;
};

}  // namespace platform
