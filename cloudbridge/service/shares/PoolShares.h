#pragma once

#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/shares/PrefixTree.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace cloudbridge::service {

/// What clients waiting for a shared resource (a pool's workers, the large reads' turns) have
/// used of it, over one tree of the prefixes of their addresses (ClientKeys::prefixes) and,
/// beside it, their accounts. The rule: a client's turn comes by what it has used, and no set of
/// clients' long jobs takes the workers that short ones need.
///
/// - Turns: of two jobs, the one whose place leads least goes first, judged at the widest prefix
///   where their addresses part. A place's lead is the time its jobs took beyond what its
///   siblings had used when the last of them began, its jobs in progress counted as they run.
/// - Holding: the workers are shared by the one rule over the prefixes (PrefixTree) between the
///   parts about (a job of theirs waits or runs, or was seen within `Recent`), one worker at
///   least; the accounts share them in the same way. A job begins while each of its places holds
///   less than its share, or, known to be short, while no other client's may begin within theirs
///   and the reserve is left (it then counts against the reserve).
/// - Reserve: in pools of four workers or more, while a short job ended within `Recent`, jobs
///   not known to be short (their client's, by address and account, take less than `Long` on
///   average) and any job running past `Long`, whoever's and however many parts they come from,
///   hold a quarter of the workers together at most, and with the jobs begun beyond their shares
///   all but `reserve` workers: past that only jobs known short begin, or those of a client alone
///   in the pool. Long statements together then leave the database's cores to the short ones.
/// - Pace: while a short job ended within `Recent`, in pools with a reserve, a job that ran past
///   `Long` leaves each of its places resting after it, so that their long jobs take no more than
///   their share of the pool's time: a place whose share is `s` of `W` workers rests
///   `took * (W - s) / s`, the rests of its jobs one after another. A place that holds every
///   worker as its share (a client alone) never rests. The rests hold jobs not known short: a
///   short client inside a resting prefix does not wait for its neighbours' long jobs. The database that the workers' statements
///   share may have fewer cores than there are workers: long jobs that keep every core busy slow
///   every short one, however few workers they hold.
/// - Large calls: a job judged large before it runs, by what it names (a request body of
///   `LargeBytes` or more), waits for and counts against the quarter whoever's it is, never goes beyond
///   its shares. All clients' large jobs are paced as one class, one more part at the widest
///   prefixes beside those where a short job of a call not large ended within `Recent`, its share
///   by the one rule (PrefixRule): after each large job the class rests `took * (W - s) / s`,
///   and meanwhile no large job begins but a client's alone in the pool. So many newcomers' large
///   first calls, each before any rest of its own places, keep no more of the pool's time than one
///   client's. A call not large never waits for the class, however long it ran; the class rests
///   only while such short calls are about.
///
/// So a newcomer's long job goes before others' second ones but a short job goes before a
/// newcomer's second, however many parts are about, and a client alone takes every worker.
/// Costly jobs cannot be taken back once begun: the share is kept for a client between its
/// requests. A job is charged `Quantum` when it begins and the rest as it runs. With
/// `CheapJobs::HoldTheirWorker`, a job that ends sooner than `Held` while more of its client's
/// wait and another client's wait that may begin holds its worker until `Held` after it began,
/// so that one client's cheap jobs cannot fill the event loop that reads and answers every request.
class PoolShares {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t Levels = ClientKeys::Levels;
    static constexpr std::int64_t Quantum = 1000;  // µs
    static constexpr Clock::duration Held = std::chrono::milliseconds(4);
    static constexpr Clock::duration Recent = std::chrono::seconds(10);
    /// A job that takes longer is long: it counts against the reserve while it runs past this, and
    /// a client whose jobs take longer on average (the last `Averaged` weighing most) is not known
    /// to be short.
    static constexpr Clock::duration Long = std::chrono::milliseconds(100);
    static constexpr std::int64_t Averaged = 8;
    /// A call whose request names this much (its body's bytes) or more is large before it runs.
    static constexpr std::size_t LargeBytes = 16384;
    static bool large(std::size_t bytes) { return bytes >= LargeBytes; }
    enum class CheapJobs { HoldTheirWorker, HoldNothing };
    /// `ShareTheDatabase`: the workers' jobs are statements on the database, so long ones
    /// together hold a quarter of the workers and rest by their shares while short ones are
    /// about (the reserve's and the pace's rules above). `KeepTheReserve`: a job's time is spent
    /// also waiting elsewhere (a read's slot held while it waits in the database's pipeline
    /// behind others'), so it is not paced by it: long jobs hold all but the reserve, and
    /// nothing rests.
    enum class LongJobs { ShareTheDatabase, KeepTheReserve };

    /// A client's places in the tree, named by number: a place is forgotten only while nothing
    /// of it waits or runs, and a seat of a place forgotten finds nothing.
    class Seat {
    private:
        friend class PoolShares;
        std::array<std::uint64_t, Levels> mLevels{};
        std::uint64_t mAccount = 0;
        /// For a job begun within the shares or beyond them: whether it counts as long from its
        /// beginning (its client not known short) or once it runs past Long, and against the
        /// reserve from its beginning when begun beyond its shares; and when it began.
        enum class Kind { Uncounted, Timed, Beyond, Long } mKind = Kind::Uncounted;
        Clock::time_point mBegan{};
        bool mLarge = false;  // the job begun was judged large
    };

