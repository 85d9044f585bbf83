// The pools' queue passes over the large calls its class holds together instead of looking at
// each: its turns, their retries and the holds of cheap jobs must be the same as those of the
// plain rule, which looks at every waiting client in each turn. Checked against that plain form
// over random cases of clients in shared and parted prefixes, short, long and large calls.
#include "cloudbridge/service/shares/FairQueue.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace cloudbridge::service {
namespace {

using namespace std::chrono_literals;

using Queue = FairQueue<std::string>;
using Clock = Queue::Clock;

/// The rule in its plain form, over the same shares: every waiting client looked at in each
/// turn, in the order of their keys.
class PlainQueue {
public:
    PlainQueue(std::size_t places, std::size_t workers)
        : mPlaces(places), mShares(workers, PoolShares::CheapJobs::HoldTheirWorker) {}

    void push(Queue::Job job) {
        auto [at, made] = mClients.try_emplace(job.client.address + '\n' + job.client.account);
        if (made) at->second.seat = mShares.seat(job.client);
        mShares.waits(at->second.seat, job.since);
        at->second.jobs.push_back({++mOrder, std::move(job)});
    }
    std::optional<Queue::Begun> pop(Clock::time_point now) {
        mRetryAt = Clock::time_point::max();
        auto next = mClients.end(), beyond = mClients.end();
        for (auto at = mClients.begin(); at != mClients.end(); ++at) {
            const Queue::Job& job = at->second.jobs.front().second;
            if (mShares.mayBegin(at->second.seat, now, job.large())) {
                pick(at, next, now);
                continue;
            }
            mRetryAt = std::min(mRetryAt, mShares.readyAt(at->second.seat, now, job.large()));
            if (mShares.mayExceed(at->second.seat, now, job.large())) pick(at, beyond, now);
        }
        const bool exceeds = next == mClients.end() && beyond != mClients.end();
        auto at = next != mClients.end() ? next : beyond;
        if (at == mClients.end()) return std::nullopt;
        Client& client = at->second;
        const PoolShares::Seat seat = mShares.begin(
            client.seat, now, exceeds ? PoolShares::Counted::Beyond : PoolShares::Counted::Within,
            client.jobs.front().second.large());
        Queue::Begun begun{std::move(client.jobs.front().second), seat};
        client.jobs.pop_front();
        const PoolShares::Seat waited = client.seat;
        if (client.jobs.empty()) mClients.erase(at);
        mShares.leaves(waited, now);
        forget(now);
        return begun;
    }
    bool done(const Queue::Begun& begun, Clock::duration took, Clock::time_point now) {
        bool others = false;
        for (const auto& [key, client] : mClients) {
            const Queue::Job& job = client.jobs.front().second;
            others = others || (job.client.address != begun.job.client.address &&
                                (mShares.mayBegin(client.seat, now, job.large()) ||
                                 mShares.mayExceed(client.seat, now, job.large())));
        }
        const bool holds = mShares.end(begun.seat, took, now, others);
        forget(now);
        return holds;
    }
    Clock::time_point retryAt() const { return mRetryAt; }
    /// Whether some waiting client's first job is large and none of those may begin now.
    bool largeAllHeld(Clock::time_point now) const {
        bool some = false;
        for (const auto& [key, client] : mClients) {
            const Queue::Job& job = client.jobs.front().second;
            if (!job.large()) continue;
            if (mShares.mayBegin(client.seat, now, true)) return false;
            some = true;
        }
        return some;
    }

private:
    struct Client {
        PoolShares::Seat seat;
        std::deque<std::pair<std::uint64_t, Queue::Job>> jobs;
    };
    using Clients = std::map<std::string, Client>;

    void pick(Clients::iterator at, Clients::iterator& best, Clock::time_point now) {
        const int first = best == mClients.end() ? -1 : mShares.compare(at->second.seat, best->second.seat, now);
        if (first < 0 || (first == 0 && at->second.jobs.front().first < best->second.jobs.front().first)) best = at;
    }
    void forget(Clock::time_point now) { mShares.bound(Queue::RememberedPerPlace * mPlaces, now); }

