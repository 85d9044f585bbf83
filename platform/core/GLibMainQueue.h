#pragma once

#include "platform/core/MainQueue.h"

#include <memory>

namespace platform {

/// The main queue of the running app: tasks run from the default GLib main context (the one
/// GTK's main loop iterates), delayed tasks as GLib timeouts.
class GLibMainQueue : public MainQueue {
public:
    /// The calling thread is the main thread (the one that runs the GLib main loop).
    GLibMainQueue();
    ~GLibMainQueue() override;

    void post(Task task) override;
    TaskId postDelayed(std::chrono::milliseconds delay, Task task) override;
    bool cancel(TaskId id) override;
    bool isMainThread() const override;

private:
    struct State;
    struct SourceData;
    std::shared_ptr<State> mState;
};

}  // namespace platform
