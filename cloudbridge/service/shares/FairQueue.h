#pragma once

#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/shares/PoolShares.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace cloudbridge::service {

/// Where clients' jobs wait for their turn: the one queue of the service, for its worker pools
/// and its large reads. The rule: the next job is the one whose client's places lead least in the
/// clients' tree of prefixes and accounts (PoolShares: what they used, jobs in progress counted as
/// they run), among those that may begin; when all places are taken, the client holding most
/// (judged where its address parts from the others') gives way with its newest job, the
/// newcomer's among them.
///
/// So a newcomer's job goes before another client's second, a short job before a newcomer's
/// second long one (a client whose job ran long resting after it by its shares while short ones
/// are about), a client whose jobs cost five times another's has a fifth of the turns, and
/// neither one client nor many addresses, blocks or accounts of one network can fill the places
/// or the workers for another. What clients used is remembered for `RememberedPerPlace` places
/// of the tree a place, those with nothing waiting that are not about and used least forgotten
/// first, so that a flood of ever new addresses cannot grow it. A client's jobs (those of one
/// address and account) wait together, so that a turn looks at each client once; while every
/// large job is kept from beginning by its class (PoolShares::largeHeldUntil), a turn looks only
/// at the clients whose first job is not large, so that many large calls waiting cost each turn
/// nothing. The clients are looked at in the order of their keys, whichever are looked at.
template <class Item>
class FairQueue {
public:
    using Clock = PoolShares::Clock;
    struct Job {
        ClientKeys client;
        Clock::time_point since;  // when it began to wait
        Item item;
        std::size_t bytes = 0;  // what the call names (its request body): a large one is paced with its class
        bool large() const { return PoolShares::large(bytes); }
    };
    /// A job taken to run, with its client's places, which `done` is given once it has run.
    struct Begun {
        Job job;
        PoolShares::Seat seat;
    };
    /// Whether a job may begin only within its client's shares of the workers (a short one beyond
    /// them while no other may begin within theirs), strictly within them (while clients without
    /// jobs here are about), or whatever they hold (a pool that stops, or a queue whose reads are
    /// held to other shares).
    enum class Holding { WithinShares, Strictly, Anyway };
    /// Which jobs may be taken: a client's first waiting job is looked at, when this takes it.
    using Fits = std::function<bool(const Job&)>;

    /// The most places of the tree remembered, for each place of the queue (a job holds five:
    /// four prefixes and an account).
    static constexpr std::size_t RememberedPerPlace = 12;

    /// `workers`: what the clients share, of which each takes its share while others are about.
    FairQueue(std::size_t places, std::size_t workers,
              PoolShares::CheapJobs cheap = PoolShares::CheapJobs::HoldTheirWorker,
              PoolShares::LongJobs longJobs = PoolShares::LongJobs::ShareTheDatabase)
        : mPlaces(places), mShares(workers, cheap, longJobs) {}

    /// Takes the job to wait; the job refused to make room (it, or the one that gave way), if any.
    std::optional<Job> push(Job job);
    /// The job whose turn it is among those that may begin now and fit; none when none does.
    std::optional<Begun> pop(Clock::time_point now, Holding holding = Holding::WithinShares, const Fits& fits = {});
    /// The job whose turn it is, as `pop` would take it, left waiting (none when none fits).
    const Job* peek(Clock::time_point now, Holding holding, const Fits& fits) const;
    /// When the last `pop` that found jobs waiting and none that might begin should be tried
    /// again, unless a job ends or comes first (Clock::time_point::max(): only then).
    Clock::time_point retryAt() const { return mRetryAt; }
    /// A job that `pop` gave has run, having taken `took`: whether it holds its worker a while.
    bool done(const Begun& begun, Clock::duration took, Clock::time_point now) {
        return done(begun.seat, took, now, othersMayBegin(begun.job.client, now));
    }
    /// The same, with the caller telling whether another client's job waits or runs, for which
    /// a cheap job holds its worker (a queue whose workers serve the loop that reads every request).
    /// `left`: whether its client stays about here after it (PoolShares::Left).
    bool done(const Begun& begun, Clock::duration took, Clock::time_point now, bool othersAbout,
              PoolShares::Left left = PoolShares::Left::About) {
        return done(begun.seat, took, now, othersAbout, left);
    }
    /// A job of the client that `pop` gave has run: its places found again (they are kept while it runs).
    void done(const ClientKeys& client, Clock::duration took, Clock::time_point now) {
        done(mShares.seat(client), took, now, false);
    }
    /// Time the client used outside a job of this queue's (a statement run longer than judged on
    /// the service's own connections), charged to its places as if a job of its had taken it.
    void charge(const ClientKeys& client, Clock::duration took, Clock::time_point now) {
        mShares.charge(mShares.seat(client), took, now);
        forget(now);
    }
    /// The client is about without a job here (PoolShares::seen).
    void seen(const ClientKeys& client, Clock::time_point now) {
        mShares.seen(mShares.seat(client), now);
        forget(now);
    }
    /// The jobs that began to wait before `since`, taken out (at `now`), the oldest first.
    std::vector<Job> olderThan(Clock::time_point since, Clock::time_point now);
    /// When the job that has waited longest began to wait; none when none waits.
    std::optional<Clock::time_point> oldest() const {
        return mSince.empty() ? std::nullopt : std::optional<Clock::time_point>(*mSince.begin());
    }
    /// Each waiting job, a client's in the order they came.
    template <class Visit>
    void each(Visit visit) const {
        for (const auto& [key, client] : mClients)
            for (const Waiting& waiting : client.jobs) visit(waiting.job);
    }
    bool empty() const { return mClients.empty(); }
    std::size_t size() const { return mSince.size(); }
    /// How many places of the clients' tree are remembered (those waiting or running among them).
    std::size_t remembered() const { return mShares.remembered(); }

private:
    struct Waiting {
        std::uint64_t order;  // when it came, among all jobs
        Job job;
    };
    /// The jobs of one client in the order they came, and its places.
    struct Client {
        PoolShares::Seat seat;
        std::deque<Waiting> jobs;
    };
    using Clients = std::map<std::string, Client>;
    using At = typename Clients::iterator;
    struct ByKey {
        bool operator()(const At& one, const At& other) const { return one->first < other->first; }
    };
    enum class End { Oldest, Newest };