    std::size_t mPlaces;
    std::uint64_t mOrder = 0;
    Clock::time_point mRetryAt = Clock::time_point::max();
    PoolShares mShares;
    Clients mClients;
};

/// A random case: clients of the first `addresses` of a few /8s, /16s and /24s, with accounts,
/// their calls short, long or large, begun, ended and waited for in random order (of two
/// addresses, one is often alone in the pool).
struct Case {
    unsigned seed;
    std::size_t workers;
    int steps;
    std::size_t addresses = 12;
};

TEST(FairQueueOrderTest, TurnsRetriesAndHoldsAreThoseOfTheRuleLookingAtEveryClient) {
    const std::vector<Case> cases = {
        {1, 4, 600}, {2, 4, 600}, {3, 8, 600}, {4, 8, 600}, {5, 2, 400}, {6, 4, 800}, {7, 16, 800},
        {8, 4, 800}, {9, 5, 600}, {10, 8, 800}, {11, 4, 1000}, {12, 3, 400}, {13, 4, 800, 2},
        {14, 8, 800, 2}, {15, 4, 800, 3}, {16, 4, 800, 1},
    };
    const std::vector<std::string> addresses = {
        "127.0.90.1", "127.0.91.1", "127.0.91.2", "127.1.0.1", "127.2.0.1", "127.3.5.1",
        "10.0.0.1",   "10.0.0.2",   "10.1.0.1",   "10.2.3.4", "192.168.1.1", "2001:db8::1",
    };
    int heldTurns = 0;
    for (const Case& one : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << one.seed << ", " << one.workers << " workers, " << one.addresses << " addresses");
        std::mt19937 random(one.seed);
        const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
        const std::size_t places = 4096;
        Queue queue(places, one.workers);
        PlainQueue plain(places, one.workers);
        Clock::time_point now = Clock::now();
        std::vector<Queue::Begun> running, runningPlain;
        int named = 0;
        for (int step = 0; step < one.steps; ++step) {
            const std::size_t what = below(10);
            if (what < 4) {
                const std::string& address = addresses[below(one.addresses)];
                const std::string account = below(3) == 0 ? "" : std::string("u").append(std::to_string(below(3)));
                const std::size_t bytes = below(3) == 0 ? PoolShares::LargeBytes + below(2) * 100000 : 300;
                Queue::Job job{ClientKeys::of(address, account), now, std::to_string(++named), bytes};
                plain.push(job);
                ASSERT_FALSE(queue.push(std::move(job)));
            } else if (what < 7) {
                heldTurns += plain.largeAllHeld(now) ? 1 : 0;
                auto begun = queue.pop(now);
                auto begunPlain = plain.pop(now);
                ASSERT_EQ(begun.has_value(), begunPlain.has_value()) << "step " << step;
                ASSERT_EQ(queue.retryAt(), plain.retryAt()) << "step " << step;
                if (!begun) continue;
                ASSERT_EQ(begun->job.item, begunPlain->job.item) << "step " << step;
                running.push_back(std::move(*begun));
                runningPlain.push_back(std::move(*begunPlain));
            } else if (what < 9 && !running.empty()) {
                const std::size_t at = below(running.size());
                const std::vector<Clock::duration> took = {1ms, 3ms, 20ms, 150ms, 900ms, 3s};
                const Clock::duration spent = took[below(took.size())];
                now += spent / 4;
                ASSERT_EQ(queue.done(running[at], spent, now), plain.done(runningPlain[at], spent, now))
                    << "step " << step;
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(at));
                runningPlain.erase(runningPlain.begin() + static_cast<std::ptrdiff_t>(at));
            } else {
                const std::vector<Clock::duration> waits = {100us, 2ms, 50ms, 400ms, 4s, 12s};
                now += waits[below(waits.size())];
            }
        }
    }
    EXPECT_GT(heldTurns, 100) << "the cases hold every large call often enough to check passing over them";
}

}  // namespace
}  // namespace cloudbridge::service
