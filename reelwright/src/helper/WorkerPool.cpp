/*
 * Hands out the indexes 0 to count - 1 through a shared atomic counter, so a free thread takes the
 * next one and slow tasks do not hold up the rest. The calling thread works too, and the first
 * exception is kept until all threads have ended.
 */
#include "reelwright/src/helper/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace reelwright::helper {

std::size_t WorkerPool::defaultSize() {
    if (const char* text = std::getenv("REELWRIGHT_WORKERS")) {
        char* end = nullptr;
        long value = std::strtol(text, &end, 10);
        // Trailing characters, or a value outside 1 to 1024, fall back to the processor count.
        if (end != text && *end == '\0' && value >= 1 && value <= 1024) {
            return static_cast<std::size_t>(value);
        }
    }
    // hardware_concurrency may return 0 when the count is unknown.
    return std::max(1u, std::thread::hardware_concurrency());
}

WorkerPool::WorkerPool(std::size_t workers) : mWorkers(std::max<std::size_t>(1, workers)) {}

void WorkerPool::runAll(std::size_t count, const std::function<void(std::size_t)>& task) const {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr first;
    std::mutex firstMutex;
    auto work = [&] {
        for (std::size_t index = next++; index < count && !failed; index = next++) {
            try {
                task(index);
            } catch (...) {
                std::lock_guard lock(firstMutex);
                if (!first) {
                    first = std::current_exception();
                }
                failed = true;
            }
        }
    };
    std::vector<std::thread> threads;
    std::size_t threadCount = std::min(mWorkers, count);
    // Starts at 1 because the caller is the first worker: 4 workers and 3 tasks make 2 new
    // threads.
    for (std::size_t i = 1; i < threadCount; ++i) {
        threads.emplace_back(work);
    }
    if (threadCount > 0) {
        work();
    }
    // Joining comes before the rethrow, since the threads use this function's local variables.
    for (auto& thread : threads) {
        thread.join();
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

} // namespace reelwright::helper
