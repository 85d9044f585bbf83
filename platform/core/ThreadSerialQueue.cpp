/*
 * Runs tasks on one worker thread that the constructor starts and the destructor joins. Callers
 * put work in mReady or mDelayed under mMutex and signal mWake; the worker loops in run(), where
 * takeNext() sleeps until something is due and hands over one task at a time.
 */
#include "platform/core/ThreadSerialQueue.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <future>

namespace platform {

ThreadSerialQueue::ThreadSerialQueue(std::string label, Priority priority, bool drainOnClose)
    : mLabel(std::move(label)), mDrainOnClose(drainOnClose), mThread([this, priority] { run(priority); }) {}

ThreadSerialQueue::~ThreadSerialQueue() {
    {
        std::lock_guard lock(mMutex);
        mClosing = true;
        // Delayed tasks are dropped even when draining; only those already in mReady may still
        // run.
        mDelayed.clear();
        if (!mDrainOnClose) mReady.clear();
    }
    mWake.notify_all();
    mThread.join();
}

void ThreadSerialQueue::async(Task task) { enqueue(std::move(task)); }

bool ThreadSerialQueue::enqueue(Task task) {
    {
        std::lock_guard lock(mMutex);
        if (mClosing && !mDrainOnClose) return false;
        mReady.push_back(std::move(task));
    }
    mWake.notify_all();
    return true;
}

void ThreadSerialQueue::sync(Task task) {
    // From a task of this queue, waiting for the queue would wait for itself.
    if (isCurrent()) {
        task();
        return;
    }
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    if (!enqueue([&task, &done] {
            task();
            done.set_value();
        })) {
        // The closing queue refused the task, so nothing would ever fulfil the promise and waiting
        // would hang.
        return;
    }
    finished.wait();
}

SerialQueue::TaskId ThreadSerialQueue::asyncAfter(std::chrono::milliseconds delay, Task task) {
    TaskId id;
    {
        std::lock_guard lock(mMutex);
        id = ++mLastId;
        // The id is still handed out, but the task is dropped and cancel() answers false for it.
        if (mClosing) return id;
        // A negative delay counts as zero: -5 ms is due now.
        mDelayed.add(id, Clock::now() + std::max(delay, std::chrono::milliseconds(0)), std::move(task));
    }
    mWake.notify_all();
    return id;
}

bool ThreadSerialQueue::cancel(TaskId id) {
    std::lock_guard lock(mMutex);
    return mDelayed.cancel(id);
}

bool ThreadSerialQueue::isCurrent() const { return std::this_thread::get_id() == mThread.get_id(); }

// Waits for the next task: queued ones first, then the earliest delayed one once it is due.
// False when the queue closes with nothing left to run.
bool ThreadSerialQueue::takeNext(std::unique_lock<std::mutex>& lock, Task& task) {
    for (;;) {
        if (!mReady.empty()) {
            task = std::move(mReady.front());
            mReady.pop_front();
            return true;
        }
        // Tested after mReady, so a draining queue empties it before the worker ends.
        if (mClosing) return false;
        const auto due = mDelayed.firstDue();
        if (!due) {
            mWake.wait(lock);
        } else if (*due > Clock::now()) {
            // May wake early for a new task or closing; the loop then looks at everything again.
            mWake.wait_until(lock, *due);
        } else {
            task = mDelayed.takeFirst();
            return true;
        }
    }
}

void ThreadSerialQueue::run(Priority priority) {
    // Thread names are at most 15 bytes.
    pthread_setname_np(pthread_self(), mLabel.substr(0, 15).c_str());
    // On Linux a thread id here lowers the priority of this thread alone.
    if (priority == Priority::Background) setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    std::unique_lock lock(mMutex);
    Task task;
    while (takeNext(lock, task)) {
        // Unlocked while the task runs, so it can queue or cancel work itself.
        lock.unlock();
        task();
        // Destroys the captures before locking again, since their destructors may call this queue.
        task = nullptr;
        lock.lock();
    }
}

}  // namespace platform
