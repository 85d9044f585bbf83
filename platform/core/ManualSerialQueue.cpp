/*
 * Forwards to the virtual-clock queue and counts in mRunning how deep its tasks are nested, which
 * is what isCurrent() reads.
 */
#include "platform/core/ManualSerialQueue.h"

namespace platform {

void ManualSerialQueue::sync(Task task) {
    runPending();
    // A count, not a flag: after a nested sync it falls from 2 to 1, so the outer task still reads
    // as current.
    ++mRunning;
    task();
    --mRunning;
}

std::size_t ManualSerialQueue::runPending() {
    ++mRunning;
    const std::size_t ran = mQueue.runPending();
    --mRunning;
    return ran;
}

std::size_t ManualSerialQueue::advance(std::chrono::milliseconds by) {
    ++mRunning;
    const std::size_t ran = mQueue.advance(by);
    --mRunning;
    return ran;
}

}  // namespace platform
