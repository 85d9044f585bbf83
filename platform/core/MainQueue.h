#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

/// The main thread's queue of work: screens, page loading, web views, annotation loading and
/// resource callbacks run on it. Other threads hand work to it with post(); nothing ever
/// blocks the main thread waiting for another thread or for a page script.
///
/// One queue serves the process (mainQueue()); the app installs the GLib one at start, tests
/// install a ManualMainQueue with a virtual clock and run it step by step.
class MainQueue {
public:
    using Task = std::function<void()>;
    /// Names a delayed task so that it can be cancelled; 0 is never a valid id.
    using TaskId = std::uint64_t;

    virtual ~MainQueue() = default;

    /// Runs the task on the main thread soon, after the tasks posted before it. Any thread.
    virtual void post(Task task) = 0;
    /// Runs the task on the main thread once the delay has passed. Any thread.
    virtual TaskId postDelayed(std::chrono::milliseconds delay, Task task) = 0;
    /// Cancels a delayed task that has not started yet; false when it ran or was unknown.
    virtual bool cancel(TaskId id) = 0;
    /// True on the thread that runs the queue's tasks.
    virtual bool isMainThread() const = 0;
};

/// The process-wide main queue. Until one is installed, a ManualMainQueue owned by the
/// process stands in (tests that never install one still work).
MainQueue& mainQueue();
/// Installs the process-wide main queue (at start-up, before other threads run); the caller
/// keeps it alive while it is installed. nullptr puts the stand-in back.
void setMainQueue(MainQueue* queue);

/// Runs the task at once when called on the main thread, else posts it.
void runOnMainThread(MainQueue::Task task);

}  // namespace platform
