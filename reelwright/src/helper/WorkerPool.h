#pragma once

#include <cstddef>
#include <functional>

namespace reelwright::helper {

/// Runs a task per index on at most `workers` threads at once and returns when all have
/// ended. The first exception a task throws is thrown again afterwards; the tasks not yet
/// started then no longer start.
class WorkerPool {
public:
    /// The number of workers: the environment variable REELWRIGHT_WORKERS when it is a whole
    /// number from 1 up, else the processor count (at least 1).
    static std::size_t defaultSize();

    explicit WorkerPool(std::size_t workers);

    void runAll(std::size_t count, const std::function<void(std::size_t)>& task) const;

    std::size_t size() const noexcept { return mWorkers; }

private:
    std::size_t mWorkers;
};

} // namespace reelwright::helper
