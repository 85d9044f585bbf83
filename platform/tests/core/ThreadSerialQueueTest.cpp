// Serial queues on threads of their own: order, delays and their cancelling, sync, and what
// happens to pending work when the queue goes.
#include "platform/core/ManualSerialQueue.h"
#include "platform/core/ThreadSerialQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

using namespace std::chrono_literals;
using platform::ThreadSerialQueue;

TEST(ThreadSerialQueueTest, RunsTasksOneAtATimeInOrderOffTheCallersThread) {
    ThreadSerialQueue queue("test.order");
    std::string ran;
    // Counts tasks inside their body at the same moment. The 1 ms sleep widens the window in which
    // a second one would be noticed.
    std::atomic<int> running{0};
    bool overlapped = false;
    bool onOtherThread = true;
    for (char c : std::string("abcdef")) {
        queue.async([&, c] {
            overlapped = overlapped || ++running > 1;
            onOtherThread = onOtherThread && queue.isCurrent();
            std::this_thread::sleep_for(1ms);
            ran += c;
            --running;
        });
    }
    // Serves as a barrier: it returns after the six tasks queued before it, so the plain variables
    // can be read here without a lock.
    queue.sync([] {});
    EXPECT_EQ(ran, "abcdef");
    EXPECT_FALSE(overlapped);
    EXPECT_TRUE(onOtherThread);
    EXPECT_FALSE(queue.isCurrent());
}

TEST(ThreadSerialQueueTest, DelayedTasksRunInDueOrderUnlessCancelled) {
    ThreadSerialQueue queue("test.delay");
    std::mutex mutex;
    std::string ran;
    auto record = [&](char c) {
        return [&, c] {
            std::lock_guard lock(mutex);
            ran += c;
        };
    };
    // Posted out of due order on purpose: a is due at once, b after 20 ms and c after 60 ms, so
    // the result follows due times rather than posting order.
    queue.asyncAfter(60ms, record('c'));
    const auto cancelled = queue.asyncAfter(30ms, record('x'));
    queue.asyncAfter(20ms, record('b'));
    queue.async(record('a'));
    EXPECT_TRUE(queue.cancel(cancelled));
    EXPECT_FALSE(queue.cancel(cancelled)) << "only once";
    std::promise<void> last;
    // Due after the other tasks on the same serial queue, so once it has run the string is
    // complete.
    queue.asyncAfter(100ms, [&] { last.set_value(); });
    ASSERT_EQ(last.get_future().wait_for(5s), std::future_status::ready);
    std::lock_guard lock(mutex);
    EXPECT_EQ(ran, "abc");
}

TEST(ThreadSerialQueueTest, SyncFromItsOwnTaskRunsAtOnce) {
    ThreadSerialQueue queue("test.sync");
    std::string ran;
    queue.sync([&] {
        // The queue's thread is busy with the outer task, so queueing the inner one and waiting
        // would never end. It runs in place, before "outer" is appended.
        queue.sync([&] { ran += "inner "; });
        ran += "outer";
    });
    EXPECT_EQ(ran, "inner outer");
}

TEST(ThreadSerialQueueTest, ClosingDropsDelayedTasksAndRunsOrDropsTheRest) {
    for (bool drain : {false, true}) {
        // Lives outside the inner block because tasks may still add to it while the queue is being
        // destroyed at the block's end.
        std::atomic<int> ran{0};
        {
            ThreadSerialQueue queue("test.close", ThreadSerialQueue::Priority::Background, drain);
            auto release = std::make_shared<std::promise<void>>();
            std::shared_future<void> released = release->get_future().share();
            // Holds the queue's thread, so the three counting tasks are still pending when
            // destruction begins.
            queue.async([released] { released.wait(); });
            for (int i = 0; i < 3; ++i) queue.async([&] { ++ran; });
            // Adds 100 so that a delayed task run by mistake could not be confused with the three
            // counting ones.
            queue.asyncAfter(1h, [&] { ran += 100; });
            // Lets the first task end once the queue is closing.
            std::thread opener([release] {
                std::this_thread::sleep_for(20ms);
                release->set_value();
            });
            opener.detach();
        }
        // With drain the three pending tasks run, giving 3; without it they are dropped, giving 0.
        EXPECT_EQ(ran, drain ? 3 : 0) << drain;
    }
}

TEST(ManualSerialQueueTest, RunsOnlyWhenToldOnAVirtualClock) {
    platform::ManualSerialQueue queue;
    std::string ran;
    queue.asyncAfter(1000ms, [&] { ran += "late "; });
    queue.async([&] { ran += queue.isCurrent() ? "now " : "outside "; });
    EXPECT_EQ(ran, "");
    queue.sync([&] { ran += "sync "; });
    EXPECT_EQ(ran, "now sync ") << "sync runs what is pending first";
    // One millisecond short of the due time; the next step reaches 999 + 1 = 1000 and runs the
    // task.
    queue.advance(999ms);
    EXPECT_EQ(ran, "now sync ");
    queue.advance(1ms);
    EXPECT_EQ(ran, "now sync late ");
    EXPECT_FALSE(queue.isCurrent());
}
