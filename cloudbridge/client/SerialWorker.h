#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace cloudbridge {

/// One thread that runs posted tasks in the order posted: the cloud calls of a process go out
/// one after another, so writes and forwarded events reach the service in order. No exception
/// leaves the thread: a task that throws is logged and the next one runs (a task reports its
/// own failures to its caller; this only keeps one fault from ending the process).
class SerialWorker {
public:
    SerialWorker() = default;
    /// Stops it.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void post(std::function<void()> task);
    /// True on the worker's own thread (in one of its tasks).
    bool onWorkerThread();
    /// Runs every task posted, those that the tasks post meanwhile too, and ends the thread; a
    /// task posted after that is dropped (logged). Not on the worker's own thread.
    void stop();

private:
    void run();
    static void runGuarded(const std::function<void()>& task) noexcept;

    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<std::function<void()>> mTasks;
    bool mStopping = false;
    /// The thread has run its last task: nothing runs what is posted now.
    bool mEnded = false;
    std::thread mThread;
};

}  // namespace cloudbridge
