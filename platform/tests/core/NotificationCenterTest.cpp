/*
 * Checks a notification center that calls the observers of a name on the posting thread before
 * post returns. Observers may add or remove observers from inside a call, and other threads may
 * post, add and remove at the same time. Removal is also a synchronisation point: it waits for a
 * call in progress on another thread, so whatever the observer captured can be released
 * afterwards.
 */
#include "platform/core/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::Notification;
using platform::NotificationCenter;
using platform::Value;
using platform::ValueDictionary;

TEST(NotificationCenterTest, DeliversSynchronouslyToObserversOfTheNameInInsertionOrder) {
    NotificationCenter center;
    std::vector<std::string> calls;
    center.addObserver(u"A", [&](const Notification&) { calls.push_back("first"); });
    center.addObserver(u"B", [&](const Notification&) { calls.push_back("other name"); });
    center.addObserver(u"A", [&](const Notification& n) {
        calls.push_back("second");
        // A failed ASSERT leaves just this callback, not the test; it still keeps the lines after
        // it from dereferencing a missing object or a null dictionary.
        ASSERT_TRUE(n.object.has_value());
        ASSERT_NE(n.object->dictionary(), nullptr);
        EXPECT_EQ(n.object->dictionary()->at(u"EventName"), Value(u"Pause"));
        EXPECT_TRUE(n.userInfo.empty());
    });
    center.post(u"A", Value(ValueDictionary{{u"EventName", Value(u"Pause")}}));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));  // done when post returns
    center.post(u"nobody");  // no observer: nothing happens
    EXPECT_EQ(calls.size(), 2u);
}

TEST(NotificationCenterTest, ObserverMayRemoveItselfOrALaterObserverWhileRunning) {
    NotificationCenter center;
    std::vector<std::string> calls;
    // Both tokens are captured by reference, as they get their values after the lambda that uses
    // them has been created.
    NotificationCenter::Token self = 0;
    NotificationCenter::Token later = 0;
    self = center.addObserver(u"N", [&](const Notification&) {
        calls.push_back("self");
        // Removal from within the observer's own call must not wait for that call to end, or it
        // would wait on itself. The first post yields self, last and the second just last: the
        // later observer is skipped even though the post had already begun when it was removed.
        center.removeObserver(self);
        center.removeObserver(later);
    });
    later = center.addObserver(u"N", [&](const Notification&) { calls.push_back("later"); });
    center.addObserver(u"N", [&](const Notification&) { calls.push_back("last"); });
    center.post(u"N");
    center.post(u"N");
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "last", "last"}));
    center.removeObserver(self);  // removing twice is harmless
}

TEST(NotificationCenterTest, ObserverAddedDuringAPostSeesOnlyLaterPosts) {
    NotificationCenter center;
    int lateCalls = 0;
    // Limits the test to one added observer, although the outer one runs in both posts.
    bool added = false;
    center.addObserver(u"N", [&](const Notification&) {
        if (!added) {
            added = true;
            center.addObserver(u"N", [&](const Notification&) { ++lateCalls; });
        }
    });
    center.post(u"N");
    EXPECT_EQ(lateCalls, 0);
    center.post(u"N");
    EXPECT_EQ(lateCalls, 1);
}

TEST(NotificationCenterTest, ConcurrentPostsAddsAndRemovesAreSafe) {
    NotificationCenter center;
    // Atomic because delivery happens on the posting threads, so this observer can run on several
    // of them at once.
    std::atomic<int> delivered{0};
    center.addObserver(u"N", [&](const Notification& n) {
        delivered += static_cast<int>(*n.object->integer());
    });
    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kPosts; ++i) {
                // Churn: observers come and go while others post.
                auto token = center.addObserver(u"other", [](const Notification&) {});
                // Each post adds 1, so 4 threads with 500 posts must give exactly 2000; a lost or
                // doubled delivery shows in the sum.
                center.post(u"N", Value(1));
                center.post(u"other");
                center.removeObserver(token);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(delivered.load(), kThreads * kPosts);
}

TEST(NotificationCenterTest, RemovingWaitsForACallRunningOnAnotherThread) {
    NotificationCenter center;
    std::promise<void> entered;
    std::promise<void> release;
    auto released = release.get_future().share();
    std::atomic<bool> finished{false};
    const auto token = center.addObserver(u"N", [&](const Notification&) {
        entered.set_value();
        released.wait();
        finished = true;
    });
    std::thread poster([&] { center.post(u"N"); });
    // Removal must start while the observer is running; without this wait it could come first, and
    // there would be no call to wait for.
    entered.get_future().wait();

    // The explicit async policy matters: a deferred task would not start by itself, and wait_for
    // would report deferred instead of timeout.
    auto removal = std::async(std::launch::async, [&] {
        center.removeObserver(token);
        return finished.load();  // the running call must have ended by now
    });
    // Still blocked after 50 ms, because the observer is waiting for the release that follows.
    EXPECT_EQ(removal.wait_for(50ms), std::future_status::timeout);
    release.set_value();
    EXPECT_TRUE(removal.get());
    poster.join();

    int calls = 0;
    center.addObserver(u"M", [&](const Notification&) { ++calls; });
    // A further call would also set the entered promise a second time, which throws.
    center.post(u"N");  // the removed observer is never called again
    EXPECT_TRUE(finished.load());
    EXPECT_EQ(calls, 0);
}
