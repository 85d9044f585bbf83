#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace platform {

/// The delayed tasks of a queue, by due time and then queuing order, each cancellable by its
/// id until it is taken. Not thread-safe: the queue's lock guards it.
template <typename TimePoint>
class DelayedTasks {
public:
    using Task = std::function<void()>;
    using TaskId = std::uint64_t;

    /// Keeps the task under the id (a new, rising one from the queue).
    void add(TaskId id, TimePoint due, Task task) {
        mTasks.emplace(Due{due, id}, std::move(task));
        mDueOf.emplace(id, due);
    }
    bool cancel(TaskId id) {
        auto found = mDueOf.find(id);
        if (found == mDueOf.end()) return false;
        mTasks.erase(Due{found->second, id});
        mDueOf.erase(found);
        return true;
    }
    /// The earliest due time; none when nothing waits.
    std::optional<TimePoint> firstDue() const {
        if (mTasks.empty()) return std::nullopt;
        return mTasks.begin()->first.first;
    }
    /// Removes and returns the earliest task (there must be one).
    Task takeFirst() {
        auto first = mTasks.begin();
        mDueOf.erase(first->first.second);
        Task task = std::move(first->second);
        mTasks.erase(first);
        return task;
    }
    void clear() {
        mTasks.clear();
        mDueOf.clear();
    }
    std::size_t size() const { return mTasks.size(); }

private:
    using Due = std::pair<TimePoint, TaskId>;
    std::map<Due, Task> mTasks;
    std::map<TaskId, TimePoint> mDueOf;
};

}  // namespace platform
