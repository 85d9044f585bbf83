/*
 * Posted tasks go through one queue to a single thread, which the first post starts. Stopping lets
 * that thread empty the queue before it ends, and the mutex guards the queue and both flags but is
 * free while a task runs.
 */
#include "cloudbridge/client/SerialWorker.h"

#include "common/lang/Log.h"

#include <exception>

namespace cloudbridge {

SerialWorker::~SerialWorker() { stop(); }

void SerialWorker::stop() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
        // Without a thread nothing was posted: none will run.
        if (!mThread.joinable()) mEnded = true;
    }
    mWake.notify_all();
    if (mThread.joinable()) mThread.join();
}

void SerialWorker::post(std::function<void()> task) {
    std::lock_guard lock(mMutex);
    // Tests for the ended thread, not for stopping: tasks posted while the queue is being emptied
    // are still taken and run.
    if (mEnded) {
        KAV_LOG_WARNING("a cloud task posted after the worker stopped is dropped");
        return;
    }
    mTasks.push_back(std::move(task));
    if (!mThread.joinable()) mThread = std::thread([this] { run(); });
    mWake.notify_one();
}

bool SerialWorker::onWorkerThread() {
    std::lock_guard lock(mMutex);
    return mThread.joinable() && mThread.get_id() == std::this_thread::get_id();
}

void SerialWorker::run() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mMutex);
            mWake.wait(lock, [this] { return mStopping || !mTasks.empty(); });
            // An empty queue here can only mean stopping, as the wait ends on nothing else; tasks
            // left over go first.
            if (mTasks.empty()) {  // stopping, all done
                mEnded = true;
                return;
            }
            task = std::move(mTasks.front());
            mTasks.pop_front();
        }
        // Outside the lock, so the task itself may call post() or onWorkerThread() without a
        // deadlock.
        runGuarded(task);
    }
}

void SerialWorker::runGuarded(const std::function<void()>& task) noexcept {
    try {
        task();
    } catch (const std::exception& fault) {
        KAV_LOG_ERROR(std::string("a cloud task failed: ") + fault.what());
    } catch (...) {
        KAV_LOG_ERROR("a cloud task failed");
    }
}

}  // namespace cloudbridge
