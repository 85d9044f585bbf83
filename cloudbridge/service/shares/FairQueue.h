#pragma once

#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/shares/ShareOut.h"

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

/// Jobs that wait for a worker, their places shared fairly between clients: each client address,
/// address block and account has its own turn, the next job being the one whose address, block
/// and account were all served longest ago (one never served first, then in the order they
/// came), so that a newcomer's job goes before another client's second. When all places are
/// taken, the job of the client holding most gives way (its address, block or account with the
/// most jobs waiting; of those, the one served last, and its newest job), the newcomer's own
/// among them as if it waited: neither one client nor many of one block or account can fill
/// the places for a newcomer. When a client was last served is remembered, whether or not it
/// has jobs waiting, for as many addresses, blocks and accounts as RememberedPerPlace for each
/// place (past that, those served longest ago are forgotten first and count as never served
/// again, so that a flood of ever new addresses cannot grow it). A client's jobs (those of the same
/// address, block and account) wait together, so that a turn looks at each client once. What each
/// key holds and when it was served are its ShareOut's.
class FairQueue {
public:
    using Clock = std::chrono::steady_clock;
    /// Why a job was refused: it gave way to another client's, or waited past its time.
    enum class Refusal { GaveWay, TooLate };
    struct Job {
        ClientKeys client;
        Clock::time_point since;  // when it began to wait
        std::function<void(std::size_t worker)> run;
        std::function<void(Refusal)> refuse;
    };

    explicit FairQueue(std::size_t places) : mPlaces(places) {}

    /// Takes the job to wait; the job refused to make room (it, or the one that gave way), if any.
    std::optional<Job> push(Job job);
    /// The job whose turn it is; none when none waits.
    std::optional<Job> pop();
    /// The jobs that began to wait before `since`, taken out.
    std::vector<Job> olderThan(Clock::time_point since);
    bool empty() const { return mSize == 0; }
    std::size_t size() const { return mSize; }
    /// How many addresses, blocks and accounts are remembered (those waiting among them).
    std::size_t remembered() const { return mShares.size(); }

private:
    struct Waiting {
        std::uint64_t order;  // when it came, among all jobs
        Job job;
    };
    /// The jobs of one client in the order they came, and its keys' shares (each key's turn the
    /// round it was last served in; 0: never, or forgotten).
    struct Client {
        ShareOut::Holder shares{};
        std::deque<Waiting> jobs;
    };
    using Clients = std::unordered_map<std::string, Client>;
    /// The client's oldest or newest job taken out, its keys' counts lowered.
    Job take(Clients::iterator at, bool newest);
    /// Past RememberedPerPlace keys a place, forgets those with nothing waiting served longest ago.
    void forget() { mShares.bound(RememberedPerPlace * mPlaces); }

    /// How many keys are remembered at most, for each place (each job waiting holds three).
    static constexpr std::size_t RememberedPerPlace = 8;

    std::size_t mPlaces;
    std::size_t mSize = 0;
    std::uint64_t mOrder = 0;
    std::int64_t mRound = 0;
    ShareOut mShares;  // by key; a client's shares point into it
    Clients mClients;  // by the client's keys together
};

}  // namespace cloudbridge::service
