/*
 * Lets requests through a fair queue onto the event loop and takes back their turns. take either
 * calls the start directly or queues it; startWaiting pops what the shares allow and passes the
 * start a Turn, whose end reports to ended, which wakes startWaiting again through mNext. Of the
 * timers, mNext retries, mExpiry refuses late requests and mLong ends turns held too long. Turns
 * reach the queue through a weak pointer to mSelf, so they may outlive it.
 */
#include "cloudbridge/service/front/LoopTurns.h"

#include <glib.h>

#include <algorithm>

namespace cloudbridge::service {

namespace {

std::int64_t turnsClockOf(PoolShares::Clock::time_point at) {
    return std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count();
}

}  // namespace

struct LoopTurns::Turn::Seat {
    Queue::Begun begun;
    Queue::Clock::time_point began;
};

LoopTurns::Turn::Turn(std::weak_ptr<LoopTurns*> turns, std::unique_ptr<Seat> seat)
    : mTurns(std::move(turns)), mSeat(std::move(seat)) {}

LoopTurns::Turn::~Turn() { end(); }

void LoopTurns::Turn::end() {
    // giveBackLong may end a turn that its request still holds; the flag keeps the later
    // destructor from reporting it twice.
    if (mEnded) return;
    mEnded = true;
    if (const auto turns = mTurns.lock(); turns && mSeat) (*turns)->ended(mSeat->begun, Queue::Clock::now() - mSeat->began);
}

LoopTurns::LoopTurns(std::size_t places, std::size_t slots, std::chrono::milliseconds longest, Shared shared,
                     GMainContext* context)
    : mQueue(places, slots, PoolShares::CheapJobs::HoldTheirWorker, PoolShares::LongJobs::KeepTheReserve),
      mLongest(longest), mShared(std::move(shared)),
      mNext(context, [this] { startWaiting(); }), mExpiry(context, [this] { expire(); }),
      mLong(context, [this] { giveBackLong(); }) {}

LoopTurns::~LoopTurns() {
    mSelf.reset();  // the turns still held end with nothing to tell
    for (auto& waiting : mQueue.olderThan(Queue::Clock::time_point::max(), Queue::Clock::now())) waiting.item(nullptr);
}

void LoopTurns::take(const ClientKeys& client, Start start) {
    // A client alone goes straight on, as no turn is to be kept: its turn counts for nothing.
    if (straight()) return start(std::shared_ptr<Turn>(new Turn({}, nullptr)));
    // push may give back another client's request to make room, so the refusal goes to whatever it
    // returns.
    if (auto refused = mQueue.push({client, Queue::Clock::now(), std::move(start)})) refused->item(nullptr);
    startWaiting();
    if (!mExpiry.armed() && !mQueue.empty()) mExpiry.at(turnsClockOf(*mQueue.oldest() + mLongest));
}

void LoopTurns::startWaiting() {
    if (mStarting) return;  // a request taken up whose turn ended at once: the loop goes on below
    mStarting = true;
    while (!mQueue.empty()) {
        const auto now = Queue::Clock::now();
        const bool shared = mShared && mShared();
        auto next = mQueue.pop(now, shared ? Queue::Holding::Strictly : Queue::Holding::WithinShares);
        if (!next) {  // until a turn ends, or the clients about change
            mNext.at(turnsClockOf(std::min(mQueue.retryAt(), now + LookAgain)));
            break;
        }
        Start start = std::move(next->job.item);
        std::shared_ptr<Turn> turn(new Turn(mSelf, std::make_unique<Turn::Seat>(Turn::Seat{std::move(*next), now})));
        mHeld.emplace_back(now, turn);
        if (!mLong.armed()) mLong.at(turnsClockOf(now + Longest));
        start(std::move(turn));
    }
    mStarting = false;
}

void LoopTurns::ended(const Queue::Begun& begun, Queue::Clock::duration took) {
    mQueue.done(begun, took, Queue::Clock::now(), mShared && mShared());
    if (!mQueue.empty()) mNext.at(0);
}

void LoopTurns::giveBackLong() {
    const auto now = Queue::Clock::now();
    // Turns stand oldest first, so the look stops at the first one still within Longest: with
    // turns begun at 0 and 200 ms, the timer at 500 ms ends the first and is set for 700 ms.
    while (!mHeld.empty() && (mHeld.front().second.expired() || mHeld.front().first + Longest <= now)) {
        if (const auto turn = mHeld.front().second.lock()) turn->end();
        mHeld.pop_front();
    }
    if (!mHeld.empty()) mLong.at(turnsClockOf(mHeld.front().first + Longest));
}

void LoopTurns::expire() {
    const auto now = Queue::Clock::now();
    // The extra microsecond takes in a request that has waited exactly mLongest: one queued at t
    // lies before the cutoff when the timer fires at t + mLongest, so the timer is not set for
    // that same moment again.
    for (auto& late : mQueue.olderThan(now - mLongest + std::chrono::microseconds(1), now)) late.item(nullptr);
    if (const auto oldest = mQueue.oldest()) mExpiry.at(turnsClockOf(*oldest + mLongest));
}

}  // namespace cloudbridge::service
