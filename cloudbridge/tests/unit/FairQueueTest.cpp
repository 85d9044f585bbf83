// The places that the events' jobs wait in for their worker, shared fairly between clients,
// without a database: the order jobs are served in, who gives way when the places are full,
// and what is remembered of clients served.
#include "cloudbridge/service/shares/FairQueue.h"
#include "cloudbridge/service/shares/FairWorkerPool.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace cloudbridge::service {
namespace {

/// The queue's jobs named "address account n"; what it refused, and the order it serves them.
struct Places {
    explicit Places(std::size_t places) : queue(places) {}
    FairQueue queue;
    std::vector<std::string> refused;

    void push(const std::string& address, const std::string& account, int n,
              FairQueue::Clock::time_point since = FairQueue::Clock::now()) {
        const std::string name = address + " " + account + " " + std::to_string(n);
        FairQueue::Job job{ClientKeys::of(address, account), since, [name](std::size_t) {}, {}};
        job.refuse = [this, name](FairQueue::Refusal) { refused.push_back(name); };
        if (auto out = queue.push(std::move(job))) out->refuse(FairQueue::Refusal::GaveWay);
    }
    std::string next() {
        auto job = queue.pop();
        return job ? name(*job) : "";
    }
    std::vector<std::string> served() {
        std::vector<std::string> order;
        while (auto next = queue.pop()) order.push_back(name(*next));
        return order;
    }
    /// A job's name, as its refusal tells it.
    std::string name(FairQueue::Job& job) {
        const std::size_t before = refused.size();
        job.refuse(FairQueue::Refusal::TooLate);
        std::string named = refused.at(before);
        refused.pop_back();
        return named;
    }
};

TEST(FairQueueTest, ANewcomerGoesBeforeAnotherClientsSecondAndAClientServedWaitsItsTurn) {
    Places places(16);
    places.push("10.0.0.1", "", 1);
    places.push("10.0.0.1", "", 2);
    places.push("10.0.1.1", "", 1);
    places.push("10.0.2.1", "u", 1);
    places.push("10.0.3.1", "u", 2);  // the same account from another block: one client's second
    EXPECT_EQ(places.served(), (std::vector<std::string>{"10.0.0.1  1", "10.0.1.1  1", "10.0.2.1 u 1", "10.0.0.1  2",
                                                         "10.0.3.1 u 2"}));
    // A client served is remembered, whether others wait or none does, so that keeping one job
    // waiting does not make it count as never served.
    places.push("10.0.7.1", "", 1);
    places.push("10.0.7.1", "", 2);
    places.push("10.0.8.1", "", 1);
    EXPECT_EQ(places.next(), "10.0.7.1  1");
    EXPECT_EQ(places.next(), "10.0.8.1  1");
    places.push("10.0.8.1", "", 2);
    EXPECT_EQ(places.served(), (std::vector<std::string>{"10.0.7.1  2", "10.0.8.1  2"}));
    places.push("10.0.7.1", "", 3);
    places.push("10.0.9.1", "", 1);
    EXPECT_EQ(places.served(), (std::vector<std::string>{"10.0.9.1  1", "10.0.7.1  3"}));
    EXPECT_TRUE(places.refused.empty());
}

TEST(FairQueueTest, InFullPlacesTheClientHoldingMostGivesWayNeverTheNewcomer) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> flood;  // address, account
        std::string refused;
    } cases[] = {
        {"one address", {{"10.0.0.1", ""}, {"10.0.0.1", ""}, {"10.0.0.1", ""}, {"10.0.0.1", ""}}, "10.0.0.1  3"},
        {"many addresses of one block",
         {{"10.0.0.1", ""}, {"10.0.0.2", ""}, {"10.0.0.3", ""}, {"10.0.0.4", ""}},
         "10.0.0.4  3"},
        {"one account from many blocks", {{"10.0.1.1", "u"}, {"10.0.2.1", "u"}, {"10.0.3.1", "u"}, {"10.0.4.1", "u"}},
         "10.0.4.1 u 3"},
        {"one IPv6 subscriber's addresses",
         {{"2001:db8:1:2::1", ""}, {"2001:db8:1:2::2", ""}, {"2001:db8:1:2::3", ""}, {"2001:db8:1:2::4", ""}},
         "2001:db8:1:2::4  3"},
    };
    for (const auto& one : cases) {
        Places places(4);
        int n = 0;
        for (const auto& [address, account] : one.flood) places.push(address, account, n++);
        ASSERT_TRUE(places.refused.empty()) << one.what;
        places.push("10.9.9.9", "", 99);
        EXPECT_EQ(places.refused, std::vector<std::string>{one.refused}) << one.what;
        const auto served = places.served();
        ASSERT_EQ(served.size(), 4u) << one.what;
        EXPECT_EQ(served[1], "10.9.9.9  99") << one.what << ": the newcomer's turn comes after the first served";
    }
    // A client's own second job in full places of others' first ones is its own to give way.
    Places places(3);
    for (const char* address : {"10.0.1.1", "10.0.2.1", "10.0.3.1"}) places.push(address, "", 1);
    places.push("10.0.1.1", "", 2);
    EXPECT_EQ(places.refused, std::vector<std::string>{"10.0.1.1  2"});
}

