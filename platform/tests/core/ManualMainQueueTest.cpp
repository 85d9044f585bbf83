/*
 * Exercises a main queue that is driven by hand: posted work stays queued until the test calls
 * runPending, advance or waitAndRun, and delays are measured on a virtual clock that advance
 * moves. Tasks here post and cancel through the same queue while it is running them, so its state
 * has to stay consistent across re-entry. Other threads may post, but the tasks run on the thread
 * that drives the queue. The last test covers the process-wide queue pointer, which has to be
 * reset before the local queue it refers to is destroyed.
 */
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::ManualMainQueue;

TEST(ManualMainQueueTest, RunsPostsInOrderIncludingThosePostedByTasks) {
    ManualMainQueue queue;
    std::string ran;
    queue.post([&] {
        ran += "a";
        queue.post([&] { ran += "c"; });
    });
    queue.post([&] { ran += "b"; });
    EXPECT_EQ(ran, "");  // nothing runs until told
    // The count includes work added during the run: the queue goes from a, b to a, b, c while the
    // first task executes, giving 3.
    EXPECT_EQ(queue.runPending(), 3u);
    EXPECT_EQ(ran, "abc");
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(ManualMainQueueTest, VirtualClockRunsDueTasksInTimeOrder) {
    ManualMainQueue queue;
    std::vector<std::pair<std::string, long>> ran;
    // The name is copied into the returned task because the parameter is gone by the time the task
    // runs. The clock is read inside the task, so the recorded number is the virtual time at
    // execution.
    auto record = [&](std::string name) { return [&, name] { ran.emplace_back(name, static_cast<long>(queue.now().count())); }; };
    queue.postDelayed(30ms, record("late"));
    queue.postDelayed(10ms, record("early"));
    queue.postDelayed(10ms, record("early-second"));  // same due time: posting order
    queue.postDelayed(50ms, record("beyond"));

    EXPECT_EQ(queue.runPending(), 0u);  // nothing due at time 0
    // During a task the clock shows that task's due time, not the target of the advance, hence 10,
    // 10 and 30 below. It reaches 40 when advance returns.
    EXPECT_EQ(queue.advance(40ms), 3u);
    const std::vector<std::pair<std::string, long>> expected{{"early", 10}, {"early-second", 10}, {"late", 30}};
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(queue.now(), 40ms);
    EXPECT_EQ(queue.pendingCount(), 1u);
    // The end of the step is inclusive: 40 + 10 = 50 runs the task due at exactly 50.
    EXPECT_EQ(queue.advance(10ms), 1u);
    EXPECT_EQ(ran.back(), (std::pair<std::string, long>{"beyond", 50}));
}

TEST(ManualMainQueueTest, DelayedTaskPostedWhileAdvancingRunsWhenItFallsDue) {
    ManualMainQueue queue;
    std::vector<long> ranAt;
    queue.postDelayed(10ms, [&] {
        ranAt.push_back(static_cast<long>(queue.now().count()));
        // The new delay counts from the running task's time, so it falls due at 10 + 15 = 25.
        // Counting from the target of 100 would put it at 115, outside this advance.
        queue.postDelayed(15ms, [&] { ranAt.push_back(static_cast<long>(queue.now().count())); });
    });
    queue.advance(100ms);
    EXPECT_EQ(ranAt, (std::vector<long>{10, 25}));
}

TEST(ManualMainQueueTest, CancelStopsADelayedTaskOnlyOnce) {
    ManualMainQueue queue;
    bool ran = false;
    const auto id = queue.postDelayed(5ms, [&] { ran = true; });
    // A real task gets a nonzero id, which leaves 0 usable as a "no task yet" value.
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(queue.cancel(id));
    EXPECT_FALSE(queue.cancel(id));
    EXPECT_FALSE(queue.cancel(9999));
    queue.advance(10ms);
    EXPECT_FALSE(ran);

    const auto ranId = queue.postDelayed(1ms, [] {});
    queue.advance(1ms);
    EXPECT_FALSE(queue.cancel(ranId));  // already ran
}

TEST(ManualMainQueueTest, ATaskMayCancelALaterOne) {
    ManualMainQueue queue;
    bool laterRan = false;
    // Captured by reference because the id is assigned after the first task is posted; a copy
    // would still hold 0 when that task runs.
    platform::MainQueue::TaskId later = 0;
    queue.postDelayed(1ms, [&] { EXPECT_TRUE(queue.cancel(later)); });
    later = queue.postDelayed(2ms, [&] { laterRan = true; });
    queue.advance(5ms);
    EXPECT_FALSE(laterRan);
}

TEST(ManualMainQueueTest, PostsFromOtherThreadsRunInOrderOnTheMainThread) {
    ManualMainQueue queue;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            EXPECT_FALSE(queue.isMainThread());
            for (int i = 0; i < kPerThread; ++i) {
                queue.post([&, t, i] {
                    if (!queue.isMainThread()) ++offMain;
                    // No lock is needed: these pushes happen while this thread drives the queue,
                    // and the posting threads never touch the lists.
                    seen[t].push_back(i);
                });
            }
        });
    }
    std::size_t ran = 0;
    while (ran < static_cast<std::size_t>(kThreads * kPerThread)) {
        ASSERT_TRUE(queue.waitAndRun(5s)) << "posts from other threads did not arrive";
        // Recounted from zero in each round, since one wait may run any number of the 800 tasks.
        ran = 0;
        for (const auto& list : seen) ran += list.size();
    }
    for (auto& thread : threads) thread.join();
    queue.runPending();
    EXPECT_EQ(offMain.load(), 0);
    // Order is promised per posting thread, not between threads, so each list is checked by itself
    // for 0 to 199.
    for (const auto& list : seen) {
        ASSERT_EQ(list.size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)], i);
    }
}

TEST(ManualMainQueueTest, WaitAndRunGivesUpWhenNothingArrives) {
    ManualMainQueue queue;
    EXPECT_FALSE(queue.waitAndRun(20ms));
    queue.postDelayed(1h, [] {});
    EXPECT_FALSE(queue.waitAndRun(20ms));  // a task not yet due does not count
}

TEST(MainQueueTest, ProcessQueueCanBeReplacedAndRunOnMainThreadPostsFromOtherThreads) {
    ManualMainQueue queue;
    platform::setMainQueue(&queue);
    EXPECT_EQ(&platform::mainQueue(), &queue);

    bool ranAtOnce = false;
    platform::runOnMainThread([&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce);  // on the main thread: no posting

    std::atomic<bool> ranFromThread{false};
    // Joining first makes sure the post has been made before the flag is checked, so a false flag
    // means queued, not late.
    std::thread([&] { platform::runOnMainThread([&] { ranFromThread = true; }); }).join();
    EXPECT_FALSE(ranFromThread.load());  // posted, not run on the other thread
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_TRUE(ranFromThread.load());

    // The installed queue is a local object; leaving it installed would leave the process with a
    // dangling pointer.
    platform::setMainQueue(nullptr);
    EXPECT_NE(&platform::mainQueue(), &queue);
    EXPECT_TRUE(platform::mainQueue().isMainThread());  // the stand-in belongs to the main thread
}
