#include "platform/core/GLibMainQueue.h"

#include <glib.h>

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace platform {

// Shared with the GLib sources, which may outlive the queue object by one dispatch.
// Plain posts go into one FIFO drained by a single idle source, so they run in posting order
// whatever thread posted them; delayed tasks are GLib timeouts, cancelled by destroying the
// source.
struct GLibMainQueue::State {
    struct Delayed {
        GSource* source;
        Task task;
    };

    std::mutex mutex;
    std::thread::id mainThread = std::this_thread::get_id();
    bool alive = true;
    std::deque<Task> ready;
    GSource* drainSource = nullptr;
    TaskId lastId = 0;
    std::map<TaskId, Delayed> delayed;
};

// What a GLib source's callback holds: the state, and for a timeout the task's id. GLib hands
// it to the main thread through its own locks, which thread checkers do not see; the atomic
// makes that hand-over explicit.
struct GLibMainQueue::SourceData {
    SourceData(std::shared_ptr<State> s, TaskId i) : state(std::move(s)), id(i) {
        published.store(true, std::memory_order_release);
    }
    const SourceData& received() const {
        published.load(std::memory_order_acquire);
        return *this;
    }

    std::shared_ptr<State> state;
    TaskId id = 0;
    std::atomic<bool> published{false};
};

GLibMainQueue::GLibMainQueue() : mState(std::make_shared<State>()) {}

GLibMainQueue::~GLibMainQueue() {
    std::deque<Task> dropped;
    std::map<TaskId, State::Delayed> droppedDelayed;
    std::lock_guard lock(mState->mutex);
    mState->alive = false;
    dropped.swap(mState->ready);
    droppedDelayed.swap(mState->delayed);
    if (mState->drainSource) {
        g_source_destroy(mState->drainSource);
        g_source_unref(mState->drainSource);
        mState->drainSource = nullptr;
    }
    for (auto& [id, delayed] : droppedDelayed) {
        g_source_destroy(delayed.source);
        g_source_unref(delayed.source);
    }
}

void GLibMainQueue::post(Task task) {
    std::lock_guard lock(mState->mutex);
    if (!mState->alive) return;
    mState->ready.push_back(std::move(task));
    if (mState->drainSource) return;
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    auto drain = [](gpointer data) -> gboolean {
        const auto& state = static_cast<SourceData*>(data)->received().state;
        std::deque<Task> batch;
        {
            std::lock_guard lock(state->mutex);
            if (state->drainSource) {
                g_source_unref(state->drainSource);
                state->drainSource = nullptr;
            }
            if (!state->alive) return G_SOURCE_REMOVE;
            batch.swap(state->ready);
        }
        for (auto& task : batch) {
            if (task) task();
        }
        return G_SOURCE_REMOVE;
    };
    g_source_set_callback(source, drain, new SourceData{mState, 0},
                          [](gpointer data) { delete static_cast<SourceData*>(data); });
    mState->drainSource = source;  // keeps the reference g_idle_source_new gave
    g_source_attach(source, nullptr);
}

MainQueue::TaskId GLibMainQueue::postDelayed(std::chrono::milliseconds delay, Task task) {
    std::lock_guard lock(mState->mutex);
    const TaskId id = ++mState->lastId;
    if (!mState->alive) return id;
    const auto ms = static_cast<guint>(std::max<std::int64_t>(0, delay.count()));
    GSource* source = g_timeout_source_new(ms);
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    auto fire = [](gpointer data) -> gboolean {
        const auto* timer = &static_cast<SourceData*>(data)->received();
        Task task;
        {
            std::lock_guard lock(timer->state->mutex);
            auto found = timer->state->delayed.find(timer->id);
            if (found == timer->state->delayed.end()) return G_SOURCE_REMOVE;  // cancelled
            task = std::move(found->second.task);
            g_source_unref(found->second.source);
            timer->state->delayed.erase(found);
        }
        if (task) task();
        return G_SOURCE_REMOVE;
    };
    g_source_set_callback(source, fire, new SourceData{mState, id},
                          [](gpointer data) { delete static_cast<SourceData*>(data); });
    mState->delayed.emplace(id, State::Delayed{source, std::move(task)});
    g_source_attach(source, nullptr);
    return id;
}

bool GLibMainQueue::cancel(TaskId id) {
    Task dropped;  // destroyed outside the lock: its captures may post again
    std::lock_guard lock(mState->mutex);
    auto found = mState->delayed.find(id);
    if (found == mState->delayed.end()) return false;
    g_source_destroy(found->second.source);
    g_source_unref(found->second.source);
    dropped = std::move(found->second.task);
    mState->delayed.erase(found);
    return true;
}

bool GLibMainQueue::isMainThread() const { return std::this_thread::get_id() == mState->mainThread; }

}  // namespace platform