    PoolShares(std::size_t workers, CheapJobs cheap, LongJobs longJobs = LongJobs::ShareTheDatabase);
    PoolShares(const PoolShares&) = delete;
    PoolShares& operator=(const PoolShares&) = delete;

    /// The client's places, those not known made at their clocks.
    Seat seat(const ClientKeys& client);
    /// A job of the seat's waits; one that waited no longer does (it begins, or is taken out).
    void waits(const Seat& seat, Clock::time_point now);
    void leaves(const Seat& seat, Clock::time_point now);
    /// Whose turn comes first of two seats, by their places where their addresses part: below
    /// zero the one's, above it the other's; zero when they are even (their order decides).
    int compare(const Seat& one, const Seat& other, Clock::time_point now) const;
    /// Which of two seats holds more waiting jobs, judged where their addresses part (and by
    /// their accounts, when those part): above zero the one, below it the other; of equals, the
    /// one that leads more there; zero when even.
    int heavier(const Seat& one, const Seat& other, Clock::time_point now) const;
    /// Whether a job of the seat may begin now: each of its places holds less than its share,
    /// and the reserve for short jobs is left. `large`: the job is judged large (the class's rest).
    bool mayBegin(const Seat& seat, Clock::time_point now, bool large = false) const;
    /// Whether a job of the seat that may not begin within its shares may beyond them, when no
    /// other client's may within theirs: it is known to be short, no cheap job of its client
    /// holds its worker, and the reserve is left whole (such a job counts against it).
    bool mayExceed(const Seat& seat, Clock::time_point now, bool large = false) const;
    /// When a job of the seat that may not begin now may, unless a job ends or comes first:
    /// Clock::time_point::max() when only that lets it.
    Clock::time_point readyAt(const Seat& seat, Clock::time_point now, bool large = false) const;
    /// When every large job is kept from beginning whatever its places hold (its class rests, or
    /// the long jobs' quarter is taken while short jobs are about), `any` being a seat with a job
    /// waiting: when they may be tried again, as readyAt tells for each; none when they are not all
    /// kept so (a client alone in the pool is never). A turn then passes over them together.
    std::optional<Clock::time_point> largeHeldUntil(const Seat& any, Clock::time_point now) const;
    /// A job of the seat's begins (it still waits: `leaves` follows), and ends having taken `took`.
    /// `counted`: whether it began within the shares or beyond them (mayExceed), counting against
    /// the reserve, or whatever they hold; `end` is given the seat that `begin` gave.
    enum class Counted { No, Within, Beyond };
    Seat begin(const Seat& seat, Clock::time_point now, Counted counted = Counted::No, bool large = false);
    /// `end` tells whether the job holds its worker on (a cheap job whose client's more wait).
    /// `othersWait`: another client's job waits that may begin, for which a cheap job holds its worker.
    /// `Left::Elsewhere`: the job goes on elsewhere (a read moved to other connections), so its
    /// places are about here no longer than they hold a job: a client that waits for something
    /// else is counted in no share of this.
    enum class Left { About, Elsewhere };
    bool end(const Seat& seat, Clock::duration took, Clock::time_point now, bool othersWait = false,
             Left left = Left::About);
    /// Time the client used of what its places share outside a job of theirs in the pool (a
    /// statement that ran longer than judged on connections of the service's own), charged to
    /// them as if a job had taken it, so that their next turns come later (and, when long, their
    /// jobs are less likely to be known short).
    void charge(const Seat& seat, Clock::duration took, Clock::time_point now);
    /// The client is about (a request of its came that no job of the pool serves): its places
    /// count among the parts about for Recent, as if a job of theirs had come and gone.
    void seen(const Seat& seat, Clock::time_point now);
    /// The workers kept for jobs known to be short while others are about.
    std::size_t reserve() const { return mReserve; }
    /// Past `most` places, forgets those with nothing waiting or running (those not about first,
    /// then those that used least beyond their clocks), down to half of `most`.
    void bound(std::size_t most, Clock::time_point now);
    std::size_t remembered() const { return mTree.size(); }

private:
    /// What one place of the tree holds and used (PrefixTree's nodes carry it).
    struct Use {
        std::int64_t used = 0;   // µs of the workers' time, counted from its clock when it was made
        std::int64_t clock = 0;  // its parts': what the last of them to begin had used
        std::size_t waiting = 0, running = 0;
        std::int64_t began = 0;  // the sum of its running jobs' beginnings (µs of the clock)
        std::int64_t typical = -1;     // µs its jobs take, averaged (its first's alone); below zero, none ended
        Clock::time_point knownUntil{};  // until when that is remembered: Recent after its last job ended
        std::vector<Clock::time_point> holds;  // until when cheap jobs that ended hold a worker
        Clock::time_point restsUntil{};  // until when its long jobs rest (the pace), while short ones are about
        Clock::time_point shortUntil{};  // at a widest prefix: until when a short call not large of its ended lately
    };
    /// The prefixes below one root, the accounts below the other; a part is about while a job
    /// of its waits or runs, and for Recent after.
    using Tree = PrefixTree<Use>;
    using Node = Tree::Node;
    using Id = Tree::Id;
    static constexpr Id PrefixRoot = Tree::FirstRoot, AccountRoot = Tree::FirstRoot + 1;

