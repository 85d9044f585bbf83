/*
 * Wraps the fair queue with a tally, per client and in total, of the reads waiting or out. push
 * counts a read in and pop leaves the tally alone; a read is counted out when it is refused, taken
 * out by age or ended. From that tally, end tells whether another client has reads here.
 */
#include "cloudbridge/service/records/SmallReadQueue.h"

namespace cloudbridge::service {

namespace {

SmallReadQueue::Clock::time_point waitedSince(std::int64_t monotonic) {
    return SmallReadQueue::Clock::time_point(std::chrono::microseconds(monotonic));
}

std::int64_t monotonicOf(SmallReadQueue::Clock::time_point at) {
    return std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count();
}

}  // namespace

void SmallReadQueue::held(const ClientKeys& client, bool more) {
    auto& count = mHeld[whoOf(client)];
    if (more) {
        ++count;
        ++mAllHeld;
        return;
    }
    // Each decrement must match an earlier increment, since the counts are unsigned. A client at
    // zero is erased, so the map does not grow with every client ever seen.
    --count;
    --mAllHeld;
    if (count == 0) mHeld.erase(whoOf(client));
}

std::optional<SmallReadQueue::Read> SmallReadQueue::push(Read read) {
    ClientKeys client = read.client;
    // Counted before the queue decides, so that a refused read has a count to give back even if it
    // is this one.
    held(client, true);
    const Clock::time_point since = waitedSince(read.since);
    auto out = mQueue.push({std::move(client), since, std::move(read)});
    if (!out) return std::nullopt;
    held(out->client, false);
    return std::move(out->item);
}

void SmallReadQueue::end(const Begun& begun, Clock::duration took, Clock::time_point now, bool othersAbout,
                         PoolShares::Left left) {
    // Counted out first: with two reads of A and one of B, ending one of A's leaves 2 in all
    // against A's 1, so another client is here. For A alone both numbers are equal.
    held(begun.job.client, false);
    const auto mine = mHeld.find(whoOf(begun.job.client));
    mQueue.done(begun, took, now, othersAbout || mAllHeld > (mine == mHeld.end() ? 0 : mine->second), left);
}

std::optional<SmallReadQueue::Begun> SmallReadQueue::pop(Clock::time_point now, bool othersAbout) {
    using Holding = FairQueue<Read>::Holding;
    return mQueue.pop(now, othersAbout ? Holding::Strictly : Holding::WithinShares);
}

std::vector<SmallReadQueue::Read> SmallReadQueue::olderThan(std::int64_t since) {
    std::vector<Read> reads;
    // INT64_MAX microseconds would overflow in a clock with finer ticks, so it stands for the
    // latest time instead.
    const Clock::time_point before = since == INT64_MAX ? Clock::time_point::max() : waitedSince(since);
    for (auto& job : mQueue.olderThan(before, Clock::now())) {
        held(job.client, false);
        reads.push_back(std::move(job.item));
    }
    return reads;
}

std::int64_t SmallReadQueue::oldest() const {
    const auto oldest = mQueue.oldest();
    return oldest ? monotonicOf(*oldest) : -1;
}

std::int64_t SmallReadQueue::retryAt() const {
    const Clock::time_point at = mQueue.retryAt();
    return at == Clock::time_point::max() ? -1 : monotonicOf(at);
}

}  // namespace cloudbridge::service
