#pragma once

#include "platform/core/ManualMainQueue.h"
#include "platform/core/SerialQueue.h"

namespace platform {

/// A serial queue for tests that runs only when told to, on the test's thread, with a virtual
/// clock (a ManualMainQueue underneath): sync runs what is pending and then its task at once.
class ManualSerialQueue : public SerialQueue {
public:
    void async(Task task) override { mQueue.post(std::move(task)); }
    void sync(Task task) override;
    TaskId asyncAfter(std::chrono::milliseconds delay, Task task) override {
        return mQueue.postDelayed(delay, std::move(task));
    }
    bool cancel(TaskId id) override { return mQueue.cancel(id); }
    bool isCurrent() const override { return mRunning > 0; }

    /// Runs what is due now, including what those tasks queue; how many ran.
    std::size_t runPending();
    /// Moves the virtual clock forward, running due tasks in time order.
    std::size_t advance(std::chrono::milliseconds by);
    std::chrono::milliseconds now() const { return mQueue.now(); }
    std::size_t pendingCount() const { return mQueue.pendingCount(); }

private:
    ManualMainQueue mQueue;
    int mRunning = 0;
};

}  // namespace platform
