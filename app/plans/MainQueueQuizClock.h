#pragma once

#include "plans/QuizClock.h"

#include <functional>

namespace app {

/// The quiz runner's clock over the process's main queue (platform::mainQueue, which runs its
/// delayed tasks whatever the reader is doing, scrolling included) and a steady clock. A test
/// gives the time source of its virtual queue.
class MainQueueQuizClock : public QuizClock {
public:
    using TimeSource = std::function<std::chrono::milliseconds()>;

    /// Over std::chrono::steady_clock.
    MainQueueQuizClock();
    explicit MainQueueQuizClock(TimeSource timeSource);

    std::chrono::milliseconds now() const override;
    TaskId runAfter(std::chrono::milliseconds delay, Task task) override;
    void cancel(TaskId id) override;

private:
    TimeSource mTimeSource;
};

}  // namespace app
