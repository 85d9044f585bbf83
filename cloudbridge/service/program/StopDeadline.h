#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace cloudbridge::service {

/// The bound of a serving process's stop: while it exists, a thread of its own ends the process
/// (status 0, saying so on standard error) once the deadline passes, so that nothing the stop
/// waits for (a statement under way, a relay to the store, a job that still runs) keeps the
/// process past it. Its end, in time, lets the stop finish as it would.
class StopDeadline {
public:
    explicit StopDeadline(std::chrono::milliseconds within);
    ~StopDeadline();
    StopDeadline(const StopDeadline&) = delete;
    StopDeadline& operator=(const StopDeadline&) = delete;

private:
    std::mutex mMutex;
    std::condition_variable mDone;
    bool mEnded = false;
    std::thread mThread;
};

}  // namespace cloudbridge::service
