#pragma once

#include "cloudbridge/service/shares/ClientKeys.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cloudbridge::service {

/// What clients waiting for a shared resource (a pool's workers, the large reads' turns) have
/// taken of it, over one tree of the prefixes of their addresses (ClientKeys::prefixes) and,
/// beside it, their accounts. Two rules:
///
/// - Turns: of two jobs, the one whose place leads least goes first, judged at the widest prefix
///   where their addresses part. A place's lead is the time its jobs took beyond what its
///   siblings had used when the last of them began.
/// - Holding: the workers are shared from the widest prefix down, each prefix's share divided
///   equally between its parts that are about (a job of theirs waits or runs, or was seen
///   within `Recent`), one worker at least; the accounts share the workers in the same way. A job
///   may begin only while each of its places holds less than its share.
///
/// So however many addresses, blocks or accounts one network holds, it has one share of the
/// turns and of the workers at each length a network is handed out in, and no set of other
/// networks, together, keeps a client that is about from its own share. Costly jobs cannot be
/// taken back once begun: the share is kept for a client between its requests, and one alone
/// takes every worker. A job is charged `Quantum` when it begins and what it took beyond that
/// when it ends. With `CheapJobs::HoldTheirWorker`, a job that ends sooner than `Held` while
/// more of its address or account wait holds its worker until `Held` after it began, so that
/// one client's cheap jobs cannot fill the event loop that reads and answers every request.
class PoolShares {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t Levels = ClientKeys::Levels;
    static constexpr std::int64_t Quantum = 1000;  // µs
    static constexpr Clock::duration Held = std::chrono::milliseconds(4);
    static constexpr Clock::duration Recent = std::chrono::seconds(10);
    enum class CheapJobs { HoldTheirWorker, HoldNothing };

    /// A client's places in the tree, named by number: a place is forgotten only while nothing
    /// of it waits or runs, and a seat of a place forgotten finds nothing.
    class Seat {
    private:
        friend class PoolShares;
        std::array<std::uint64_t, Levels> mLevels{};
        std::uint64_t mAccount = 0;
    };

    PoolShares(std::size_t workers, CheapJobs cheap);
    PoolShares(const PoolShares&) = delete;
    PoolShares& operator=(const PoolShares&) = delete;

    /// The client's places, those not known made at their clocks.
    Seat seat(const ClientKeys& client);
    /// A job of the seat's waits; one that waited no longer does (it begins, or is taken out).
    void waits(const Seat& seat, Clock::time_point now);
    void leaves(const Seat& seat, Clock::time_point now);
    /// Whose turn comes first of two seats, by their places where their addresses part: below
    /// zero the one's, above it the other's; zero when they are even (their order decides).
    int compare(const Seat& one, const Seat& other) const;
    /// Which of two seats holds more waiting jobs, judged where their addresses part (and by
    /// their accounts, when those part): above zero the one, below it the other; of equals, the
    /// one that leads more there; zero when even.
    int heavier(const Seat& one, const Seat& other) const;
    /// Whether a job of the seat may begin now: each of its places holds less than its share.
    bool mayBegin(const Seat& seat, Clock::time_point now) const;
    /// When a job of the seat that may not begin now may, unless a job ends or comes first:
    /// Clock::time_point::max() when only that lets it.
    Clock::time_point readyAt(const Seat& seat, Clock::time_point now) const;
    /// A job of the seat's begins (it still waits: `leaves` follows), and ends having taken `took`.
    void begin(const Seat& seat, Clock::time_point now);
    void end(const Seat& seat, Clock::duration took, Clock::time_point now);
    /// Past `most` places, forgets those with nothing waiting or running (those not about first,
    /// then those that used least beyond their clocks), down to half of `most`.
    void bound(std::size_t most, Clock::time_point now);
    std::size_t remembered() const { return mNodes.size() - 2; }  // the two roots are no client's

private:
    using Id = std::uint64_t;
    static constexpr Id PrefixRoot = 1, AccountRoot = 2, NoAccount = 0;
    /// One place of the tree.
    struct Node {
        Id id = 0, parent = 0;
        std::string key;         // its name among its parent's children
        std::int64_t used = 0;   // µs of the workers' time, counted from its clock when it was made
        std::int64_t clock = 0;  // its children's: what the last of them to begin had used
        std::size_t waiting = 0, running = 0;
        std::vector<Clock::time_point> holds;  // until when cheap jobs that ended hold a worker
        std::unordered_map<std::string, Id> children;
        std::size_t busy = 0;  // its children with jobs waiting or running
        /// Its other children seen within Recent (when they last waited or ran), the oldest first;
        /// those older are dropped as they are looked at.
        mutable std::set<std::pair<Clock::time_point, Id>> lately;
        Clock::time_point seen{};  // when it last had a job waiting or running
    };

    Node* find(Id id);
    const Node* find(Id id) const;
    Node& child(Node& parent, const std::string& key);
    /// The seat's places: its prefixes widest first, then its account (none for no account).
    template <class Visit>
    void eachPlace(const Seat& seat, Visit visit);
    template <class Visit>
    void eachPlace(const Seat& seat, Visit visit) const;
    /// What the place has used as its turn counts it (its clock's at least), and beyond its clock.
    std::int64_t used(const Node& node) const;
    std::int64_t lead(const Node& node) const;
    /// The lead and the jobs waiting that decide between two seats where they part.
    std::int64_t leadWhereParting(const Seat& one, const Seat& other) const;
    std::size_t waitingWhereParting(const Seat& one, const Seat& other) const;
    static std::size_t parting(const Seat& one, const Seat& other);
    /// The workers the place holds: its jobs running and the holds of cheap ones not yet over.
    static std::size_t held(const Node& node, Clock::time_point now);
    /// How many of the parent's parts are about now, the node's own counted.
    std::size_t about(const Node& parent, const Node& node, Clock::time_point now) const;
    /// Each place's share of the workers, in the order of eachPlace (the account's last).
    std::array<std::size_t, Levels + 1> sharesOf(const Seat& seat, Clock::time_point now) const;
    /// When the place holds less than `share`, its running jobs going on: its holds' end.
    static Clock::time_point freedAt(const Node& node, std::size_t share, Clock::time_point now);
    /// When the next of the parent's parts that were about stops being so.
    Clock::time_point quietAt(const Node& parent) const;
    /// The place's jobs changed: a place that now waits or runs, or no longer does, is told to
    /// its parent, which counts the parts about.
    void changed(Node& node, bool wasBusy, Clock::time_point now);
    /// The seat's places that hold nothing and no longer differ from one not known, forgotten.
    void prune(const Seat& seat, Clock::time_point now);
    static bool idle(Node& node, Clock::time_point now);
    void erase(Node& node);

    std::size_t mWorkers;
    CheapJobs mCheap;
    std::unordered_map<Id, Node> mNodes;  // by number, the roots among them
    Id mIds = AccountRoot;
};

}  // namespace cloudbridge::service
