#pragma once

#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/shares/PrefixShares.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace cloudbridge::service {

/// What each client of a worker pool has taken of the pool's time, measured on its workers: a
/// tree of the prefixes of its address as the connection table counts them (PrefixShares::of:
/// an IPv4 /8, the /16s within it, their /24s and addresses; an IPv6 /32 and the /48s, /56s and
/// /64s within it), and its account beside it. What a place has used is counted from a clock, its
/// siblings': when one of them begins, their clock becomes what that one had used; a place that
/// used less counts as the clock, and one not known begins at it, so that time not asked for is
/// not saved up. What a place used beyond its clock is its lead. Of two jobs, the one that goes
/// first is decided at the widest prefix where their addresses part: the one whose place there
/// leads least; so that at every length a network is handed out in, however many places it holds
/// within it, it has one share, the places within it sharing its part among themselves. A job is
/// charged `Quantum` when it begins and what it took beyond that once it ends: each job counts
/// `Quantum` at least.
///
/// A job may begin on a free worker unless one of its places (each prefix of its address, its
/// account) already holds half the workers (one at least) while a job outside that place waits,
/// runs or was about within `Recent`. So one client's costly jobs, which cannot be taken back once
/// begun, leave the other half to the others while they are about, however many networks one
/// account's come from, and take all the workers while alone (a client coming back after longer
/// waits for one of them to end). A job holds its worker until it ends, and, when more jobs of
/// its address (or its account) wait then, until `Held` after it began: so that a client whose
/// cheap jobs queue takes its half at `Held` a job at most, and cannot fill with them the event
/// loop, which reads and answers every request (a few hundred microseconds a request in the test
/// build, and more on loaded cores), while a client that sends one request after another is held
/// by none.
class PoolShares {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t MostLevels = PrefixShares::Levels;
    static constexpr std::int64_t Quantum = 1000;  // µs
    static constexpr Clock::duration Held = std::chrono::milliseconds(4);
    static constexpr Clock::duration Recent = std::chrono::seconds(10);

    struct Node;
    /// A client's places, valid while a job of it waits or runs.
    struct Seat {
        std::array<Node*, MostLevels> levels{};
        std::size_t depth = 0;
        Node* account = nullptr;
    };

    explicit PoolShares(std::size_t workers);
    ~PoolShares();
    PoolShares(const PoolShares&) = delete;
    PoolShares& operator=(const PoolShares&) = delete;

    /// The client's places, those not known made at their clocks.
    Seat seat(const ClientKeys& client);
    /// A job of the seat's waits; one that waited no longer does (it begins, or is taken out).
    void waits(const Seat& seat, Clock::time_point now);
    void leaves(const Seat& seat, Clock::time_point now);
    /// Whose turn comes first of two seats: below zero the one's, above it the other's; zero when
    /// they are even (their order decides).
    int compare(const Seat& one, const Seat& other) const;

    /// Which of two seats holds more waiting jobs, decided where their addresses part (the one's
    /// place there or, when their accounts part, its account, whichever holds more): above zero
    /// the one, below it the other; of equals, the one that leads more there; zero when even.
    int heavier(const Seat& one, const Seat& other) const;
    bool mayBegin(const Seat& seat, Clock::time_point now) const;
    /// When a job of the seat that may not begin now may, unless something else changes (a job
    /// ends or comes): Clock::time_point::max() when only that lets it.
    Clock::time_point readyAt(const Seat& seat, Clock::time_point now) const;
    /// A job of the seat's begins (it still waits: `leaves` follows), and ends having taken `took`.
    void begin(const Seat& seat, Clock::time_point now);
    void end(const Seat& seat, Clock::duration took, Clock::time_point now);
    /// Past `most` places, forgets those with nothing waiting or running, the ones that used least
    /// beyond their clocks first, down to half of `most`.
    void bound(std::size_t most, Clock::time_point now);
    std::size_t remembered() const { return mNodes; }

private:
    /// The place of a job seen last at one level, and the last of another place before it.
    struct Seen {
        std::uint64_t id = 0;
        Clock::time_point at{};
    };
    struct LastSeen {
        Seen last, other;
    };

    Node& child(Node& parent, const std::string& key);
    /// What the place has used as its turn counts it: its clock's at least.
    static std::int64_t used(const Node& node);
    /// What it used beyond its clock.
    static std::int64_t lead(const Node& node);
    /// What decides a seat's turn, and what it holds, at the level where it parts from another's:
    /// its place's lead there, and its jobs waiting there.
    static std::int64_t leadAt(const Seat& seat, std::size_t level);
    static std::size_t waitingAt(const Seat& seat, std::size_t level);
    /// The level at which two seats' addresses part (their depth when they do not).
    static std::size_t parting(const Seat& one, const Seat& other);
    /// How many workers the place holds: its jobs running, and, of an address or an account, those
    /// that ended within `Held` of their beginning while more of it waited.
    static std::size_t held(const Node& node, Clock::time_point now);
    /// Whether the place holds its half while others are about; `level` is the place's
    /// (MostLevels for an account).
    bool heldBack(const Node& node, std::size_t level, Clock::time_point now) const;
    /// Whether a job outside the place waits or runs; when one was last seen outside it lately.
    bool othersHere(const Node& node) const;
    Clock::time_point othersSeen(const Node& node, std::size_t level) const;
    /// When the place no longer holds its half, its running jobs going on: a hold's end.
    Clock::time_point halfFreedAt(const Node& node, Clock::time_point now) const;
    void saw(std::size_t level, std::uint64_t id, Clock::time_point now);
    void sawSeat(const Seat& seat, Clock::time_point now);
    /// The seat's places that hold nothing and no longer differ from one not known, forgotten.
    void prune(const Seat& seat, Clock::time_point now);
    static bool idle(Node& node, Clock::time_point now);
    void erase(Node& node);
    template <class Visit>
    void eachPlace(const Seat& seat, Visit visit) const;

    std::size_t mHalf;
    std::unique_ptr<Node> mBlocks, mAccounts;  // the roots, whose clocks are the widest prefixes' and the accounts
    std::size_t mNodes = 0;
    std::size_t mWaiting = 0, mRunning = 0;
    std::uint64_t mIds = 0;
    std::array<LastSeen, MostLevels + 1> mSeen{};  // the last at an account's: jobs without one seen as id 0
};

/// One place of the tree.
struct PoolShares::Node {
    Node* parent = nullptr;
    std::string key;         // its name among its parent's children
    std::uint64_t id = 0;
    std::int64_t used = 0;   // µs of the pool's time, counted from its clock when it was made
    std::int64_t clock = 0;  // its children's: what the last of them to begin had used
    std::size_t waiting = 0, running = 0;
    std::vector<Clock::time_point> holds;  // until when jobs that ended sooner than `Held` hold a worker
    std::unordered_map<std::string, std::unique_ptr<Node>> children;
};

}  // namespace cloudbridge::service