TEST(FairQueueTest, JobsPastTheirTimeAreTakenOutAndAFloodOfNewAddressesIsNotAllRemembered) {
    Places places(8);
    const auto now = FairQueue::Clock::now();
    places.push("10.0.0.1", "", 1, now - std::chrono::seconds(20));
    places.push("10.0.0.1", "", 2, now);
    places.push("10.0.1.1", "", 1, now - std::chrono::seconds(20));
    auto late = places.queue.olderThan(now - std::chrono::seconds(10));
    ASSERT_EQ(late.size(), 2u);
    EXPECT_EQ(places.queue.size(), 1u);
    EXPECT_EQ(places.served(), std::vector<std::string>{"10.0.0.1  2"});
    // Each job of its own address, and one never served always waiting (which keeps every
    // client served before remembered): what is remembered stays bounded.
    places.push("10.200.0.1", "", 0);
    for (int i = 0; i < 5000; ++i) {
        places.push("10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250), "", i);
        ASSERT_TRUE(places.queue.pop());
        EXPECT_LE(places.queue.remembered(), 8u * 8u) << i;
    }
    EXPECT_TRUE(places.refused.empty());
}

TEST(FairWorkerPoolTest, AJobWaitsItsTurnOrIsRefusedAsTooLateOrForANewcomer) {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    std::vector<std::string> done;
    auto note = [&](std::string what) {
        std::lock_guard lock(mutex);
        done.push_back(std::move(what));
        changed.notify_all();
    };
    auto wait = [&](std::size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(60), [&] { return done.size() >= count; });
    };
    bool began = false;
    {
        FairWorkerPool pool(1, 2, std::chrono::milliseconds(60000));
        auto post = [&](const char* address, std::string name) {
            return pool.post(
                ClientKeys::of(address, ""),
                [&, name](std::size_t worker) {
                    std::unique_lock lock(mutex);
                    began = true;
                    changed.notify_all();
                    changed.wait(lock, [&] { return open; });
                    lock.unlock();
                    note(name + " ran on " + std::to_string(worker));
                },
                [&, name](FairQueue::Refusal why) {
                    note(name + (why == FairQueue::Refusal::GaveWay ? " gave way" : " too late"));
                });
        };
        ASSERT_TRUE(post("10.0.0.1", "first"));
        {
            std::unique_lock lock(mutex);
            ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return began; }));
        }
        // The worker holds the first: two more fill the places, and a newcomer takes one.
        ASSERT_TRUE(post("10.0.0.1", "second"));
        ASSERT_TRUE(post("10.0.0.1", "third"));
        ASSERT_TRUE(post("10.0.5.1", "newcomer"));
        ASSERT_TRUE(wait(1));
        {
            std::lock_guard lock(mutex);
            EXPECT_EQ(done.front(), "third gave way");
            open = true;
            changed.notify_all();
        }
        ASSERT_TRUE(wait(4));
    }
    EXPECT_EQ(done, (std::vector<std::string>{"third gave way", "first ran on 0", "newcomer ran on 0", "second ran on 0"}));
}

}  // namespace
}  // namespace cloudbridge::service
