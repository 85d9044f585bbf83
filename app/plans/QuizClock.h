#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace app {

/// What the quiz runner needs of time: a steady clock for the question timer and delayed calls
/// on the main thread (the timer's ticks, the pauses of the feedback). The app's clock is
/// MainQueueQuizClock; tests give one over a queue with a virtual clock.
class QuizClock {
public:
    using Task = std::function<void()>;
    /// Names a delayed call so that it can be cancelled; 0 is never a valid id.
    using TaskId = std::uint64_t;

    virtual ~QuizClock() = default;

    /// Time on a clock that never goes back (a change of the wall clock does not move it).
    virtual std::chrono::milliseconds now() const = 0;
    /// Runs the task on the main thread once the delay has passed.
    virtual TaskId runAfter(std::chrono::milliseconds delay, Task task) = 0;
    /// Cancels a delayed call that has not run yet; nothing for one that ran or an unknown id.
    virtual void cancel(TaskId id) = 0;
};

}  // namespace app
