/*
 * Gives a quiz its time from a steady clock, which a change of the device's time does not move,
 * and its delayed tasks from the main queue. Only differences between two times mean anything.
 */
#include "plans/MainQueueQuizClock.h"

#include "platform/core/MainQueue.h"

#include <utility>

namespace app {

MainQueueQuizClock::MainQueueQuizClock()
    : MainQueueQuizClock([] {
          return std::chrono::duration_cast<std::chrono::milliseconds>(
              std::chrono::steady_clock::now().time_since_epoch());
      }) {}

MainQueueQuizClock::MainQueueQuizClock(TimeSource timeSource) : mTimeSource(std::move(timeSource)) {}

std::chrono::milliseconds MainQueueQuizClock::now() const { return mTimeSource(); }

QuizClock::TaskId MainQueueQuizClock::runAfter(std::chrono::milliseconds delay, Task task) {
    // A delay already past, such as -50 ms, is posted as zero.
    return platform::mainQueue().postDelayed(delay < std::chrono::milliseconds{0} ? std::chrono::milliseconds{0} : delay,
                                             std::move(task));
}

void MainQueueQuizClock::cancel(TaskId id) { platform::mainQueue().cancel(id); }

}  // namespace app