    Node* find(Id id) { return mTree.find(id); }
    const Node* find(Id id) const { return mTree.find(id); }
    Node& child(Node& parent, const std::string& key);
    /// The seat's places: its prefixes widest first, then its account (none for no account).
    template <class Visit>
    void eachPlace(const Seat& seat, Visit visit);
    template <class Visit>
    void eachPlace(const Seat& seat, Visit visit) const;
    /// What the place has used as its turn counts it (its clock's at least; with `now`, its jobs
    /// in progress counted as they ran), and beyond its clock.
    std::int64_t used(const Node& node) const;
    std::int64_t used(const Node& node, Clock::time_point now) const;
    std::int64_t lead(const Node& node, Clock::time_point now) const;
    /// The lead and the jobs waiting that decide between two seats where they part.
    std::int64_t leadWhereParting(const Seat& one, const Seat& other, Clock::time_point now) const;
    std::size_t waitingWhereParting(const Seat& one, const Seat& other) const;
    static std::size_t parting(const Seat& one, const Seat& other);
    /// The workers the place holds: its jobs running and the holds of cheap ones not yet over.
    static std::size_t held(const Node& node, Clock::time_point now);
    /// Whether the seat's next job is known to be short: its address's and its account's.
    bool knownShort(const Seat& seat, Clock::time_point now) const;
    /// Whether the seat's address holds every job waiting or running.
    bool alone(const Seat& seat) const;
    /// The running jobs not known short, and those past Long: a quarter of the workers at most.
    std::size_t longRunning(Clock::time_point now) const;
    /// Those and the jobs begun beyond their shares: all but the reserve at most.
    std::size_t countedRunning(Clock::time_point now) const;
    /// Whether the reserve lets a job of the seat begin (`large`: one judged large).
    bool reserveLets(const Seat& seat, Clock::time_point now, bool large = false) const;
    /// Whether the reserve lets a job that is not known short begin, whoever's (a client alone aside).
    bool reserveLetsLong(Clock::time_point now) const;
    /// Until when a job of the seat waits for the rests of its places after their long jobs (the
    /// pace), and a large job for the large jobs' class: `now` or before when it does not. A job
    /// of a client known short that is not large waits for none: the rests pace long jobs, and a
    /// place's rest is also owed for the long jobs of other clients inside it.
    Clock::time_point restsUntil(const Seat& seat, Clock::time_point now, bool large = false) const;
    /// A job of the seat ran past Long, having taken `took`: its places rest by their shares.
    void rest(const Seat& seat, Clock::duration took, Clock::time_point now);
    /// A large job ended, having taken `took`: the class rests by its share beside the widest
    /// prefixes where short calls not large ended lately.
    void restLarge(Clock::duration took, Clock::time_point now);
    /// Whether the large jobs' class rests now for the seat's (not alone in the pool).
    bool largeRests(const Seat& seat, Clock::time_point now) const;
    /// Whether the large jobs' class rests now for the seats of clients not alone in the pool.
    bool classRests(Clock::time_point now) const;
    /// Each place's share of the workers, in the order of eachPlace (the account's last).
    std::array<std::size_t, Levels + 1> sharesOf(const Seat& seat, Clock::time_point now) const;
    /// When the place holds less than `share`, its running jobs going on: its holds' end.
    static Clock::time_point freedAt(const Node& node, std::size_t share, Clock::time_point now);
    /// The place's jobs changed: whether it now waits or runs is told to the tree, which counts the parts about.
    void changed(Node& node, Clock::time_point now, Left left = Left::About);
    /// The seat's places that hold nothing and no longer differ from one not known, forgotten.
    void prune(const Seat& seat, Clock::time_point now);
    static bool idle(Node& node, Clock::time_point now);
    /// What a job of the place took, averaged into what its jobs take.
    static void learn(Node& node, Clock::duration took, Clock::time_point now);
    void erase(Node& node);

    std::size_t mWorkers, mReserve, mLongMost;
    CheapJobs mCheap;
    bool mPaced;  // long jobs rest after them (LongJobs::ShareTheDatabase)
    std::size_t mRunning = 0;                    // all clients' jobs running
    std::size_t mJobs = 0;                       // waiting or running, all clients'
    std::size_t mLongJobs = 0;                   // running, their clients not known short
    std::multiset<Clock::time_point> mShortJobs;  // when the others running began
    std::multiset<Clock::time_point> mBeyondJobs;  // when those begun beyond their shares began
    Clock::time_point mShortLately{};            // until when a short job ended lately
    Clock::time_point mLargeRestsUntil{};        // until when the large jobs' class rests
    Tree mTree{2, Recent};
};

}  // namespace cloudbridge::service