    /// Each client looked at, as a turn looks, while `visit(const_iterator)` asks for more: every client, or while all
    /// large jobs are held those whose first job is not large, after `held` is told when they are
    /// tried again (only when some are passed over).
    template <class Visit, class Held>
    void look(Clock::time_point now, bool mayPassLarge, Visit visit, Held held) const;
    /// The client's place among those whose first job is not large, after its first job changed.
    void regroup(At at);

    /// The client's oldest or newest job taken out, no longer counted as waiting.
    Job take(typename Clients::iterator at, End end, Clock::time_point now);
    /// The client whose job is next; `beyond`, when given, tells whether it goes beyond its shares.
    typename Clients::const_iterator next(Clock::time_point now, Holding holding, const Fits& fits,
                                          Clock::time_point* retry, bool* beyond = nullptr) const;
    bool done(const PoolShares::Seat& seat, Clock::duration took, Clock::time_point now, bool othersWait,
              PoolShares::Left left = PoolShares::Left::About) {
        const bool holds = mShares.end(seat, took, now, othersWait, left);
        forget(now);
        return holds;
    }
    void forget(Clock::time_point now) { mShares.bound(RememberedPerPlace * mPlaces, now); }
    /// Whether a job of another address than the client's waits that may begin now.
    bool othersMayBegin(const ClientKeys& client, Clock::time_point now) const {
        bool found = false;
        look(
            now, true,
            [&](typename Clients::const_iterator at) {
                const Client& other = at->second;
                const Job& job = other.jobs.front().job;
                found = job.client.address != client.address &&
                        (mShares.mayBegin(other.seat, now, job.large()) || mShares.mayExceed(other.seat, now, job.large()));
                return !found;
            },
            [](Clock::time_point) {});
        return found;
    }

    std::size_t mPlaces;
    std::uint64_t mOrder = 0;
    Clock::time_point mRetryAt = Clock::time_point::max();
    PoolShares mShares;
    Clients mClients;                      // by the client's address and account
    std::set<At, ByKey> mFirstNotLarge;    // the clients whose first job is not large
    std::multiset<Clock::time_point> mSince;  // when each job began to wait
};

template <class Item>
typename FairQueue<Item>::Job FairQueue<Item>::take(typename Clients::iterator at, End end, Clock::time_point now) {
    Client& client = at->second;
    Job job = std::move(end == End::Newest ? client.jobs.back().job : client.jobs.front().job);
    if (end == End::Newest) client.jobs.pop_back();
    else client.jobs.pop_front();
    mSince.erase(mSince.find(job.since));
    const PoolShares::Seat seat = client.seat;
    if (client.jobs.empty()) {
        mFirstNotLarge.erase(at);
        mClients.erase(at);
    } else if (end == End::Oldest) {
        regroup(at);
    }
    mShares.leaves(seat, now);
    return job;
}

template <class Item>
std::optional<typename FairQueue<Item>::Job> FairQueue<Item>::push(Job job) {
    auto [at, made] = mClients.try_emplace(job.client.address + '\n' + job.client.account);
    Client& client = at->second;
    if (made) client.seat = mShares.seat(job.client);
    const Clock::time_point now = job.since;
    mShares.waits(client.seat, now);
    mSince.insert(now);
    client.jobs.push_back({++mOrder, std::move(job)});
    if (made) regroup(at);
    if (mSince.size() <= mPlaces) return std::nullopt;
    // Full: the newcomer counted as if it waited; the client holding most gives way (of equals,
    // the one that leads most, then the newest job).
    auto yielding = mClients.begin();
    for (auto other = std::next(mClients.begin()); other != mClients.end(); ++other)
        if (const int more = mShares.heavier(other->second.seat, yielding->second.seat, now);
            more > 0 || (more == 0 && other->second.jobs.back().order > yielding->second.jobs.back().order))
            yielding = other;
    Job out = take(yielding, End::Newest, now);
    forget(now);
    return out;
}

