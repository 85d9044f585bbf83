#pragma once

#include "cloudbridge/service/base/LoopTimer.h"
#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/shares/FairQueue.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

typedef struct _GMainContext GMainContext;

namespace cloudbridge::service {

/// The requests the event loop takes up, shared between clients. The rule: a request whose head
/// is whole is taken up by the loop (handed to the HTTP server, its call made and its answer
/// written) in its client's turn, its turn held until its answer is out; while clients are about
/// beside each other (`shared`), no client's address prefixes hold more requests taken up than
/// their shares of `slots` (the pools' share rule, FairQueue), and the others wait, the next
/// being that of the client whose requests held their turns least lately; a client alone takes
/// up every request at once, its turns counted for nothing. The loop reads and answers every
/// request, and its time is what the clients share: so however many connections one network
/// keeps busy, only its share of them costs the loop anything at a time, and a bystander's
/// request waits for no more than its own turn. As a pool's cheap job holds its worker, a turn
/// that ends within PoolShares::Held while more of its client's wait, beside another client, is
/// held until then, so that one client's cheap requests come at a bounded pace a turn while
/// others are about. A turn held past Longest is given back, as its
/// request then waits for something slower than the loop, whose share it keeps there. A request
/// waits at most `longest` (then refused); when all `places` are taken, the client holding most
/// gives way with its newest. Runs on the loop's thread.
class LoopTurns {
public:
    /// A request taken up: its turn ends when this goes.
    class Turn {
    public:
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        friend class LoopTurns;
        struct Seat;
        Turn(std::weak_ptr<LoopTurns*> turns, std::unique_ptr<Seat> seat);
        /// Gives the turn back, once.
        void end();
        std::weak_ptr<LoopTurns*> mTurns;
        std::unique_ptr<Seat> mSeat;
        bool mEnded = false;
    };
    /// Takes the request up in its turn; given none when it is refused (no place for it, or it
    /// waited past `longest`).
    using Start = std::function<void(std::shared_ptr<Turn> turn)>;
    /// Whether clients are about beside each other now.
    using Shared = std::function<bool()>;

    LoopTurns(std::size_t places, std::size_t slots, std::chrono::milliseconds longest, Shared shared,
              GMainContext* context);
    /// Refuses the requests still waiting.
    ~LoopTurns();
    LoopTurns(const LoopTurns&) = delete;
    LoopTurns& operator=(const LoopTurns&) = delete;

    /// The client's request is taken up now, or waits for its turn.
    void take(const ClientKeys& client, Start start);
    /// Whether a request taken now goes straight on, keeping no turn (none waits, and no clients
    /// are about beside each other): the caller may then take it up itself.
    bool straight() const { return mQueue.empty() && !(mShared && mShared()); }
    std::size_t waiting() const { return mQueue.size(); }
    /// How often waiting requests are looked at again while none may be taken up: clients may
    /// have stopped being about beside each other.
    static constexpr std::chrono::milliseconds LookAgain{50};
    /// A turn held longer is given back: its request waits for something slower than the loop (a
    /// large read, a worker, its body), where its time is shared, and costs the loop nothing meanwhile.
    static constexpr std::chrono::milliseconds Longest{500};

private:
    using Queue = FairQueue<Start>;
    /// Takes up waiting requests while their turns allow.
    void startWaiting();
    /// A turn ended, having been held `took`.
    void ended(const Queue::Begun& begun, Queue::Clock::duration took);
    /// Refuses the requests that have waited past `longest`, and looks again when the next may.
    void expire();
    /// Gives back the turns held past Longest, and looks again when the next will be.
    void giveBackLong();

    Queue mQueue;
    std::chrono::milliseconds mLongest;
    Shared mShared;
    std::shared_ptr<LoopTurns*> mSelf = std::make_shared<LoopTurns*>(this);
    LoopTimer mNext;     // takes up waiting requests after a turn ends, outside its end's caller
    LoopTimer mExpiry;   // the oldest waiting request's deadline
    LoopTimer mLong;     // the oldest turn's Longest
    std::deque<std::pair<Queue::Clock::time_point, std::weak_ptr<Turn>>> mHeld;  // the turns given, oldest first
    bool mStarting = false;
};

}  // namespace cloudbridge::service
