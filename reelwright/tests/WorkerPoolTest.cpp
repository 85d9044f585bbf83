#include "reelwright/src/helper/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace reelwright::helper {
namespace {

TEST(WorkerPoolTest, NeverMoreTasksAtOnceThanWorkers) {
    for (std::size_t workers : {1u, 2u, 3u}) {
        WorkerPool pool(workers);
        std::mutex mutex;
        std::condition_variable changed;
        int active = 0;
        int most = 0;
        int done = 0;
        pool.runAll(7, [&](std::size_t) {
            std::unique_lock lock(mutex);
            ++active;
            most = std::max(most, active);
            changed.notify_all();
            // Each task waits until the pool is full (or too few tasks are left to fill it), so
            // that an unbounded pool would show more than `workers` at once.
            changed.wait(lock, [&] {
                return active >= static_cast<int>(workers) || 7 - done <= active;
            });
            --active;
            ++done;
            changed.notify_all();
        });
        EXPECT_EQ(done, 7);
        EXPECT_EQ(most, static_cast<int>(workers));
    }
}

TEST(WorkerPoolTest, AfterAFailureNoTaskStarts) {
    // One worker runs the tasks in order: none starts after the one that failed.
    WorkerPool pool(1);
    std::atomic<int> ran{0};
    EXPECT_THROW(pool.runAll(50,
                             [&](std::size_t index) {
                                 ++ran;
                                 if (index == 3) {
                                     throw std::runtime_error("slide 3");
                                 }
                             }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 4);
}

TEST(WorkerPoolTest, FirstFailureIsThrownAfterAllRunningTasksEnd) {
    // Task 0 is still running when task 3 fails on the other worker: the failure comes only
    // once task 0 has ended.
    WorkerPool pool(2);
    std::mutex mutex;
    std::condition_variable changed;
    bool failing = false;
    std::atomic<bool> firstEnded{false};
    EXPECT_THROW(pool.runAll(50,
                             [&](std::size_t index) {
                                 if (index == 0) {
                                     std::unique_lock lock(mutex);
                                     changed.wait(lock, [&] { return failing; });
                                     firstEnded = true;
                                 } else if (index == 3) {
                                     {
                                         std::lock_guard lock(mutex);
                                         failing = true;
                                     }
                                     changed.notify_all();
                                     throw std::runtime_error("slide 3");
                                 }
                             }),
                 std::runtime_error);
    EXPECT_TRUE(firstEnded.load());
}

TEST(WorkerPoolTest, SizeFromTheEnvironment) {
    struct Case {
        const char* value;
        std::size_t expected; // 0: the processor count
    };
    for (const auto& c : {Case{"2", 2}, Case{"1", 1}, Case{"0", 0}, Case{"x", 0}, Case{"3x", 0}, Case{"", 0}}) {
        ::setenv("REELWRIGHT_WORKERS", c.value, 1);
        std::size_t size = WorkerPool::defaultSize();
        ::unsetenv("REELWRIGHT_WORKERS");
        EXPECT_EQ(size, c.expected ? c.expected : WorkerPool::defaultSize()) << c.value;
    }
}

} // namespace
} // namespace reelwright::helper
