#include "platform/core/GLibMainQueue.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::GLibMainQueue;

namespace {

// Iterates the default main context until the condition holds or the bound passes.
bool runLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        g_main_context_iteration(nullptr, FALSE);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Runs a GMainLoop for a fixed time, as the app's loop would.
void runLoopFor(std::chrono::milliseconds time) {
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_timeout_add(static_cast<guint>(time.count()), [](gpointer data) -> gboolean {
        g_main_loop_quit(static_cast<GMainLoop*>(data));
        return G_SOURCE_REMOVE;
    }, loop);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
}

}  // namespace

TEST(GLibMainQueueTest, PostFromTheMainThreadRunsLaterInOrder) {
    GLibMainQueue queue;
    std::string ran;
    queue.post([&] {
        ran += "a";
        queue.post([&] { ran += "c"; });
    });
    queue.post([&] { ran += "b"; });
    EXPECT_EQ(ran, "");  // never run inside post
    runLoopFor(50ms);
    EXPECT_EQ(ran, "abc");
}

TEST(GLibMainQueueTest, PostsFromOtherThreadsRunInOrderOnTheLoopThread) {
    GLibMainQueue queue;
    EXPECT_TRUE(queue.isMainThread());
    constexpr int kThreads = 4;
    constexpr int kPerThread = 100;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> total{0};
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            if (queue.isMainThread()) ++offMain;
            for (int i = 0; i < kPerThread; ++i) {
                queue.post([&, t, i] {
                    if (!queue.isMainThread()) ++offMain;
                    seen[t].push_back(i);
                    ++total;
                });
            }
        });
    }
    ASSERT_TRUE(runLoopUntil([&] { return total.load() == kThreads * kPerThread; }));
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(offMain.load(), 0);
    for (const auto& list : seen) {
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)], i);
    }
}

TEST(GLibMainQueueTest, DelayedTasksRunAfterTheirDelayAndCancelledOnesNever) {
    GLibMainQueue queue;
    std::string ran;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration firedAfter{};
    queue.postDelayed(40ms, [&] {
        ran += "late";
        firedAfter = std::chrono::steady_clock::now() - start;
    });
    queue.postDelayed(5ms, [&] { ran += "early,"; });
    const auto cancelled = queue.postDelayed(10ms, [&] { ran += "cancelled,"; });
    EXPECT_TRUE(queue.cancel(cancelled));
    EXPECT_FALSE(queue.cancel(cancelled));

    // Cancelled from another thread as well.
    const auto cancelledElsewhere = queue.postDelayed(10ms, [&] { ran += "cancelled-elsewhere,"; });
    bool cancelledThere = false;
    std::thread([&] { cancelledThere = queue.cancel(cancelledElsewhere); }).join();
    EXPECT_TRUE(cancelledThere);

    ASSERT_TRUE(runLoopUntil([&] { return ran.size() >= std::string("early,late").size(); }));
    runLoopFor(30ms);
    EXPECT_EQ(ran, "early,late");
    EXPECT_GE(firedAfter, 40ms);
}

TEST(GLibMainQueueTest, TasksLeftWhenTheQueueGoesAwayNeverRun) {
    bool ran = false;
    {
        GLibMainQueue queue;
        queue.post([&] { ran = true; });
        queue.postDelayed(1ms, [&] { ran = true; });
    }
    runLoopFor(20ms);
    EXPECT_FALSE(ran);
}
