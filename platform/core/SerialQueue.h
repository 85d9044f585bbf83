#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

/// A serial queue of work off the main thread: tasks run one at a time in the order they were
/// queued; delayed tasks run once their delay has passed and can be cancelled before that.
/// Tasks still pending when the queue goes away never run. Thread-safe.
class SerialQueue {
public:
    using Task = std::function<void()>;
    /// Names a delayed task so that it can be cancelled; 0 is never a valid id.
    using TaskId = std::uint64_t;

    virtual ~SerialQueue() = default;

    /// Runs the task soon, after the tasks queued before it.
    virtual void async(Task task) = 0;
    /// Runs the task after the tasks queued before it and returns once it has run; called from
    /// a task of the same queue, it runs the task at once.
    virtual void sync(Task task) = 0;
    /// Runs the task once the delay has passed.
    virtual TaskId asyncAfter(std::chrono::milliseconds delay, Task task) = 0;
    /// Cancels a delayed task that has not started yet; false when it ran or was unknown.
    virtual bool cancel(TaskId id) = 0;
    /// True inside a task of this queue.
    virtual bool isCurrent() const = 0;
};

}  // namespace platform
