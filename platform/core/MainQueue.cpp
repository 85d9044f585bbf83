#include "platform/core/MainQueue.h"

#include "platform/core/ManualMainQueue.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<MainQueue*> gInstalled{nullptr};

// The stand-in is made on first use; the static reference below makes that happen during
// static initialisation, so its main thread is the process's main thread. Never destroyed:
// other static objects may still cancel or post while the process exits.
ManualMainQueue& standIn() {
    static ManualMainQueue* queue = new ManualMainQueue;
    return *queue;
}

[[maybe_unused]] const MainQueue& gMadeAtStart = standIn();

}  // namespace

MainQueue& mainQueue() {
    MainQueue* installed = gInstalled.load(std::memory_order_acquire);
    return installed ? *installed : standIn();
}

void setMainQueue(MainQueue* queue) { gInstalled.store(queue, std::memory_order_release); }

void runOnMainThread(MainQueue::Task task) {
    MainQueue& queue = mainQueue();
    if (queue.isMainThread()) {
        task();
    } else {
        queue.post(std::move(task));
    }
}

}  // namespace platform