template <class Item>
typename FairQueue<Item>::Clients::const_iterator FairQueue<Item>::next(Clock::time_point now, Holding holding,
                                                                         const Fits& fits, Clock::time_point* retry,
                                                                         bool* exceeding) const {
    // A client's short job may go beyond its share while none within theirs may begin.
    auto next = mClients.end(), beyond = mClients.end();
    const auto take = [&](typename Clients::const_iterator at, typename Clients::const_iterator& best) {
        const int first = best == mClients.end() ? -1 : mShares.compare(at->second.seat, best->second.seat, now);
        if (first < 0 || (first == 0 && at->second.jobs.front().order < best->second.jobs.front().order)) best = at;
    };
    // Passing over the large jobs together tells the same as looking at each: none may begin or
    // go beyond its shares, each tried again when `held` says.
    const auto later = [&](Clock::time_point at) {
        if (retry) *retry = std::min(*retry, at);
    };
    look(
        now, !fits && holding != Holding::Anyway,
        [&](typename Clients::const_iterator at) {
            const Client& client = at->second;
            const Job& job = client.jobs.front().job;
            if (fits && !fits(job)) return true;
            if (holding == Holding::Anyway || mShares.mayBegin(client.seat, now, job.large())) {
                take(at, next);
                return true;
            }
            later(mShares.readyAt(client.seat, now, job.large()));
            if (holding != Holding::Strictly && mShares.mayExceed(client.seat, now, job.large())) take(at, beyond);
            return true;
        },
        later);
    if (exceeding) *exceeding = next == mClients.end() && beyond != mClients.end();
    return next != mClients.end() ? next : beyond;
}

template <class Item>
template <class Visit, class Held>
void FairQueue<Item>::look(Clock::time_point now, bool mayPassLarge, Visit visit, Held held) const {
    const auto passed = mayPassLarge && mFirstNotLarge.size() < mClients.size()
                            ? mShares.largeHeldUntil(mClients.begin()->second.seat, now)
                            : std::nullopt;
    if (!passed) {
        for (auto at = mClients.begin(); at != mClients.end(); ++at)
            if (!visit(typename Clients::const_iterator(at))) return;
        return;
    }
    held(*passed);
    for (const At& at : mFirstNotLarge)
        if (!visit(typename Clients::const_iterator(at))) return;
}

template <class Item>
void FairQueue<Item>::regroup(At at) {
    if (at->second.jobs.front().job.large()) mFirstNotLarge.erase(at);
    else mFirstNotLarge.insert(at);
}

template <class Item>
std::optional<typename FairQueue<Item>::Begun> FairQueue<Item>::pop(Clock::time_point now, Holding holding,
                                                                   const Fits& fits) {
    mRetryAt = Clock::time_point::max();
    bool beyond = false;
    auto found = next(now, holding, fits, &mRetryAt, &beyond);
    if (found == mClients.end()) return std::nullopt;
    auto at = mClients.erase(found, found);  // an empty erase: the same client, to be changed
    // Running before it leaves its place, so that none of its places is forgotten; a job begun
    // within the shares counts against their reserve for short jobs.
    const PoolShares::Seat seat = mShares.begin(at->second.seat, now,
                                                holding == Holding::Anyway ? PoolShares::Counted::No
                                                : beyond                   ? PoolShares::Counted::Beyond
                                                                           : PoolShares::Counted::Within,
                                                at->second.jobs.front().job.large());
    Begun begun{take(at, End::Oldest, now), seat};
    forget(now);
    return begun;
}

template <class Item>
const typename FairQueue<Item>::Job* FairQueue<Item>::peek(Clock::time_point now, Holding holding,
                                                           const Fits& fits) const {
    auto found = next(now, holding, fits, nullptr);
    return found == mClients.end() ? nullptr : &found->second.jobs.front().job;
}

template <class Item>
std::vector<typename FairQueue<Item>::Job> FairQueue<Item>::olderThan(Clock::time_point since, Clock::time_point now) {
    std::vector<Job> old;
    if (mSince.empty() || *mSince.begin() >= since) return old;
    for (auto at = mClients.begin(); at != mClients.end();) {
        auto here = at++;  // taking a client's last job removes it
        while (true) {
            const bool last = here->second.jobs.size() == 1;
            if (here->second.jobs.front().job.since >= since) break;
            old.push_back(take(here, End::Oldest, now));
            if (last) break;
        }
    }
    std::stable_sort(old.begin(), old.end(), [](const Job& one, const Job& other) { return one.since < other.since; });
    forget(now);
    return old;
}

}  // namespace cloudbridge::service
