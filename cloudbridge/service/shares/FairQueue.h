#pragma once

#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/shares/PoolShares.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace cloudbridge::service {

/// Jobs that wait for a worker, shared fairly between clients by the time their jobs took on the
/// pool's workers (PoolShares): the next job is the one whose client's address prefixes and
/// account have used least, decided at the widest prefix where their addresses part (a newcomer
/// at the clock, so that its job goes before another client's second, and a client whose jobs
/// cost five times another's has a fifth of the turns), among those that may begin (a client
/// already holding half the workers while others are about waits). When all places are taken,
/// the job of the client holding most gives way (a place of it with the most jobs waiting; of
/// those, the one that leads most, and its newest job), the newcomer's own among them as if it
/// waited: neither one client nor many of one network or account can fill the places for a
/// newcomer. What clients used is remembered for RememberedPerPlace places of the tree for each
/// place (past that, those with nothing waiting or running that used least beyond their clocks
/// are forgotten first, so that a flood of ever new addresses cannot grow it). A client's jobs
/// (those of the same address and account) wait together, so that a turn looks at each client
/// once.
class FairQueue {
public:
    using Clock = PoolShares::Clock;
    /// Why a job was refused: it gave way to another client's, or waited past its time.
    enum class Refusal { GaveWay, TooLate };
    struct Job {
        ClientKeys client;
        Clock::time_point since;  // when it began to wait
        std::function<void(std::size_t worker)> run;
        std::function<void(Refusal)> refuse;
        /// The service's own work, which goes first, outside the clients' shares and places.
        bool own = false;
    };
    /// A job taken to run, with its client's places, which `done` is given once it has run.
    struct Begun {
        Job job;
        PoolShares::Seat seat;
    };

    /// `workers`: the pool's, of which a client takes half while others are about.
    FairQueue(std::size_t places, std::size_t workers) : mPlaces(places), mShares(workers) {}

    /// Takes the job to wait; the job refused to make room (it, or the one that gave way), if any.
    /// The service's own jobs wait in order, before any client's, and never give way.
    std::optional<Job> push(Job job);
    /// The job whose turn it is among those that may begin now (all of them `anyway`); none when
    /// none waits or may begin.
    std::optional<Begun> pop(Clock::time_point now, bool anyway = false);
    /// When the last `pop` that found jobs waiting and none that might begin should be tried
    /// again, unless a job ends or comes first (Clock::time_point::max(): only then).
    Clock::time_point retryAt() const { return mRetryAt; }
    /// A job that `pop` gave has run, having taken `took` of its worker's time.
    void done(const Begun& begun, Clock::duration took, Clock::time_point now);
    /// The clients' jobs that began to wait before `since`, taken out (at `now`).
    std::vector<Job> olderThan(Clock::time_point since, Clock::time_point now);
    bool empty() const { return mSize == 0 && mOwn.empty(); }
    std::size_t size() const { return mSize; }
    /// How many places of the clients' tree are remembered (those waiting or running among them).
    std::size_t remembered() const { return mShares.remembered(); }

    /// How many places of the tree are remembered at most, for each place (a job holds five:
    /// four prefixes and an account).
    static constexpr std::size_t RememberedPerPlace = 12;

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
    using Clients = std::unordered_map<std::string, Client>;
    /// The client's oldest or newest job taken out, no longer counted as waiting.
    Job take(Clients::iterator at, bool newest, Clock::time_point now);
    void forget(Clock::time_point now) { mShares.bound(RememberedPerPlace * mPlaces, now); }

    std::size_t mPlaces;
    std::size_t mSize = 0;
    std::uint64_t mOrder = 0;
    Clock::time_point mRetryAt = Clock::time_point::max();
    PoolShares mShares;
    Clients mClients;  // by the client's address and account
    std::deque<Job> mOwn;  // the service's own jobs, in the order they came
};

}  // namespace cloudbridge::service
